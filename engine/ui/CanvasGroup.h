#pragma once

#include "engine/scene/Behaviour.h"

namespace engine {

// Fades and switches input for a whole subtree: groups below one another multiply their
// alpha and combine interactable and blocksRaycasts with AND (unless a group ignores the
// groups above it). Showing and hiding panels goes through here, so the objects stay active.
class CanvasGroup : public Behaviour {
  FLAGFALL_REFLECT(CanvasGroup, Behaviour, _alpha, _interactable, _blocksRaycasts,
                   _ignoreParentGroups)

 public:
  float alpha() const { return _alpha; }
  void SetAlpha(float v);
  bool interactable() const { return _interactable; }
  void SetInteractable(bool v);
  bool blocksRaycasts() const { return _blocksRaycasts; }
  void SetBlocksRaycasts(bool v);
  bool ignoreParentGroups() const { return _ignoreParentGroups; }
  void SetIgnoreParentGroups(bool v);

  // Whether the groups above a component (and on its object) let it be used.
  static bool AllowsInteraction(const Component& component);

  void OnEnable() override;
  void OnDisable() override;

 private:
  void Changed(bool interaction);

  float _alpha = 1;
  bool _interactable = true;
  bool _blocksRaycasts = true;
  bool _ignoreParentGroups = false;
};

}  // namespace engine
