/*
 * Shows and hides a UI element and checks the order of its callbacks and the state of its canvas
 * group. A test subclass writes each OnShow and OnHide into a journal, and a listener on the state
 * event adds its own line, so a single list records the whole sequence.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "support/TestWorld.h"
#include "toolkit/UIElement.h"

namespace {

class TestElement : public OrvessaStudio::UIElement {
  FLAGFALL_REFLECT(TestElement, OrvessaStudio::UIElement)

 public:
  std::vector<std::string>* journal = nullptr;
  void UseGroup(engine::CanvasGroup& group) { _canvasGroup = &group; }

 protected:
  void OnShow() override { journal->push_back("OnShow"); }
  void OnHide() override { journal->push_back("OnHide"); }
};

TEST(UIElement, TheEventComesBeforeTheFlagAndRepeatsRepeatTheSequence) {
  std::vector<std::string> journal;
  TestWorld w;
  engine::GameObject& object = w->CreateGameObject("Panel");
  auto& group = object.AddComponent<engine::CanvasGroup>();
  auto& element = object.AddComponent<TestElement>();
  element.UseGroup(group);
  // Needed before the first show or hide, as both overrides write through this pointer.
  element.journal = &journal;
  // Notes the flag as the listener sees it: the first show reports no and the hide still reports
  // yes.
  element.OnElementStateChanged.Add([&] {
    journal.push_back(std::string("event, showed ") + (element.IsShowed() ? "yes" : "no"));
  });
  EXPECT_FALSE(element.IsShowed());
  element.ShowElement();
  element.ShowElement();
  element.HideElement();
  EXPECT_EQ(journal, (std::vector<std::string>{"event, showed no", "OnShow", "event, showed yes",
                                               "OnShow", "event, showed yes", "OnHide"}));
  EXPECT_EQ(group.alpha(), 0);
  EXPECT_FALSE(group.interactable());
  EXPECT_FALSE(group.blocksRaycasts());
  EXPECT_TRUE(object.activeSelf());
  element.ShowElement();
  EXPECT_EQ(group.alpha(), 1);
  EXPECT_TRUE(group.interactable());
  EXPECT_TRUE(group.blocksRaycasts());
}

TEST(UIElement, CannotBeShownWithoutACanvasGroup) {
  TestWorld w;
  auto& element = w->CreateGameObject("Panel").AddComponent<TestElement>();
  // The journal is null here, so the exception has to come before OnShow would run.
  EXPECT_THROW(element.ShowElement(), std::logic_error);
}

}  // namespace
