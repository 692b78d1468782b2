/*
 * Switches a screen's content object on and off together with its lists of other objects; Awake
 * must run first, as it builds the state set in which TryOpenWithState looks ids up.
 */
#include "framework/UIScreen.h"

#include <stdexcept>
#include <string>

#include "engine/scene/World.h"

namespace Velmor {

void UIScreen::Awake() {
  // With no child to take, the reference set in the scene stays as it is, so Content may still
  // succeed.
  if (getScreenFromChild && transform().childCount() > 0)
    screen = &transform().GetChild(0).gameObject();
  statesMap = std::set<GameStateID>(statesToOpenWith.begin(), statesToOpenWith.end());
}

engine::GameObject& UIScreen::Content() const {
  engine::GameObject* content = screen.get();
  if (!content) throw std::logic_error("screen " + name() + " has no content object");
  return *content;
}

void UIScreen::SetAllActive(const std::vector<engine::Ref<engine::GameObject>>& elements,
                            bool active, const char* list) {
  for (const auto& ref : elements) {
    if (engine::GameObject* element = ref.get()) {
      element->SetActive(active);
    } else if (!_warnedEmptyElement) {
      // An empty entry, or an object destroyed since, has nothing to switch; once is enough
      // to find it in the scene.
      _warnedEmptyElement = true;
      world().log().Warning("Screen {}: an entry of {} is empty or destroyed; skipped", name(),
                            list);
    }
  }
}

void UIScreen::Open() {
  // The list goes first, so an object that is both listed and the content ends up shown here and
  // hidden in Close.
  SetAllActive(elementsToHideOnOpen, false, "elementsToHideOnOpen");
  Content().SetActive(true);
}

void UIScreen::Close() {
  SetAllActive(elementsToShowOnHide, true, "elementsToShowOnHide");
  Content().SetActive(false);
}

void UIScreen::TryOpenWithState(GameStateID id) {
  if (shouldOpenWithState && statesMap.contains(id)) Open();
}

}  // namespace Velmor
