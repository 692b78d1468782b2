#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Behaviour.h"

namespace engine {

enum class LightType { Directional = 1, Point = 2 };

// The sun (the first enabled directional light, shining along its forward axis) or one of up
// to four point lights nearest the camera.
class Light : public Behaviour {
  FLAGFALL_REFLECT(Light, Behaviour, lightType, color, intensity, range)

 public:
  LightType lightType = LightType::Directional;  // "type" names the class in scene files
  Color color = Color::white();
  float intensity = 1;
  float range = 10;  // point lights fade to nothing at this distance

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
