/*
 * Wraps, eases and steps numbers and angles without keeping any state; the velocity of a damped
 * motion lives with the caller between calls. The angle functions find the short way round with
 * DeltaAngle, which rests on Repeat.
 */
#include "engine/math/Mathf.h"

namespace engine {

float Mathf::Repeat(float t, float length) {
  // The clamp catches t just below a multiple of length, where the result rounds to length.
  const float r = Clamp(t - std::floor(t / length) * length, 0.0f, length);
  return r >= length ? 0.0f : r;
}

float Mathf::PingPong(float t, float length) {
  t = Repeat(t, length * 2.0f);
  // With length 3, t = 4 folds back to 3 - |4 - 3| = 2.
  return length - Abs(t - length);
}

float Mathf::DeltaAngle(float current, float target) {
  // From 350 to 10, -340 wraps to 20; from 10 to 350, 340 becomes -20.
  float delta = Repeat(target - current, 360.0f);
  if (delta > 180.0f) delta -= 360.0f;
  return delta;
}

float Mathf::LerpAngle(float a, float b, float t) {
  return a + DeltaAngle(a, b) * Clamp01(t);
}

float Mathf::MoveTowards(float current, float target, float maxDelta) {
  if (Abs(target - current) <= maxDelta) return target;
  return current + Sign(target - current) * maxDelta;
}

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
  const float delta = DeltaAngle(current, target);
  // Within reach the target itself is returned, so 350 towards 10 by 30 gives 10, not 370; by 5 it
  // gives 355.
  if (-maxDelta < delta && delta < maxDelta) return target;
  return MoveTowards(current, current + delta, maxDelta);
}

float Mathf::SmoothStep(float from, float to, float t) {
  t = Clamp01(t);
  t = -2.0f * t * t * t + 3.0f * t * t;
  return to * t + from * (1.0f - t);
}

float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                        float maxSpeed, float deltaTime) {
  // Written as a negation so that a NaN step also returns here.
  if (!(deltaTime > 0.0f)) return current;
  smoothTime = Max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  // A cheap, accurate approximation of exp(-x).
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  // Limiting the gap to the target is what limits the speed.
  const float maxChange = maxSpeed * smoothTime;
  const float change = Clamp(current - target, -maxChange, maxChange);
  const float clampedTarget = current - change;
  const float temp = (currentVelocity + omega * change) * deltaTime;
  currentVelocity = (currentVelocity - omega * temp) * decay;
  float output = clampedTarget + (change + temp) * decay;
  // Never overshoot the real target.
  if ((target - current > 0.0f) == (output > target)) {
    // This is the caller's target, not the clamped one; clearing the velocity stops the next call
    // from carrying on past it.
    output = target;
    currentVelocity = 0.0f;
  }
  return output;
}

float Mathf::SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime,
                             float maxSpeed, float deltaTime) {
  // The target becomes the equivalent angle nearest to current, so 350 to 10 runs towards 370 and
  // the result can leave 0..360.
  target = current + DeltaAngle(current, target);
  return SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

bool Mathf::Approximately(float a, float b) {
  return Abs(b - a) < Max(0.000001f * Max(Abs(a), Abs(b)), Epsilon * 8.0f);
}

int Mathf::NextPowerOfTwo(int value) {
  // Values of 1 or less give 1, and 5 gives 8. The loop stops at 2^30, since another shift would
  // overflow int, so larger values also get 2^30.
  int p = 1;
  while (p < value && p < (1 << 30))
    p <<= 1;
  return p;
}

}  // namespace engine
