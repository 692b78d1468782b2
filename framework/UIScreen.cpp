/*
 * Switches a content object on and off together with lists of companion elements. Awake must run
 * first, since it settles the content and the set of states that TryOpenWithState consults.
 */
#include "framework/UIScreen.h"

#include <stdexcept>
#include <string>

namespace Velmor {

void UIScreen::Awake() {
  if (getScreenFromChild && transform().childCount() > 0)
    screen = &transform().GetChild(0).gameObject();
  statesMap = std::set<GameStateID>(statesToOpenWith.begin(), statesToOpenWith.end());
}

engine::GameObject& UIScreen::Content() const {
  engine::GameObject* content = screen.get();
  if (!content) throw std::logic_error("screen " + name() + " has no content object");
  return *content;
}

void UIScreen::Open() {
  for (const auto& element : elementsToHideOnOpen)
    element->SetActive(false);
  // Comes after the list, so the content ends up active even if the list names it.
  Content().SetActive(true);
}

void UIScreen::Close() {
  for (const auto& element : elementsToShowOnHide)
    element->SetActive(true);
  Content().SetActive(false);
}

void UIScreen::TryOpenWithState(GameStateID id) {
  if (shouldOpenWithState && statesMap.contains(id)) Open();
}

}  // namespace Velmor
