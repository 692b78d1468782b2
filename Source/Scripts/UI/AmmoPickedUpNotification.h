#pragma once

#include <memory>

#include "engine/animation/Animator.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "engine/ui/Text.h"
#include "toolkit/UIElement.h"

namespace Velmor {
class GameData;
}

// A short note of how many rounds an ammunition box gave, for three seconds; a second box
// within them starts the three seconds again.
class AmmoPickedUpNotification : public OrvessaStudio::UIElement {
  FLAGFALL_REFLECT(AmmoPickedUpNotification, OrvessaStudio::UIElement, _animator, _text)

 public:
  static constexpr float kShownSeconds = 3;
  static constexpr const char* kShowingParameter = "Showing";

  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

  void OnPickedUpAmmo(int count);

 protected:
  void OnShow() override {}
  void OnHide() override {}

 private:
  engine::Routine HideLater();
  void Finish();

  engine::Ref<engine::Animator> _animator;
  engine::Ref<engine::Text> _text;
  // The record listened to: it lives as long as the game.
  std::shared_ptr<Velmor::GameData> _game;
};
