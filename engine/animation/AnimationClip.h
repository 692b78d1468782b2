#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationEvent.h"
#include "engine/core/Json.h"
#include "engine/math/Vector4.h"

namespace engine {

class Assets;

// What a curve drives on its target object.
enum class ClipProperty {
  LocalPosition,
  LocalRotation,     // quaternion keys, spherical interpolation
  LocalEulerAngles,  // Euler keys in degrees, interpolated as angles (so 0 to 360 is a full turn)
  LocalScale,
  Active,  // steps: a key holds until the next one
  Color,   // of a renderer or UI element on the target (IAnimatableColor)
  Alpha,
};

struct ClipKey {
  float time = 0;
  Vector4 value;  // x, y, z (w for quaternions and colours); one number in x for active and alpha
};

struct ClipCurve {
  std::string path;  // of the target, relative to the animator's object; "" for the object itself
  ClipProperty property = ClipProperty::LocalPosition;
  std::vector<ClipKey> keys;  // at least one, sorted by time

  // The value at `time` in the animator's terms: rotations come out as quaternions.
  Vector4 Sample(float time) const;
};

// Keyframed curves over the named parts of a rig, with optional events. Rigid-part rigs only:
// curves move whole objects, nothing is skinned. Keys interpolate linearly (active steps).
//
// The file:
//   {["length": the last key's time], ["loop": false],
//    "curves": [{"path": "Hips/Arm" or "", "property": "localPosition|localRotation|
//                localEulerAngles|localScale|active|color|alpha",
//                "keys": [{"time": 0, "value": [x, y, z] | [x, y, z, w] | [r, g, b(, a)] | true
//                          | 0.5}]}],
//    ["events": [{"time": 0.5, "function": "Step", ["string": ""], ["float": 0], ["int": 0]}]]}
struct AnimationClip {
  float length = 0;  // seconds; the last key's time unless the file says otherwise
  bool loop = false;
  std::vector<ClipCurve> curves;
  std::vector<AnimationEvent> events;  // sorted by time

  // Throws LoadError naming the file and the curve, key or event at fault.
  static std::shared_ptr<AnimationClip> Parse(const Json& json, const std::string& file);
  static std::shared_ptr<AnimationClip> Load(Assets& assets, const std::string& assetPath);
};

}  // namespace engine
