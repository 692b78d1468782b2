/*
 * Moves an effect's particles on the CPU and works out their size and colour for drawing. Update
 * hands the frame's delta to Simulate, which ages and moves the living particles before it adds
 * new ones through Emit. Play, Stop and Restart switch the emitting state that Simulate reads.
 * Random01 supplies directions and start places from a state seeded in Awake, Restart or Play, so
 * the same seed and the same steps repeat the same effect.
 */
#include "engine/rendering/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/rendering/Renderer.h"
#include "engine/scene/World.h"

namespace engine {

namespace {
constexpr float kGravity = -9.81f;
}

float ParticleSystem::Random01() {
  // xorshift32: the look of an effect must not draw on the game's seeded random numbers.
  _state ^= _state << 13;
  _state ^= _state >> 17;
  _state ^= _state << 5;
  return float(_state >> 8) / float(1u << 24);
}

void ParticleSystem::Awake() {
  // A state of 0 would stay 0 through the xorshift and make every draw 0, so a seed of 0 becomes
  // 1.
  _state = seed ? seed : 1;
  _particles.reserve(static_cast<std::size_t>(std::max(0, maxParticles)));
  if (playOnAwake) Play();
}

void ParticleSystem::Play() {
  if (_state == 0) _state = seed ? seed : 1;
  if (!_emitting) {
    _time = 0;
    _emitCarry = 0;
  }
  _emitting = true;
  // Bursts at time 0 go off at once.
  for (const auto& b : bursts)
    if (b.time <= 0) Emit(b.count);
}

void ParticleSystem::Restart() {
  _state = seed ? seed : 1;
  _particles.clear();
  _time = 0;
  _emitCarry = 0;
  _emitting = false;
  if (playOnAwake) Play();
}

void ParticleSystem::Stop() {
  _emitting = false;
}

void ParticleSystem::Emit(int count) {
  const Vector3 origin = transform().position();
  const Quaternion rotation = transform().rotation();
  // Clamped below 90 degrees, where the tangent has no bound; 45 degrees gives a disc of radius 1.
  const float spread = std::tan(std::clamp(coneAngle, 0.0f, 89.0f) * 3.14159265f / 180.0f);
  for (int i = 0; i < count && int(_particles.size()) < maxParticles; ++i) {
    // A direction in the cone: uniform over a disc at unit distance.
    const float angle = Random01() * 6.2831853f, radius = std::sqrt(Random01()) * spread;
    const Vector3 local =
        Vector3{radius * std::cos(angle), radius * std::sin(angle), 1}.normalized();
    Vector3 start = origin;
    if (emissionBox != Vector3::zero()) {
      const auto within = [this](float half) { return (Random01() * 2 - 1) * half; };
      // A braced list draws left to right: the same seed lays the same snow.
      const Vector3 inBox{within(emissionBox.x), within(emissionBox.y), within(emissionBox.z)};
      start += rotation * inBox;
    }
    _particles.push_back({start, rotation * local * startSpeed, 0, startLifetime});
  }
}

void ParticleSystem::Simulate(float deltaTime) {
  if (deltaTime <= 0) return;
  const float g = kGravity * gravityModifier * deltaTime;
  for (auto& p : _particles) {
    p.age += deltaTime;
    p.velocity.y += g;
    p.position += p.velocity * deltaTime;
  }
  std::erase_if(_particles, [](const Particle& p) { return p.age >= p.lifetime; });
  if (!_emitting) return;

  const float before = _time;
  _time += deltaTime;
  float end = _time;
  // A one-shot system emits just up to its duration: with 5, a step from 4.9 to 5.2 counts 0.1
  // seconds, not 0.3.
  if (!looping && end > duration) end = duration;
  for (const auto& b : bursts)
    if (b.time > before && b.time <= end) Emit(b.count);
  _emitCarry += emissionRate * (end - before);
  // The fraction waits for the next step: at a rate of 10 and steps of 0.04 the carry goes 0.4,
  // 0.8, 1.2, so one particle leaves and 0.2 stays.
  const int n = static_cast<int>(_emitCarry);
  _emitCarry -= float(n);
  Emit(n);
  if (_time >= duration) {
    if (looping) {
      // A time of 5.2 in a cycle of 5 wraps to 0.2, and the bursts up to 0.2 go off below. The
      // floor keeps fmod from a divisor of 0.
      _time = std::fmod(_time, std::max(duration, 1e-3f));
      for (const auto& b : bursts)
        if (b.time <= _time) Emit(b.count);
    } else {
      _emitting = false;
    }
  }
}

float ParticleSystem::SizeAt(const Particle& p) const {
  const float t = p.lifetime > 0 ? p.age / p.lifetime : 1;
  return startSize + (endSize - startSize) * t;
}

Color ParticleSystem::ColorAt(const Particle& p) const {
  return Color::Lerp(startColor, endColor, p.lifetime > 0 ? p.age / p.lifetime : 1);
}

void ParticleSystem::OnEnable() {
  if (auto* r = world().GetSubsystem<Renderer>()) r->Add(*this);
}

void ParticleSystem::OnDisable() {
  if (auto* r = world().GetSubsystem<Renderer>()) r->Remove(*this);
}

void ParticleSystem::Update() {
  Simulate(world().time().deltaTime);
}

}  // namespace engine
