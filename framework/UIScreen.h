#pragma once

#include <set>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "framework/GameStateID.h"

namespace Velmor {

// A full-screen layer that belongs to game states. Opening and closing switch its content
// object on and off; the screen manager closes every screen on a state change and opens those
// of the new state.
class UIScreen : public engine::Behaviour {
  FLAGFALL_REFLECT(UIScreen, engine::Behaviour, shouldOpenWithState, getScreenFromChild, screen,
                   statesToOpenWith, hideElementsOnOpen, showElementsOnHide, elementsToHideOnOpen,
                   elementsToShowOnHide)

 public:
  // Takes the content from the first child and builds statesMap; subclasses call it first.
  void Awake() override;

  // Subclasses call these first and add their own work.
  virtual void Open();
  virtual void Close();
  // Hooks up the screen's buttons and events; called once, before the first Open.
  virtual void Subscribe() {}

  void TryOpenWithState(GameStateID id);

  bool shouldOpenWithState = false;
  bool getScreenFromChild = true;
  engine::Ref<engine::GameObject> screen;
  std::vector<GameStateID> statesToOpenWith;
  // Tool-side flags; the lists below apply whatever they say.
  bool hideElementsOnOpen = false;
  bool showElementsOnHide = false;
  std::vector<engine::Ref<engine::GameObject>> elementsToHideOnOpen;
  std::vector<engine::Ref<engine::GameObject>> elementsToShowOnHide;

 protected:
  // The content object; throws std::logic_error when the scene gave none.
  engine::GameObject& Content() const;

  std::set<GameStateID> statesMap;

 private:
  // Empty or destroyed entries are skipped with one warning per screen.
  void SetAllActive(const std::vector<engine::Ref<engine::GameObject>>& elements, bool active,
                    const char* list);

  bool _warnedEmptyElement = false;
};

}  // namespace Velmor
