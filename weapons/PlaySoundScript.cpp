/*
 * Puts its clip on the animator object's audio source and plays it when a state is entered,
 * leaving the source untouched if no clip is set.
 */
#include "weapons/PlaySoundScript.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"

void PlaySoundScript::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&,
                                   int) {
  engine::AudioSource* source = animator.gameObject().GetComponent<engine::AudioSource>();
  if (!source || !soundClip) return;
  source->clip = soundClip;
  source->Play();
}
