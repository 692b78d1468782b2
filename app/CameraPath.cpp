/*
 * Reads a benchmark camera's route or fixed pose from JSON and applies it to a camera in the
 * world. Load checks the fields and fills a CameraPath; Place then creates the camera while it has
 * none and works out the pose from game time alone, so a skipped call causes no drift.
 */
#include "app/CameraPath.h"

#include <algorithm>
#include <cmath>

#include "engine/core/JsonFile.h"
#include "engine/core/LoadError.h"
#include "engine/math/Quaternion.h"
#include "engine/rendering/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/terrain/Terrain.h"

namespace {

// A missing key fails just like a malformed one, so optional fields are tested for before the
// call. The second number is a world z, though it lands in the vector's y.
engine::Vector2 Point(const engine::Json& j, const char* key, const std::string& file) {
  const auto it = j.find(key);
  if (it == j.end() || !it->is_array() || it->size() != 2 || !(*it)[0].is_number() ||
      !(*it)[1].is_number())
    throw engine::LoadError(file + ": \"" + key + "\" must be [x, z] in metres");
  return {(*it)[0].get<float>(), (*it)[1].get<float>()};
}

engine::Vector3 Point3(const engine::Json& j, const char* key, const std::string& file) {
  const auto it = j.find(key);
  if (it == j.end() || !it->is_array() || it->size() != 3 ||
      !std::all_of(it->begin(), it->end(), [](const engine::Json& v) { return v.is_number(); }))
    throw engine::LoadError(file + ": \"" + key + "\" must be [x, y, z]");
  return {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
}

// Only a missing key gives the fallback; a key holding null or a string is an error.
float Number(const engine::Json& j, const char* key, float fallback, const std::string& file) {
  const auto it = j.find(key);
  if (it == j.end()) return fallback;
  if (!it->is_number()) throw engine::LoadError(file + ": \"" + key + "\" must be a number");
  return it->get<float>();
}

}  // namespace

CameraPath CameraPath::Load(const std::filesystem::path& file) {
  const std::string name = file.string();
  const engine::Json j = engine::JsonFile::Read(file);
  if (!j.is_object()) throw engine::LoadError(name + ": a camera path is a JSON object");
  CameraPath path;
  // A position demands a rotation as well, and Place relies on the two being set together. The
  // from and to fields are not read in that case.
  if (j.contains("position")) {
    path._position = Point3(j, "position", name);
    path._rotation = Point3(j, "rotation", name);
  } else {
    path._from = Point(j, "from", name);
    path._to = Point(j, "to", name);
  }
  if (j.contains("lookAt")) path._lookAt = Point(j, "lookAt", name);
  path._height = Number(j, "height", path._height, name);
  path._speed = Number(j, "speed", path._speed, name);
  path._pitch = Number(j, "pitch", path._pitch, name);
  path._fieldOfView = Number(j, "fieldOfView", path._fieldOfView, name);
  path._start = Number(j, "start", 0, name);
  if (path._speed < 0 || path._fieldOfView <= 0 || path._fieldOfView >= 180 || path._start < 0)
    throw engine::LoadError(name +
                            ": speed and start must not be negative and the field of view "
                            "must lie between 0 and 180 degrees");
  return path;
}

void CameraPath::Place(engine::World& world) {
  if (!_camera) {
    engine::GameObject& object = world.CreateGameObject("BenchmarkCamera");
    world.DontDestroyOnLoad(object);
    engine::Camera& camera = object.AddComponent<engine::Camera>();
    camera.depth = 1000;  // over the game's own cameras, which are then not drawn at all
    camera.nearClipPlane = 0.1f;
    camera.farClipPlane = 1500;
    camera.fieldOfView = _fieldOfView;
    _camera = camera;
  }
  if (_position) {
    _camera->transform().SetPositionAndRotation(*_position, engine::Quaternion::Euler(*_rotation));
    return;
  }
  // Looked up again as long as the reference is empty; without a terrain the ground counts as
  // height 0.
  if (!_terrain) _terrain = world.FindObjectOfType<engine::Terrain>();
  const auto ground = [&](engine::Vector2 p) {
    const engine::Vector3 at{p.x, 0, p.y};
    const engine::Terrain* terrain = _terrain.get();
    return terrain ? terrain->transform().position().y + terrain->SampleHeight(at) : 0.0f;
  };

  // Back and forth: the distance walked folded into one leg of the path.
  const engine::Vector2 leg = _to - _from;
  const float length = leg.magnitude();
  // A round trip is twice the leg. On a 10 m leg at 1.4 m/s, 10 s gives 14 m, past the far end, so
  // the camera is returning and stands at (20 - 14) / 10 = 0.6 of the leg. The lower bound keeps
  // the divisor above zero when both ends coincide.
  const float walked = float(std::fmod(world.time().time * _speed, 2.0 * std::max(length, 1e-3f)));
  const bool returning = walked > length;
  const float along = length > 0 ? (returning ? 2 * length - walked : walked) / length : 0;
  const engine::Vector2 at = _from + leg * along;
  const engine::Vector3 eye{at.x, ground(at) + _height, at.y};

  engine::Vector3 forward;
  if (_lookAt) {
    forward = engine::Vector3{_lookAt->x, ground(*_lookAt) + 1.2f, _lookAt->y} - eye;
  } else {
    const engine::Vector2 way = returning ? -leg : leg;
    forward = engine::Vector3{way.x, 0, way.y};
    // With both ends in one place there is no way to face, and a zero vector has no direction to
    // normalize.
    if (forward.sqrMagnitude() < 1e-6f) forward = engine::Vector3::forward();
    forward = forward.normalized();
    // Set after normalizing, while the horizontal part has length 1, so the tangent gives the
    // exact slope: a pitch of 45 puts y at -1.
    forward.y = -std::tan(_pitch * 3.14159265f / 180.0f);
  }
  _camera->transform().SetPositionAndRotation(eye, engine::Quaternion::LookRotation(forward));
}
