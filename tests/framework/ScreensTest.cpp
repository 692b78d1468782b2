/*
 * Checks that UI screens follow the game state, that the manager finds screens by their type, and
 * that a screen's content and element lists come from the scene. The fixture launches in Menu;
 * AddScreen builds each screen with a content child, and one frame then settles which screens are
 * open. Later changes go through ChangeGameState and are checked at once, with no frame between.
 * CountingScreen writes its calls to the fixture's journal, which TakeJournal hands over and
 * empties.
 */
#include <gtest/gtest.h>

#include "FrameworkFixture.h"

using Velmor::GameStateID;
using Strings = std::vector<std::string>;

namespace {

class CountingScreen : public Velmor::UIScreen {
  FLAGFALL_REFLECT(CountingScreen, Velmor::UIScreen)

 public:
  void Open() override {
    UIScreen::Open();
    Journal().push_back("counting.Open");
  }
  void Close() override {
    UIScreen::Close();
    Journal().push_back("counting.Close");
  }
  void Subscribe() override { Journal().push_back("counting.Subscribe"); }
};

// A screen class of its own, standing in for the game's in-match screen.
class GameScreen : public Velmor::UIScreen {
  FLAGFALL_REFLECT(GameScreen, Velmor::UIScreen)
};

class Screens : public ::testing::Test, protected FrameworkFixture {
 protected:
  Screens() {
    AddState(GameStateID::Menu);
    AddState(GameStateID::Game);
    Launch({GameStateID::Menu});
    manager = &root->AddComponent<Velmor::UIManager>();
  }

  // Wakes the screen again once its fields are set, as a scene file's values would be in
  // place when the screen is created.
  template <typename T>
  T& AddScreen(std::string name, std::vector<GameStateID> openWith, bool opensWithState = true) {
    engine::GameObject& object = Child(*root, name);
    // The content child is made before the component, because waking the screen is what looks the
    // content up.
    Child(object, name + "Content");
    T& screen = object.AddComponent<T>();
    screen.shouldOpenWithState = opensWithState;
    screen.statesToOpenWith = std::move(openWith);
    screen.Awake();
    return screen;
  }

  // Open means that the content object is active; the state of the screen's own object is not
  // looked at.
  static bool IsOpen(const Velmor::UIScreen& screen) { return screen.screen->activeSelf(); }

  Velmor::UIManager* manager;
};

TEST_F(Screens, OpenWithTheirStatesAndCloseOnEveryChange) {
  auto& menu = AddScreen<MenuScreen>("Menu", {GameStateID::Menu});
  auto& game = AddScreen<GameScreen>("Game", {GameStateID::Game});
  auto& plain = AddScreen<Velmor::UIScreen>("Plain", {GameStateID::Game});
  auto& never = AddScreen<CountingScreen>("Never", {GameStateID::Menu}, false);
  w.Frames(1);
  EXPECT_TRUE(IsOpen(menu));
  EXPECT_FALSE(IsOpen(game));
  EXPECT_FALSE(IsOpen(plain));
  EXPECT_FALSE(IsOpen(never));
  // Never is the only CountingScreen, so both entries are its own. Menu is in its list, but with
  // shouldOpenWithState off no counting.Open appears.
  EXPECT_EQ(TakeJournal(), (Strings{"counting.Subscribe", "counting.Close"}))
      << "subscribed once, before any open; the first state only opens";

  bootstrap->ChangeGameState(GameStateID::Game);
  EXPECT_FALSE(IsOpen(menu));
  EXPECT_TRUE(IsOpen(game));
  EXPECT_TRUE(IsOpen(plain)) << "a plain screen still follows its states";
  bootstrap->ChangeGameState(GameStateID::Game);
  EXPECT_TRUE(IsOpen(game)) << "closed and opened again";
  // One Close for each of the two changes, the second of them from Game to Game.
  EXPECT_EQ(TakeJournal(), (Strings{"counting.Close", "counting.Close"}));

  EXPECT_EQ(&manager->GetUIScreen<MenuScreen>(), &menu);
  EXPECT_THROW(manager->GetUIScreen<Velmor::UIScreen>(), std::out_of_range)
      << "a plain screen is not registered";
  EXPECT_THROW(manager->GetUIScreen<WinScreen>(), std::out_of_range);
  manager->CloseScreen<WinScreen>();  // nothing to close: no effect
  manager->CloseScreen<GameScreen>();
  EXPECT_FALSE(IsOpen(game));
  // Four screens were added and three are expected here: Plain is left out, as it is in the lookup
  // by type.
  std::size_t screenItems = 0;
  for (const auto& item : bootstrap->itemsToInject)
    if (item.AsComponent<Velmor::UIScreen>()) ++screenItems;
  EXPECT_EQ(screenItems, 3u);
}

TEST_F(Screens, TheContentAndTheElementListsComeFromTheScene) {
  engine::GameObject& other = Child(*root, "Other");
  engine::GameObject& hidden = Child(*root, "HiddenOnOpen");
  engine::GameObject& shown = Child(*root, "ShownOnClose");
  // Starts inactive, so that only Close can make the later check pass.
  shown.SetActive(false);
  engine::GameObject& object = Child(*root, "Screen");
  engine::GameObject& content = Child(object, "Content");
  auto& screen = object.AddComponent<Velmor::UIScreen>();
  EXPECT_EQ(screen.screen.get(), &content);
  screen.getScreenFromChild = true;
  // A wrong content object, which Awake has to replace. If it stayed, Close would switch Other off
  // and the last check would fail.
  screen.screen = &other;
  screen.Awake();  // as a scene file's value would be replaced on creation
  EXPECT_EQ(screen.screen.get(), &content);

  screen.elementsToHideOnOpen = {&hidden};
  screen.elementsToShowOnHide = {&shown};
  screen.Open();
  EXPECT_FALSE(hidden.activeSelf()) << "whatever hideElementsOnOpen says";
  EXPECT_TRUE(content.activeSelf());
  screen.Close();
  EXPECT_TRUE(shown.activeSelf());
  EXPECT_FALSE(content.activeSelf());
  EXPECT_TRUE(other.activeSelf());
}

}  // namespace
