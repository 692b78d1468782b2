#pragma once

#include "engine/animation/StateMachineBehaviour.h"
#include "engine/audio/AudioClip.h"
#include "engine/scene/AssetRef.h"
#include "engine/scene/Reflect.h"

// A sound that goes with an animation state (a shell pushed in, a bolt closed): played on the
// animator's own audio source as the state begins.
class PlaySoundScript : public engine::StateMachineBehaviour {
  FLAGFALL_REFLECT(PlaySoundScript, engine::StateMachineBehaviour, soundClip)

 public:
  engine::AssetRef<engine::AudioClip> soundClip;

  void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo,
                    int layerIndex) override;
};
