/*
 * Evaluates the listed animators in turn, with scaled or unscaled time. Evaluation can run code
 * that adds or removes animators, so a removal then only blanks its entry, and Update sweeps the
 * blanks at the end.
 */
#include "engine/animation/AnimationSystem.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/scene/World.h"

namespace engine {

void AnimationSystem::Update(float deltaTime) {
  const float unscaled = _world.time().unscaledDeltaTime;
  _running = true;
  // By index: animators may join (at the end) or leave (leaving a hole) while this runs.
  for (std::size_t i = 0; i < _animators.size(); ++i)
    if (Animator* animator = _animators[i])
      animator->Evaluate(animator->updateMode == Animator::UpdateMode::UnscaledTime ? unscaled
                                                                                    : deltaTime);
  _running = false;
  if (_holes > 0) {
    std::erase(_animators, nullptr);
    _holes = 0;
  }
}

std::uint32_t AnimationSystem::Add(Animator& animator) {
  _animators.push_back(&animator);
  // Counts joins and is not lowered by leaving.
  return _joined++;
}

void AnimationSystem::Remove(Animator& animator) {
  const auto it = std::find(_animators.begin(), _animators.end(), &animator);
  if (it == _animators.end()) return;
  // Erasing now would shift later entries under Update's index and skip one.
  if (_running) {
    *it = nullptr;
    ++_holes;
  } else {
    _animators.erase(it);
  }
}

}  // namespace engine
