#pragma once

#include "engine/scene/GameObject.h"
#include "toolkit/UIElement.h"

// The mark over a bot the player just hit, for a moment. A farther target gets a larger mark,
// so that it still reads at a distance.
class HitMarker : public OrvessaStudio::UIElement {
  FLAGFALL_REFLECT(HitMarker, OrvessaStudio::UIElement, _showingTime)

 public:
  // Where the mark sits over a soldier's root.
  static constexpr float kHeight = 1.4f;

  // The mark's scale for a target this far from the player.
  static float ScaleFor(float distance);

  void Show(const engine::GameObject& target);
  void Update() override;

  float currentTime() const { return _currentTime; }

 protected:
  void OnShow() override {}
  void OnHide() override {}

 private:
  float _showingTime = 0.4f;
  float _currentTime = 0;
};
