#pragma once

// A turn rate eased towards its target by a critically damped spring, the target first brought
// within half a turn of the current value.
class SmoothRotation {
 public:
  explicit SmoothRotation(float start = 0) : _current(start) {}

  // One step of `deltaTime` seconds towards `target` with smoothing time `smoothTime`.
  float Update(float target, float smoothTime, float deltaTime);
  float Current() const { return _current; }
  void SetCurrent(float value) { _current = value; }

 private:
  float _current = 0;
  float _currentVelocity = 0;
};
