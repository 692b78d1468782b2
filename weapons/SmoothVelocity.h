#pragma once

// A horizontal velocity tracker of the first-person controller; a wall stops it dead.
class SmoothVelocity {
 public:
  float Current() const { return _current; }
  void SetCurrent(float value) { _current = value; }

 private:
  float _current = 0;
};
