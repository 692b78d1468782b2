#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/animation/StateBehaviourRegistry.h"
#include "engine/scene/Subsystem.h"

namespace engine {

class Animator;
class World;

// Evaluates the live animators once a frame, after the behaviours' Update and before their
// LateUpdate, so late code sees this frame's pose. Only enabled animators with a controller
// are listed, so the others cost nothing. Owns the registry of state behaviour classes.
class AnimationSystem : public Subsystem {
 public:
  explicit AnimationSystem(World& world) : _world(world) {}

  StateBehaviourRegistry& behaviours() { return _behaviours; }
  const StateBehaviourRegistry& behaviours() const { return _behaviours; }

  void Update(float deltaTime) override;

  // Animators join while enabled with a controller, and leave otherwise. Add tells how many
  // joined before, so that each can take its own turn in what is spread over frames.
  std::uint32_t Add(Animator& animator);
  void Remove(Animator& animator);
  std::size_t animatorCount() const { return _animators.size() - _holes; }

 private:
  World& _world;
  StateBehaviourRegistry _behaviours;
  std::vector<Animator*> _animators;  // a null entry is one that left during evaluation
  std::size_t _holes = 0;
  std::uint32_t _joined = 0;
  bool _running = false;
};

}  // namespace engine
