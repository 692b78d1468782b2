/*
 * Times a canvas's layout, its layout with draw data, and its refresh when nothing changed, on one
 * fixed screen of 200 elements. Each benchmark builds its own ListScreen, whose constructor fills
 * a world through Add and runs one frame, so set-up stays outside the timed loop. The loops then
 * call the canvas directly and run no further world frames.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiModule.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

// A 200-element list screen: a canvas with a title, a panel with a vertical layout group, 39
// rows of a background image with an icon, a label, a nested badge and the badge's count
// text, and a footer.
struct ListScreen {
  // canvas points at a component living in this world, so it is valid just as long as the world
  // is.
  TestWorld world;
  Canvas* canvas = nullptr;

  RectTransform& Add(const char* name, Transform& parent, Vector2 anchorMin, Vector2 anchorMax,
                     Vector2 position, Vector2 size) {
    auto& rt = world->CreateGameObject(name, &parent).AddComponent<RectTransform>();
    rt.SetAnchors(anchorMin, anchorMax);
    rt.SetAnchoredPosition(position);
    rt.SetSizeDelta(size);
    return rt;
  }

  ListScreen() {
    InstallUi(*world);
    world->screen().width = 2400;
    world->screen().height = 1080;
    GameObject& root = world->CreateGameObject("Canvas");
    root.AddComponent<RectTransform>();
    canvas = &root.AddComponent<Canvas>();
    // A hand-kept count of the objects made, starting with the canvas itself.
    int elements = 1;
    auto& title = Add("Title", root.transform(), {0, 1}, {1, 1}, {0, -20}, {0, 40});
    title.gameObject().AddComponent<Text>().SetText("Loadout");
    ++elements;
    auto& panel = Add("Panel", root.transform(), {0.5f, 0}, {0.5f, 1}, {}, {900, -40});
    panel.gameObject().AddComponent<UiImage>().SetColor({0, 0, 0, 0.5f});
    auto& layout = panel.gameObject().AddComponent<VerticalLayoutGroup>();
    layout.SetSpacing(2);
    layout.SetChildControlWidth(true);
    ++elements;
    // Leaves room for the footer and its hint. The count is 3 here and grows by 5 a row: the 39th
    // row starts at 193 and ends at 198, and the last two make 200.
    for (int i = 0; elements + 5 <= 198; ++i) {
      auto& row = Add("Row", panel.transform(), {0, 0}, {0, 0}, {}, {0, 24});
      row.gameObject().AddComponent<UiImage>();
      auto& icon = Add("Icon", row.transform(), {0, 0.5f}, {0, 0.5f}, {14, 0}, {20, 20});
      icon.gameObject().AddComponent<UiImage>();
      auto& label = Add("Label", row.transform(), {0, 0}, {1, 1}, {20, 0}, {-80, 0});
      auto& text = label.gameObject().AddComponent<Text>();
      text.SetText("Item " + std::to_string(i));
      text.SetFontSize(18);
      auto& badge = Add("Badge", row.transform(), {1, 0.5f}, {1, 0.5f}, {-20, 0}, {30, 20});
      badge.gameObject().AddComponent<UiImage>();
      auto& count = Add("Count", badge.transform(), {0, 0}, {1, 1}, {}, {});
      // Runs from 0 to 266, so the texts are one to three digits long.
      count.gameObject().AddComponent<Text>().SetText(std::to_string(i * 7));
      elements += 5;
    }
    auto& footer = Add("Footer", root.transform(), {0, 0}, {1, 0}, {0, 10}, {0, 20});
    footer.gameObject().AddComponent<UiImage>();
    auto& hint = Add("Hint", footer.transform(), {0, 0}, {1, 1}, {}, {});
    hint.gameObject().AddComponent<Text>().SetText("Tap a row to choose");
    world.Frames(1);
  }
};

void BM_LayoutOf200Elements(benchmark::State& state) {
  ListScreen screen;
  for (auto _ : state) {
    // Called directly because Refresh would stop at its change check, nothing having changed
    // between iterations.
    screen.canvas->UpdateLayout();
    // Makes the compiler treat memory as read here, so it cannot drop the layout's writes as
    // unused.
    benchmark::ClobberMemory();
  }
  state.counters["nodes"] = static_cast<double>(screen.canvas->nodes().size());
}
BENCHMARK(BM_LayoutOf200Elements);

void BM_LayoutAndDrawDataOf200Elements(benchmark::State& state) {
  ListScreen screen;
  for (auto _ : state) {
    screen.canvas->UpdateLayout();
    // Set against the benchmark above, the extra time is the cost of the draw data.
    screen.canvas->UpdateDrawData();
    benchmark::ClobberMemory();
  }
  state.counters["vertices"] = static_cast<double>(screen.canvas->drawData().vertices.size());
}
BENCHMARK(BM_LayoutAndDrawDataOf200Elements);

// A frame in which nothing on the screen changed: only the change check runs.
void BM_UnchangedRefreshOf200Elements(benchmark::State& state) {
  ListScreen screen;
  for (auto _ : state) {
    // The constructor's frame has already run and nothing edits the screen afterwards, so there is
    // no change to find.
    screen.canvas->Refresh();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_UnchangedRefreshOf200Elements);

}  // namespace
