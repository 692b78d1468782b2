#pragma once

#include "engine/scene/Reflect.h"

namespace engine {

class Animator;
struct AnimatorStateInfo;

// Game code attached to a controller's state (a sound when a reload starts). Each animator gets
// its own instances, copied from the controller's, whose fields come from the controller file.
// Derived classes declare their fields with FLAGFALL_REFLECT(Class, engine::StateMachineBehaviour,
// ...) and are registered by class name with the animation system's StateBehaviourRegistry.
class StateMachineBehaviour {
  FLAGFALL_REFLECT(StateMachineBehaviour, void)

 public:
  StateMachineBehaviour() = default;
  virtual ~StateMachineBehaviour() = default;

  // On the frame the state starts (at the start of a cross-fade into it).
  virtual void OnStateEnter(Animator& animator, const AnimatorStateInfo& stateInfo,
                            int layerIndex) {}
  // Every evaluated frame while the state plays, the first one included.
  virtual void OnStateUpdate(Animator& animator, const AnimatorStateInfo& stateInfo,
                             int layerIndex) {}
  // When the state stops playing (at the end of a cross-fade out of it).
  virtual void OnStateExit(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) {
  }
};

}  // namespace engine
