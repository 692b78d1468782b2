#pragma once

#include "engine/animation/Animator.h"
#include "engine/scene/Ref.h"
#include "toolkit/UIElement.h"

// The sign that the player is raising a flag: it folds open while shown.
class FlagsBar : public OrvessaStudio::UIElement {
  FLAGFALL_REFLECT(FlagsBar, OrvessaStudio::UIElement, _animator)

 public:
  static constexpr const char* kShowingParameter = "Is Showing";

 protected:
  void OnShow() override;
  void OnHide() override;

 private:
  engine::Ref<engine::Animator> _animator;
};
