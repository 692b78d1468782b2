#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/rendering/Material.h"
#include "engine/scene/AssetRef.h"
#include "engine/scene/Behaviour.h"

namespace engine {

// A ribbon behind a moving object: the positions of the last `time` seconds, `startWidth`
// wide at the object narrowing to `endWidth`, coloured from startColor to endColor, facing
// the camera.
class TrailRenderer : public Behaviour {
  FLAGFALL_REFLECT(TrailRenderer, Behaviour, time, startWidth, endWidth, startColor, endColor,
                   minVertexDistance, material)

 public:
  struct Point {
    Vector3 position;
    double born;
  };

  // The most points a trail keeps; room for them is made with the trail, so that a pooled
  // object (a bullet) that goes live for the first time mid-match does not allocate then.
  static constexpr std::size_t kMaxPoints = 256;

  TrailRenderer() { _points.reserve(kMaxPoints); }

  float time = 1;
  float startWidth = 0.3f;
  float endWidth = 0;
  Color startColor = Color::white();
  Color endColor{1, 1, 1, 0};
  float minVertexDistance = 0.1f;
  AssetRef<Material> material;  // null: the renderer's unlit vertex-colour material

  // Oldest first; the last one follows the object.
  const std::vector<Point>& points() const { return _points; }
  void Clear() { _points.clear(); }

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  std::vector<Point> _points;
};

}  // namespace engine
