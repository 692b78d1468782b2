#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/ParticleBurst.h"
#include "engine/scene/AssetRef.h"
#include "engine/scene/Behaviour.h"

namespace engine {

// Particles simulated on the CPU in world space and drawn as camera-facing quads, one
// instanced draw per system. Emits `emissionRate` a second plus its bursts for `duration`
// seconds (again and again if looping) in a cone of `coneAngle` degrees around its forward axis,
// from its position or, with an emission box, from anywhere in the box (snow over a soldier).
class ParticleSystem : public Behaviour {
  FLAGFALL_REFLECT(ParticleSystem, Behaviour, duration, looping, playOnAwake, startLifetime,
                   startSpeed, startSize, endSize, startColor, endColor, gravityModifier,
                   emissionRate, bursts, coneAngle, emissionBox, maxParticles, seed, material)

 public:
  struct Particle {
    Vector3 position;
    Vector3 velocity;
    float age;
    float lifetime;
  };

  float duration = 5;
  bool looping = true;
  bool playOnAwake = true;
  float startLifetime = 2;
  float startSpeed = 3;
  float startSize = 0.3f;
  float endSize = 0.3f;
  Color startColor = Color::white();
  Color endColor{1, 1, 1, 0};
  float gravityModifier = 0;
  float emissionRate = 10;
  std::vector<ParticleBurst> bursts;
  float coneAngle = 25;
  // Half the size of the box particles start in, in the system's frame; zero: from its origin.
  Vector3 emissionBox = Vector3::zero();
  int maxParticles = 1000;
  std::uint32_t seed = 1;
  AssetRef<Material> material;  // null: the renderer's soft round particle

  void Play();
  // Starts over as a fresh copy does when it wakes: no particles, the random sequence from
  // `seed` again, and playing if `playOnAwake`. For an object that is shown again (a pooled
  // effect), so that it looks as a new one would.
  void Restart();
  // Stops emitting; the particles in the air live out their lives.
  void Stop();
  void Clear() { _particles.clear(); }
  // Emitting, or particles still alive.
  bool isPlaying() const { return _emitting || !_particles.empty(); }
  bool isEmitting() const { return _emitting; }
  std::size_t particleCount() const { return _particles.size(); }
  const std::vector<Particle>& particles() const { return _particles; }
  float time() const { return _time; }
  void Emit(int count);
  // Advances the simulation; Update calls it with the frame's scaled delta.
  void Simulate(float deltaTime);

  float SizeAt(const Particle& p) const;
  Color ColorAt(const Particle& p) const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  float Random01();

  std::vector<Particle> _particles;
  float _time = 0;
  float _emitCarry = 0;
  bool _emitting = false;
  std::uint32_t _state = 0;
};

}  // namespace engine
