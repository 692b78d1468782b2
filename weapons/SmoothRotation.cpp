/*
 * Eases an angle in degrees towards its target, keeping the spring's speed between calls.
 */
#include "weapons/SmoothRotation.h"

#include "engine/math/Mathf.h"

float SmoothRotation::Update(float target, float smoothTime, float deltaTime) {
  _current = engine::Mathf::SmoothDampAngle(_current, target, _currentVelocity, smoothTime,
                                            engine::Mathf::Infinity, deltaTime);
  return _current;
}
