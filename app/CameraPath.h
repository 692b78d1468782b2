#pragma once

#include <filesystem>
#include <optional>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"

namespace engine {
class Camera;
class Terrain;
class World;
}  // namespace engine

// A camera of the run's own for benchmarks: it walks back and forth between two points at a
// set height over the ground, looking along its way (or at a point), or stands still, and is
// drawn over every other camera, so the run measures the same views whatever the game's
// cameras do. Read from a JSON file:
//   {"from": [x, z], "to": [x, z], "height": 1.6, "speed": 1.4, "pitch": 0,
//    "lookAt": [x, z], "fieldOfView": 60, "start": 1}
// where height is in metres over the terrain, speed in metres per second, pitch in degrees
// down, lookAt optional, and start the game time at which the measured part of the run begins;
// or, for a camera that stands still, {"position": [x, y, z], "rotation": [x, y, z], ...}
// with the rotation in Euler angles.
class CameraPath {
 public:
  // Throws LoadError naming the file and the field that is wrong.
  static CameraPath Load(const std::filesystem::path& file);

  // Before each frame: makes the camera at the first call (kept across scene loads) and puts it
  // where the path is at this game time.
  void Place(engine::World& world);
  double start() const { return _start; }

 private:
  std::optional<engine::Vector3> _position, _rotation;
  engine::Vector2 _from, _to;
  std::optional<engine::Vector2> _lookAt;
  float _height = 1.6f;
  float _speed = 1.4f;
  float _pitch = 0;
  float _fieldOfView = 60;
  double _start = 0;
  engine::Ref<engine::Camera> _camera;
  engine::Ref<engine::Terrain> _terrain;
};
