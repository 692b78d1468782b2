// The display's map views and the screen pointers to the control points, in a deployed
// player's match on the real boot scene and map: real canvases, real camera projections.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "Source/Scripts/Game/Characters/Character.h"
#include "Source/Scripts/UI/GameUIScreen.h"
#include "engine/rendering/Camera.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiImage.h"
#include "ui-extras/MiniMapView.h"
#include "ui-extras/ScreenWaypointsController.h"
#include "ui-extras/WaypointObject.h"
#include "ui/InMatch.h"

namespace {

// An angle about the screen's normal in 0..360, as a transform reports it.
float Turn(const engine::Transform& t) {
  return t.localRotation().eulerAngles().z;
}

struct Maps : InMatch {
  Maps() : InMatch(R"({"LoadLevelSettings":{"botsCount":0}})") {}
  GameUIScreen& screen() { return Get<GameUIScreen>("GameUIScreen"); }
  MiniMapView& miniMap() { return *screen().MiniMap.get(); }
  MiniMapView& large() { return *screen().Map.get(); }
  engine::Transform& player() { return match().Player->transform(); }
  engine::GameObject& Thing(const engine::Vector3& at, float yaw = 0) {
    engine::GameObject& thing = world->CreateGameObject("Thing");
    thing.transform().SetPosition(at);
    thing.transform().SetRotation(engine::Quaternion::Euler(0, yaw, 0));
    return thing;
  }
};

TEST(MiniMapView, ATargetHasOneDotAndAViewOneCentredTarget) {
  Maps m;
  MiniMapView& view = m.miniMap();
  const std::size_t dots = view.dotCount();
  engine::GameObject& thing = m.Thing(m.player().position());
  view.Follow(thing, true, "", nullptr);
  const engine::Ref<engine::RectTransform> first = view.DotOf(thing);
  view.Follow(thing, false, "", nullptr);
  EXPECT_EQ(view.dotCount(), dots + 1);
  EXPECT_NE(view.DotOf(thing), first.get());
  m.Frames(1);
  EXPECT_FALSE(first) << "the replaced dot is gone";

  // The large map does not centre: a centred target is one more dot there.
  engine::GameObject& other = m.Thing(m.player().position());
  const std::size_t largeDots = m.large().dotCount();
  EXPECT_NE(m.large().FollowCentered(other, false, nullptr), nullptr);
  EXPECT_EQ(m.large().dotCount(), largeDots + 1);
  EXPECT_NE(m.large().DotOf(other), nullptr);
  EXPECT_EQ(m.large().centeredDot(), nullptr);

  const engine::Ref<engine::RectTransform> playerDot = view.centeredDot();
  ASSERT_TRUE(playerDot);
  view.FollowCentered(other, false, nullptr);
  m.Frames(1);
  EXPECT_FALSE(playerDot) << "a second centred target takes the first one's place";
  EXPECT_NE(view.centeredDot(), nullptr);
  EXPECT_EQ(view.dotCount(), dots + 1);
}

// The view turns against the centred target's heading and its dot with it, so the map shows
// what lies ahead above the dot; facing along z (h = 0) gives the half turns.
TEST(MiniMapView, TurnsWithTheCentredTargetAndKeepsItsDotAtTheCentre) {
  Maps m;
  MiniMapView& view = m.miniMap();
  engine::GameObject& thing = m.Thing(m.player().position(), 0);
  view.FollowCentered(thing, false, nullptr);
  m.Frames(2);
  const engine::RectTransform& dot = *view.centeredDot();
  EXPECT_NEAR(Turn(view.transform()), 180, 1e-3);  // -180
  EXPECT_NEAR(Turn(dot.transform()), 180, 1e-3);

  thing.transform().SetRotation(engine::Quaternion::Euler(0, 90, 0));
  thing.transform().SetPosition(thing.transform().position() + engine::Vector3{30, 0, -20});
  m.Frames(2);
  // The view reads the heading through the inverse transform: -180 - (-90).
  EXPECT_NEAR(Turn(view.transform()), 270, 1e-3);
  EXPECT_NEAR(Turn(dot.transform()), 90, 1e-3);
  // The layer has scrolled so that the dot sits at the view's centre offset, whatever the
  // map: the dot and the layer's offsets cancel out.
  const engine::RectTransform* pivot = nullptr;
  for (std::size_t i = 0; i < view.transform().childCount(); ++i)
    if (view.transform().GetChild(i).gameObject().name() == "Pivot")
      pivot = view.transform().GetChild(i).gameObject().GetComponent<engine::RectTransform>();
  ASSERT_NE(pivot, nullptr);
  const engine::Vector2 before = pivot->anchoredPosition();
  m.Frames(1);
  EXPECT_EQ(pivot->anchoredPosition(), before) << "a still target leaves the map still";
  thing.transform().SetPosition(thing.transform().position() + engine::Vector3{10, 0, 0});
  m.Frames(2);
  const engine::Vector2 moved = pivot->anchoredPosition();
  EXPECT_LT(moved.x, before.x) << "the map slides left under a dot that goes east";
  EXPECT_FLOAT_EQ(moved.y, before.y);
}

TEST(MiniMapView, MapTwoShowsItsOwnPictureAndLayout) {
  Maps m;
  MiniMapView& view = m.miniMap();
  engine::GameObject* picture = m.world->Find(view.gameObject().Path() + "/Pivot/Picture");
  engine::GameObject* markers = m.world->Find(view.gameObject().Path() + "/Pivot/Markers");
  ASSERT_TRUE(picture && markers);
  const engine::Vector2 one = markers->GetComponent<engine::RectTransform>()->anchoredPosition();
  const auto image = [&] { return picture->GetComponent<engine::UiImage>()->sprite().get(); };
  view.Initialize(2);
  EXPECT_EQ(image(), m.world->assets().Load<engine::Sprite>("maps/Map2/picture.png").get());
  view.Initialize(1);
  EXPECT_EQ(image(), m.world->assets().Load<engine::Sprite>("maps/Map1/picture.png").get());
  EXPECT_EQ(markers->GetComponent<engine::RectTransform>()->anchoredPosition(), one);
}

struct Pointers : Maps {
  Pointers() {
    world->screen().width = 1000;
    world->screen().height = 500;
    Frames(1);
  }
  WaypointObject& waypoint() {
    WaypointObject* first = world->FindObjectsOfType<WaypointObject>().front();
    return *first;
  }
  engine::UiImage& pointer() { return *waypoint().uiImage.get(); }
  const engine::Camera& camera() { return *engine::Camera::main(*world); }
};

TEST(WaypointObject, ScreenEdgesAndTheInsetBorder) {
  Pointers m;
  WaypointObject& w = m.waypoint();
  ASSERT_EQ(w.screenSizeX(), 1000);
  ASSERT_EQ(w.screenSizeY(), 500);
  EXPECT_EQ(w.ScreenMidPoint(), (engine::Vector2{500, 250}));
  EXPECT_TRUE(w.IsPointerInScreen({999, 250, 5}));
  EXPECT_FALSE(w.IsPointerInScreen({1000, 250, 5})) << "x = W is out of view";
  EXPECT_FALSE(w.IsPointerInScreen({0, 250, 5}));
  EXPECT_FALSE(w.IsPointerInScreen({500, 500, 5}));
  EXPECT_FALSE(w.IsPointerInScreen({500, 250, -5})) << "behind the camera";

  w.offset_local = {0.05f, 0.1f};
  EXPECT_EQ(w.ClampToOffsetBounds({-300, 900}), (engine::Vector2{50, 450}));
  EXPECT_EQ(w.ClampToOffsetBounds({2000, -10}), (engine::Vector2{950, 50}));
  EXPECT_EQ(w.ClampToOffsetBounds({123.7f, 200.9f}), (engine::Vector2{123, 200}));
  w.moveInCircle = true;
  w.circleSizeNormalized = 0.5f;
  const engine::Vector2 up = w.PositionPointerObjectOffScreen(3.14159265f / 2);
  EXPECT_NEAR(up.x, 0, 1e-3);
  EXPECT_NEAR(up.y, 125, 1e-3);
}

// Behind the camera and to its left: the mirrored projection is turned back, so the pointer
// goes to the left border and points left.
TEST(WaypointObject, AnObjectBehindAndToTheLeftIsPointedAtFromTheLeftBorder) {
  Pointers m;
  WaypointObject& w = m.waypoint();
  w.moveInCircle = false;
  w.offset_local = {0.05f, 0.1f};
  const engine::Transform& eye = m.camera().transform();
  w.transform().SetPosition(eye.position() - eye.forward() * 20 - eye.right() * 30);
  m.Frames(1);
  ASSERT_FALSE(w.isPointerInScreen);
  const engine::Rect r = m.pointer().rectTransform()->screenRect();
  EXPECT_NEAR(r.x + r.width / 2, 50, 1);
  EXPECT_NEAR(Turn(m.pointer().transform()), 180, 20);
  EXPECT_EQ(m.pointer().sprite().get(), w.outScreenSprite.get());

  // In front and in view: the pointer sits on the object, upright, with its in-view picture.
  w.transform().SetPosition(eye.position() + eye.forward() * 40);
  m.Frames(1);
  EXPECT_TRUE(w.isPointerInScreen);
  const engine::Rect in = m.pointer().rectTransform()->screenRect();
  EXPECT_NEAR(in.x + in.width / 2, 500, 2);
  EXPECT_NEAR(in.y + in.height / 2, 250, 2);
  EXPECT_NEAR(Turn(m.pointer().transform()), 0, 1e-3);
  EXPECT_EQ(m.pointer().sprite().get(), w.inScreenSprite.get());
}

// Off screen only the arrow turns: the point's letter over it stays upright; in view the pin
// carries its own letter and the separate one is gone.
TEST(WaypointObject, TheLetterOfAnOffScreenPointerStaysUpright) {
  Pointers m;
  WaypointObject& w = m.waypoint();
  const engine::Transform* found = m.pointer().transform().Find("Letter");
  ASSERT_NE(found, nullptr);
  const engine::GameObject& letter = found->gameObject();
  EXPECT_EQ(letter.GetComponent<engine::UiImage>()->sprite().get(), w.letterSprite.get());
  const engine::Transform& eye = m.camera().transform();
  for (const engine::Vector3& side : {-eye.right(), eye.up(), -eye.up()}) {
    w.transform().SetPosition(eye.position() + side * 30 + eye.forward() * 0.5f);
    m.Frames(1);
    ASSERT_FALSE(w.isPointerInScreen);
    EXPECT_TRUE(letter.activeSelf());
    EXPECT_GT(std::abs(Turn(m.pointer().transform())), 45) << "the arrow turns";
    const float upright = letter.transform().eulerAngles().z;  // in the world
    EXPECT_NEAR(std::min(upright, 360 - upright), 0, 0.5f)
        << "pointer turned " << Turn(m.pointer().transform());
  }
  // Beyond the pointers' reach the letter goes with its pointer.
  w.transform().SetPosition(eye.position() - eye.right() * 200);
  m.Frames(1);
  ASSERT_FALSE(m.pointer().enabled());
  EXPECT_FALSE(letter.activeSelf());

  w.transform().SetPosition(eye.position() + eye.forward() * 40);
  m.Frames(1);
  ASSERT_TRUE(w.isPointerInScreen);
  EXPECT_FALSE(letter.activeSelf());
}

TEST(ScreenWaypointsController, HidesPointersBeyondReachAndWaitsForAPlayer) {
  Pointers m;
  WaypointObject& w = m.waypoint();
  const engine::Vector3 at = m.player().position();
  // Exactly 150 as the floats count it.
  float z = at.z + 150;
  while (engine::Vector3::Distance(at, {at.x, at.y, z}) > 150)
    z = std::nextafter(z, -std::numeric_limits<float>::infinity());
  w.transform().SetPosition({at.x, at.y, z});
  m.Frames(1);
  EXPECT_TRUE(m.pointer().enabled()) << "150 units";
  w.transform().SetPosition({at.x, at.y, at.z + 150.5f});
  m.Frames(1);
  EXPECT_FALSE(m.pointer().enabled()) << "150.5 units";

  auto& controller = m.Get<ScreenWaypointsController>("Waypoints");
  const engine::Camera* camera = controller.playerCamera.get();
  ASSERT_NE(camera, nullptr);
  m.match().Player.Reset();
  w.transform().SetPosition(at);
  m.Frames(1);
  EXPECT_FALSE(m.pointer().enabled()) << "no player: nothing changes";
  EXPECT_EQ(controller.playerCamera.get(), camera);
}

}  // namespace
