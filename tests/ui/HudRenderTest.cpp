// The display as the GPU gets it: one frame of a deployed player's match drawn offscreen.
#include <gtest/gtest.h>

#include "InMatch.h"
#include "engine/rendering/Renderer.h"
#include "support/VideoDriverChoice.h"

namespace {

// Chosen before the world starts its GL.
struct OffscreenDriver {
  VideoDriverChoice driver{"offscreen"};
};

struct DrawnMatch : OffscreenDriver, InMatch {
  DrawnMatch() : InMatch("", {}, Options()) {}
  static engine::RenderingOptions Options() {
    engine::RenderingOptions options;
    options.backend = engine::RenderBackend::Offscreen;
    options.width = 1280;
    options.height = 720;
    return options;
  }
  const engine::Renderer::FrameStats& Frame() {
    Frames(1);
    return world->GetSubsystem<engine::Renderer>()->stats();
  }
};

// The interface pass is counted on its own, and the whole display, the large map over it
// included, draws in a handful of batches.
TEST(HudRender, TheDisplayDrawsInAFewBatches) {
  DrawnMatch m;
  m.Frames(30);
  const engine::Renderer::FrameStats hud = m.Frame();
  RecordProperty("uiDrawCalls", hud.uiDrawCalls);
  RecordProperty("uiTriangles", static_cast<int>(hud.uiTriangles));
  EXPECT_GT(hud.uiDrawCalls, 0);
  EXPECT_GT(hud.uiTriangles, 0);
  EXPECT_LE(hud.uiDrawCalls, 20);
  EXPECT_GT(hud.drawCalls, hud.uiDrawCalls) << "the world is drawn as well";
  EXPECT_GT(hud.triangles, hud.uiTriangles);

  m.inputs().OnMapPress.Raise();
  const engine::Renderer::FrameStats map = m.Frame();
  RecordProperty("uiDrawCallsWithMap", map.uiDrawCalls);
  EXPECT_GT(map.uiTriangles, hud.uiTriangles);
  EXPECT_LE(map.uiDrawCalls, 20);
}

}  // namespace
