#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Json.h"
#include "engine/math/Vector3.h"

namespace engine {

// Keyframed curves over the rigid parts of a rig, in the clip layout of engine/animation.
class ClipBuilder {
 public:
  using Keys = std::vector<std::pair<float, Vector3>>;

  ClipBuilder(float length, bool loop) : _length(length), _loop(loop) {}

  // Euler angles in degrees.
  ClipBuilder& Rotate(const std::string& path, const Keys& keys);
  ClipBuilder& Move(const std::string& path, const Keys& keys);
  ClipBuilder& Resize(const std::string& path, const Keys& keys);
  ClipBuilder& Show(const std::string& path, const std::vector<std::pair<float, bool>>& keys);
  ClipBuilder& Event(float time, const std::string& function);
  // Holds a part still in its rest pose unless the clip already moves it, so a state never
  // inherits a limb left bent by the state before it.
  ClipBuilder& HoldRotation(const std::string& path, const Vector3& euler = Vector3::zero());
  ClipBuilder& HoldPosition(const std::string& path, const Vector3& position);

  Json ToJson() const;

 private:
  bool Has(const std::string& path, const char* property) const;
  ClipBuilder& Curve(const std::string& path, const char* property, const Keys& keys);

  float _length;
  bool _loop;
  Json _curves = Json::array();
  Json _events = Json::array();
};

}  // namespace engine
