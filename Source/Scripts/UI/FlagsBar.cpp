/*
 * Mirrors the element's shown state into one animator bool; without an animator both hooks do
 * nothing.
 */
#include "Source/Scripts/UI/FlagsBar.h"

void FlagsBar::OnShow() {
  if (engine::Animator* animator = _animator.get()) animator->SetBool(kShowingParameter, true);
}

void FlagsBar::OnHide() {
  if (engine::Animator* animator = _animator.get()) animator->SetBool(kShowingParameter, false);
}
