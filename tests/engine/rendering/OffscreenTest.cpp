// Real GL through SDL's offscreen driver (EGL pbuffer on llvmpipe). If GL cannot start here the
// tests fail with the reason: a silent skip would hide a broken renderer.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>

#include "engine/core/LoadError.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Light.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Mesh.h"
#include "engine/rendering/MeshFilter.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/rendering/RenderTexture.h"
#include "engine/rendering/Renderer.h"
#include "engine/rendering/RenderingModule.h"
#include "engine/rendering/Shader.h"
#include "engine/rendering/SpriteRenderer.h"
#include "engine/scene/World.h"
#include "engine/terrain/TerrainModule.h"
#include "engine/ui/UiModule.h"
#include "support/TempDir.h"
#include "support/VideoDriverChoice.h"

using namespace engine;

namespace {

// A world over the game's real assets (shaders, the showcase) with its own data folder.
struct OffscreenWorld {
  // Declared before the world, so it is destroyed after it: members go in reverse order, and the
  // world's data folder must outlive the world.
  TempDir data;
  std::unique_ptr<World> world;
  // Not owned: it is the address of what InstallRendering returned for this world.
  Renderer* renderer = nullptr;

  OffscreenWorld(int width, int height, std::filesystem::path assets = FLAGFALL_ASSETS_DIR,
                 bool gles = false) {
    World::Options options;
    options.assetsDir = std::move(assets);
    options.dataDir = data.path();
    // A fixed seed starts the world's random numbers at the same point in each run, which the
    // comparison with a stored picture needs.
    options.seed = 7;
    options.consoleLog = false;
    world = std::make_unique<World>(options);
    RenderingOptions rendering;
    rendering.backend = RenderBackend::Offscreen;
    rendering.width = width;
    rendering.height = height;
    rendering.gles = gles;
    renderer = &InstallRendering(*world, rendering);
    InstallTerrain(*world);
    InstallUi(*world);
  }

  // Advances the world by one frame of 1/60 s and returns what it drew. The request has to come
  // before Frame, because the picture is taken while that frame is drawn. If none was taken an
  // empty Image comes back, which the width assertions in the tests catch before any pixel is
  // read.
  Image Shot() {
    renderer->RequestScreenshot();
    world->Frame(1.0f / 60);
    auto shot = renderer->TakeScreenshot();
    return shot ? std::move(*shot) : Image{};
  }
};

// Reads four bytes at (y * width + x) * 4: in a picture 64 wide, pixel (2, 1) starts at byte (64 +
// 2) * 4 = 264. There is no bounds check, so x and y must lie inside the picture.
Color32 Pixel(const Image& image, int x, int y) {
  const auto* p = &image.rgba()[(std::size_t(y) * image.width() + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

// Compares red, green and blue separately and ignores alpha. With the default tolerance 247 still
// counts as 255, and 246 does not.
bool Near(Color32 a, Color32 b, int tolerance = 8) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
         std::abs(a.b - b.b) <= tolerance;
}

// Gives "(255, 0, 0)" for pure red, for failure messages; alpha is left out here as it is in Near.
std::string Describe(Color32 c) {
  std::string text = std::to_string(c.r);
  text.insert(0, 1, '(');
  text += ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
  return text;
}

// An unlit cube of one colour on a layer, `distance` metres in front of the origin.
GameObject& Cube(World& world, const char* name, Color color, int layer, float distance,
                 float size) {
  // Built on the first call and kept until the program ends, so cubes in worlds made later use the
  // same mesh object.
  static const auto mesh = std::make_shared<Mesh>(Mesh::CreatePrimitive(PrimitiveType::Cube));
  GameObject& object = world.CreateGameObject(name);
  object.SetLayer(layer);
  object.transform().SetPosition({0, 0, distance});
  object.transform().SetLocalScale({size, size, size});
  object.AddComponent<MeshFilter>().SetMesh(mesh);
  // Each cube gets a material of its own, so colouring one leaves the others as they were.
  auto material = std::make_shared<Material>(world.assets().Load<Shader>("shaders/unlit.shader"));
  material->SetColor(color);
  object.AddComponent<MeshRenderer>().SetSharedMaterial(material);
  return object;
}

// A camera clearing to blue under a canvas with one red panel from the left edge to `right`
// (a fraction of the width), of the given opacity.
std::filesystem::path PanelScene(const TempDir& files, float right, float alpha) {
  // The scene lives in the caller's folder, so the returned path is good only as long as that
  // TempDir exists.
  const auto scene = files.path() / "ui.scene.json";
  // The stream is a temporary: it closes at the end of this statement, so the text is fully on
  // disk before the path is returned. With anchors from 0 to `right` and a size delta of zero, the
  // panel covers exactly that fraction of the canvas.
  std::ofstream(scene) << R"({"name": "Ui", "objects": [
    {"name": "Camera", "components": [{"type": "Camera", "clearFlags": 2,
                                       "backgroundColor": [0, 0, 1, 1]}]},
    {"name": "Canvas", "components": [{"type": "RectTransform"},
                                      {"type": "Canvas", "_scaleWithScreenSize": false}],
     "children": [
       {"name": "Panel", "components": [
          {"type": "RectTransform", "_anchorMin": [0, 0], "_anchorMax": [)"
                       << right << R"(, 1], "_sizeDelta": [0, 0]},
          {"type": "UiImage", "_color": [1, 0, 0, )"
                       << alpha << "]}]}]}]}";
  return scene;
}

}  // namespace

TEST(Offscreen, CullingMaskAndCameraStacking) {
  OffscreenWorld w(64, 64);
  World& world = *w.world;
  constexpr int kWeapon = 17;
  Cube(world, "World", Color::red(), 0, 10, 6);
  // Seen from the origin the big cube's front face is 7 m away and 3 m from centre to edge, the
  // gun's 2.8 m away and 0.2 m. That is 3/7 against 1/14, so the gun looks a sixth as wide and
  // leaves red showing around it.
  Cube(world, "Gun", Color::green(), kWeapon, 3, 0.4f);

  GameObject& mainObject = world.CreateGameObject("Main");
  auto& main = mainObject.AddComponent<Camera>();
  main.clearFlags = CameraClearFlags::SolidColor;
  main.backgroundColor = Color::blue();
  // Every layer bit but the 17th shift is set, so the red cube on layer 0 stays visible and the
  // gun does not.
  main.cullingMask = ~(1 << kWeapon);

  const Color32 red{255, 0, 0}, green{0, 255, 0}, blue{0, 0, 255};
  Image shot = w.Shot();
  ASSERT_EQ(shot.width(), 64);
  EXPECT_TRUE(Near(Pixel(shot, 32, 32), red))
      << "the main camera leaves the gun out " << Describe(Pixel(shot, 32, 32));
  // Near the corner the view passes outside the red cube, so the background shows.
  EXPECT_TRUE(Near(Pixel(shot, 2, 2), blue)) << Describe(Pixel(shot, 2, 2));

  // The weapon camera draws over it, clearing only depth, and sees only its layer.
  GameObject& overlayObject = world.CreateGameObject("WeaponCamera");
  auto& overlay = overlayObject.AddComponent<Camera>();
  overlay.clearFlags = CameraClearFlags::Depth;
  overlay.cullingMask = 1 << kWeapon;
  // Cameras are drawn in order of depth; 1 puts this one after the main camera, which keeps its
  // default.
  overlay.depth = 1;
  shot = w.Shot();
  EXPECT_TRUE(Near(Pixel(shot, 32, 32), green)) << Describe(Pixel(shot, 32, 32));
  EXPECT_TRUE(Near(Pixel(shot, 20, 32), red))
      << "the world shows around the gun " << Describe(Pixel(shot, 20, 32));
  EXPECT_TRUE(Near(Pixel(shot, 2, 2), blue));

  // The weapon stays in front even when the world is nearer than it, as depth was cleared.
  world.Find("World")->transform().SetPosition({0, 0, 3.5f});
  // At 3.5 m the red cube reaches from 0.5 to 6.5 m and swallows the gun, whose front is at 2.8 m.
  // Had the main camera's depth values been kept, red would win at the centre.
  shot = w.Shot();
  EXPECT_TRUE(Near(Pixel(shot, 32, 32), green)) << Describe(Pixel(shot, 32, 32));

  // Masking the world's layer out of the main camera leaves its background.
  main.cullingMask = 0;
  shot = w.Shot();
  // Column 20 was red in the shot before, so blue here shows that the mask of 0 took the cube out.
  EXPECT_TRUE(Near(Pixel(shot, 20, 32), blue)) << Describe(Pixel(shot, 20, 32));

  // An orthographic camera into a render texture (a map from above) sees the red cube.
  auto map = std::make_shared<RenderTexture>(16, 16);
  GameObject& mapObject = world.CreateGameObject("MapCamera");
  // Straight above the cube's centre, since the cube was moved to z = 3.5; the turn of 90 degrees
  // about x points the camera down.
  mapObject.transform().SetPosition({0, 20, 3.5f});
  mapObject.transform().SetEulerAngles({90, 0, 0});
  auto& mapCamera = mapObject.AddComponent<Camera>();
  mapCamera.orthographic = true;
  // Half the height of the view: the 16 pixels cover 8 m, half a metre each. The 6 m cube
  // therefore fills the middle 12 pixels and leaves a border of 2, which is why the corner pixel
  // is black.
  mapCamera.orthographicSize = 4;
  mapCamera.clearFlags = CameraClearFlags::SolidColor;
  mapCamera.backgroundColor = Color::black();
  // From here this camera draws into the texture and not the window, so the result is read with
  // ReadPixels after a plain frame, not through a screenshot.
  mapCamera.SetTargetTexture(map);
  world.Frame(1.0f / 60);
  const Image picture = w.renderer->ReadPixels(*map);
  ASSERT_EQ(picture.width(), 16);
  EXPECT_TRUE(Near(Pixel(picture, 8, 8), red)) << Describe(Pixel(picture, 8, 8));
  EXPECT_TRUE(Near(Pixel(picture, 0, 0), Color32{0, 0, 0}));
}

// What a camera draws is marked seen, with the objects above it: animators of rigs off screen
// read it to pose them less often.
TEST(Offscreen, WhatACameraDrawsIsMarkedSeenUpItsHierarchy) {
  OffscreenWorld w(32, 32);
  World& world = *w.world;
  GameObject& ahead = world.CreateGameObject("Ahead");
  GameObject& behind = world.CreateGameObject("Behind");
  // The parents stand at the origin and are empty, so they can only be marked through their
  // children.
  Cube(world, "InView", Color::red(), 0, 10, 1).transform().SetParent(&ahead.transform());
  Cube(world, "BehindTheCamera", Color::red(), 0, -10, 1)
      .transform()
      .SetParent(&behind.transform());
  // Left at the origin with its default direction, it looks along +z: the cube at 10 is in view
  // and the one at -10 is not.
  world.CreateGameObject("Main").AddComponent<Camera>();
  world.Frame(1.0f / 60);
  // Read after the frame, because the mark holds the count of the frame that was just drawn.
  const std::int64_t frame = world.time().frameCount;
  EXPECT_EQ(world.Find("Ahead/InView")->lastSeenFrame(), frame);
  EXPECT_EQ(ahead.lastSeenFrame(), frame);
  // -1 means that no camera has drawn the object yet.
  EXPECT_EQ(world.Find("Behind/BehindTheCamera")->lastSeenFrame(), -1);
  EXPECT_EQ(behind.lastSeenFrame(), -1);
}

TEST(Offscreen, BrokenShaderNamesTheFileAndTheLog) {
  TempDir assets;
  std::filesystem::create_directories(assets.path() / "shaders");
  std::ofstream(assets.path() / "shaders/broken.shader")
      << R"({"vertex": "broken.vert", "fragment": "broken.frag"})";
  // The vertex stage is a copy of the real one, so the fragment stage is the only thing that can
  // fail.
  std::ifstream vertex(std::filesystem::path(FLAGFALL_ASSETS_DIR) / "shaders/unlit.vert");
  std::ofstream(assets.path() / "shaders/broken.vert") << vertex.rdbuf();
  // The undeclared name stands on the third line of this text, after the output and the opening of
  // main; the check on the log below depends on that.
  std::ofstream(assets.path() / "shaders/broken.frag")
      << "out vec4 o_Color;\nvoid main() {\n  o_Color = vec4(undeclared, 1.0);\n}\n";
  OffscreenWorld w(16, 16, assets.path());
  try {
    w.world->assets().Load<Shader>("shaders/broken.shader");
    FAIL() << "a broken shader loaded";
  } catch (const LoadError& e) {
    const std::string message = e.what();
    EXPECT_NE(message.find("broken.frag"), std::string::npos) << message;
    EXPECT_NE(message.find("undeclared"), std::string::npos) << "the compiler's log: " << message;
    // Mesa writes "source:line(column)": the error is on the file's own line 3.
    EXPECT_NE(message.find("0:3("), std::string::npos)
        << "line numbers match the file: " << message;
  }
}

namespace {

// The showcase scene a second into its run, against the picture stored from desktop GL.
void ExpectTheShowcaseMatchesTheStoredPicture(bool gles) {
  // Must equal the size of the stored picture, which is asserted before the bytes are compared.
  constexpr int kWidth = 320, kHeight = 180;
  OffscreenWorld w(kWidth, kHeight, FLAGFALL_ASSETS_DIR, gles);
  if (gles) {
    // Makes sure an ES context was really created; a desktop context here would match the picture
    // and prove nothing.
    ASSERT_NE(w.renderer->description().find("OpenGL ES"), std::string::npos)
        << w.renderer->description();
  }
  w.world->LoadSceneNow("scenes/showcase.scene.json");
  // 59 frames here and the one inside Shot make 60, a full second at 1/60 s each.
  for (int i = 0; i < 59; ++i)
    w.world->Frame(1.0f / 60);
  const Image shot = w.Shot();
  ASSERT_EQ(shot.width(), kWidth);
  ASSERT_EQ(shot.height(), kHeight);

  const auto golden = std::filesystem::path(FLAGFALL_GOLDEN_DIR) / "showcase_320x180.png";
  // With the variable set, the desktop run replaces the stored picture first and then compares
  // with what it has just written. The ES run does not write it, so desktop GL stays the reference
  // for both.
  if (!gles && std::getenv("FLAGFALL_UPDATE_GOLDEN")) shot.SavePng(golden);
  const Image expected = Image::LoadRgba(golden);
  ASSERT_EQ(expected.width(), kWidth);
  ASSERT_EQ(expected.height(), kHeight);
  // Software rasterisers round differently from run to run and version to version; a mean
  // difference per channel this small still catches a missing object, light or sky.
  double total = 0;
  // Alpha counts as a channel too. At 320 x 180 there are 230,400 bytes, so a mean below 2.0
  // allows a total difference of less than 460,800.
  for (std::size_t i = 0; i < shot.rgba().size(); ++i)
    total += std::abs(int(shot.rgba()[i]) - int(expected.rgba()[i]));
  const double mean = total / double(shot.rgba().size());
  // Saved only on failure, so that the two pictures can be looked at side by side.
  if (mean >= 2.0) shot.SavePng(std::filesystem::temp_directory_path() / "showcase_actual.png");
  EXPECT_LT(mean, 2.0) << "mean absolute difference per channel; this run's picture is in "
                       << std::filesystem::temp_directory_path() / "showcase_actual.png";
}

}  // namespace

TEST(Offscreen, ShowcaseMatchesTheStoredPicture) {
  ExpectTheShowcaseMatchesTheStoredPicture(false);
}

// The phone's API draws what desktop GL draws, from the same shader sources.
TEST(Offscreen, OnGlesTheShowcaseMatchesTheDesktopPicture) {
  ExpectTheShowcaseMatchesTheStoredPicture(true);
}

TEST(Offscreen, InstancedDrawsPaintTheSamePictureAsSingleOnes) {
  OffscreenWorld w(320, 180);
  World& world = *w.world;
  world.CreateGameObject("Sun").transform().SetEulerAngles({50, -30, 0});
  world.Find("Sun")->AddComponent<Light>();
  auto& camera = world.CreateGameObject("Camera").AddComponent<Camera>();
  camera.transform().SetPosition({0, 6, -14});
  camera.transform().SetEulerAngles({20, 0, 0});
  // Two meshes in three materials, turned every way: runs of one mesh and one material
  // become single instanced draws.
  const auto lit = world.assets().Load<Shader>("shaders/lit.shader");
  const std::shared_ptr<const Mesh> meshes[] = {
      std::make_shared<Mesh>(Mesh::CreatePrimitive(PrimitiveType::Cube)),
      std::make_shared<Mesh>(Mesh::CreatePrimitive(PrimitiveType::Sphere))};
  std::vector<std::shared_ptr<Material>> materials;
  // Two meshes in three materials give six combinations, the fewest instanced draws these objects
  // can be grouped into.
  for (int i = 0; i < 3; ++i) {
    materials.push_back(std::make_shared<Material>(lit));
    materials.back()->SetColor({0.3f * float(i), 0.8f, 1 - 0.3f * float(i), 1});
  }
  for (int i = 0; i < 60; ++i) {
    GameObject& o = world.CreateGameObject("Thing");
    // Ten columns from x = -9 to 9 and six rows from z = 0 to 10, two metres apart.
    o.transform().SetPosition({float(i % 10) * 2 - 9, 0, float(i / 10) * 2});
    // The angles wrap at 360: thing 10 gets 370 % 360 = 10 about x and 530 % 360 = 170 about y.
    o.transform().SetEulerAngles({float(i * 37 % 360), float(i * 53 % 360), 0});
    // The mesh alternates with each object while the material changes every seven, so no two
    // neighbours in creation order share a mesh. The renderer has to group them itself to get
    // instanced draws.
    o.AddComponent<MeshFilter>().SetMesh(meshes[i % 2]);
    o.AddComponent<MeshRenderer>().SetSharedMaterial(materials[std::size_t(i / 7 % 3)]);
  }
  const Image instanced = w.Shot();
  // Copied now, because the next shot replaces the figures.
  const int instancedDraws = w.renderer->stats().drawCalls;
  // Nothing in the scene moves, so the second shot shows the same view and differs only in how it
  // was drawn.
  w.renderer->SetInstancing(false);
  const Image single = w.Shot();
  // At least one draw for each of the 60 things and something besides, against fewer than 12 with
  // instancing.
  EXPECT_GT(w.renderer->stats().drawCalls, 60);
  EXPECT_LT(instancedDraws, 12);
  ASSERT_EQ(single.rgba().size(), instanced.rgba().size());
  double total = 0;
  int worst = 0;
  for (std::size_t i = 0; i < single.rgba().size(); ++i) {
    const int d = std::abs(int(single.rgba()[i]) - int(instanced.rgba()[i]));
    total += d;
    worst = std::max(worst, d);
  }
  // The mean catches a small shift over the whole picture, the largest difference a single
  // misplaced object that the mean would hide.
  EXPECT_LT(total / double(single.rgba().size()), 0.05) << "mean difference per channel";
  EXPECT_LE(worst, 8);
}

// A camera that clears the whole screen hides what earlier ones drew there: they are skipped.
TEST(Offscreen, ACameraPaintedOverIsNotDrawn) {
  OffscreenWorld w(32, 32);
  World& world = *w.world;
  Cube(world, "World", Color::red(), 0, 10, 6);
  auto& below = world.CreateGameObject("Below").AddComponent<Camera>();
  below.clearFlags = CameraClearFlags::SolidColor;
  const Color32 red{255, 0, 0}, green{0, 255, 0};
  // Shows that the cube is visible before the cover is added, so the green afterwards comes from
  // the second camera.
  EXPECT_TRUE(Near(Pixel(w.Shot(), 16, 16), red));
  auto& over = world.CreateGameObject("Over").AddComponent<Camera>();
  over.clearFlags = CameraClearFlags::SolidColor;
  over.backgroundColor = Color::green();
  // It sees no layer at all, so it contributes only its background and any triangle counted would
  // belong to the camera below.
  over.cullingMask = 0;
  over.depth = 5;
  EXPECT_TRUE(Near(Pixel(w.Shot(), 16, 16), green));
  EXPECT_EQ(w.renderer->stats().cameras, 1);
  EXPECT_EQ(w.renderer->stats().triangles, 0) << "the cube was not drawn under the cover";
  // One that covers only part of the screen hides nothing.
  over.rect = {0.5f, 0, 0.5f, 1};
  // The second camera now starts at half the width, column 16 of 32: column 12 belongs to the
  // first camera and column 24 to the second.
  const Image shot = w.Shot();
  EXPECT_EQ(w.renderer->stats().cameras, 2);
  EXPECT_TRUE(Near(Pixel(shot, 12, 16), red));
  EXPECT_TRUE(Near(Pixel(shot, 24, 16), green));
}

TEST(Offscreen, InterfaceIsBlendedOverTheCameras) {
  TempDir files;
  const auto scene = PanelScene(files, 0.5f, 0.5f);
  OffscreenWorld w(32, 32);
  // A full path, because the scene lies in a temporary folder and not under the assets.
  w.world->LoadSceneNow(scene.string());
  const Image shot = w.Shot();
  ASSERT_EQ(shot.width(), 32);
  // Half of 255 is 127.5, so both red and blue come to about 128. The mix is made on the stored
  // values; mixing in linear light would give about 188.
  EXPECT_TRUE(Near(Pixel(shot, 4, 16), Color32{128, 0, 128}, 3))
      << "half-transparent red over blue " << Describe(Pixel(shot, 4, 16));
  EXPECT_TRUE(Near(Pixel(shot, 28, 16), Color32{0, 0, 255})) << Describe(Pixel(shot, 28, 16));
}

// An opaque interface panel over the whole screen (an advertisement) hides the cameras: the
// world behind it is not drawn at all, and the picture is the panel's.
TEST(Offscreen, AnOpaquePanelOverTheWholeScreenHidesTheCameras) {
  struct Case {
    const char* what;
    float right, alpha;
    int cameras;
    Color32 centre;
  } cases[] = {
      {"opaque, the whole screen", 1, 1, 0, {255, 0, 0}},
      {"half transparent", 1, 0.5f, 1, {128, 0, 128}},
      {"the left half only", 0.5f, 1, 1, {0, 0, 255}},
  };
  for (const Case& c : cases) {
    TempDir files;
    const auto scene = PanelScene(files, c.right, c.alpha);
    // A new world for each case, so no panel or camera from the case before takes part.
    OffscreenWorld w(32, 32);
    w.world->LoadSceneNow(scene.string());
    const Image shot = w.Shot();
    ASSERT_EQ(shot.width(), 32) << c.what;
    EXPECT_EQ(w.renderer->stats().cameras, c.cameras) << c.what;
    EXPECT_TRUE(Near(Pixel(shot, 20, 16), c.centre, 3))
        << c.what << " " << Describe(Pixel(shot, 20, 16));
  }
}

TEST(Offscreen, RenderScaleAndHdrStillFillTheWindow) {
  struct Case {
    float renderScale;
    bool hdr;
    int red;  // full red after the tone curve
  };
  // ACES maps 1.0 to about 0.80.
  const Case cases[] = {{1, false, 255}, {0.5f, false, 255}, {1, true, 205}, {0.5f, true, 205}};
  // One renderer goes through all the cases, so switching quality between frames is tested as
  // well.
  OffscreenWorld w(64, 64);
  Cube(*w.world, "World", Color::red(), 0, 10, 6);
  auto& camera = w.world->CreateGameObject("Camera").AddComponent<Camera>();
  camera.clearFlags = CameraClearFlags::SolidColor;
  camera.backgroundColor = Color::black();
  for (const Case& c : cases) {
    QualitySettings quality;
    quality.renderScale = c.renderScale;
    quality.hdr = c.hdr;
    // Takes effect in the next frame, the one Shot draws. At a scale of 0.5 the scene is drawn
    // smaller and stretched to the window, so the black corner must still be in place.
    w.renderer->SetQuality(quality);
    const Image shot = w.Shot();
    ASSERT_EQ(shot.width(), 64) << "the screenshot has the window's size at any render scale";
    const Color32 centre = Pixel(shot, 32, 32);
    EXPECT_NEAR(centre.r, c.red, 6) << c.renderScale << (c.hdr ? " hdr " : " ") << Describe(centre);
    EXPECT_TRUE(Near(Pixel(shot, 2, 2), Color32{0, 0, 0}));
  }
}

TEST(Renderer, AWindowThatCannotOpenSaysWhy) {
  const struct {
    const char* driver;
    const char* says;
  } cases[] = {
      // SDL's dummy video driver has no GL at all, like a machine without a usable driver.
      {"dummy", "OpenGL"},
      // With no display SDL falls back to its offscreen driver: a window there would draw into
      // nothing, invisibly and as fast as the machine goes.
      {"offscreen", "no display"},
  };
  for (const auto& c : cases) {
    // Has to be in place before InstallRendering, which is where the window is opened. Being
    // declared first it is also destroyed last, after the world.
    const VideoDriverChoice driver(c.driver);
    TempDir data;
    World::Options options;
    options.assetsDir = FLAGFALL_ASSETS_DIR;
    options.dataDir = data.path();
    options.consoleLog = false;
    World world(options);
    RenderingOptions rendering;
    rendering.backend = RenderBackend::Window;
    try {
      InstallRendering(world, rendering);
      // Not fatal, so the other driver is still tried after a failure.
      ADD_FAILURE() << "a window opened with the " << c.driver << " driver";
    } catch (const std::runtime_error& e) {
      const std::string message = e.what();
      // Two things are asked of each message: that it speaks of the window, and that it gives the
      // reason for this driver.
      EXPECT_NE(message.find("window"), std::string::npos) << message;
      EXPECT_NE(message.find(c.says), std::string::npos) << message;
    }
  }
}

TEST(Offscreen, GlobalShaderValuesUnlessAMaterialSetsItsOwn) {
  TempDir assets;
  std::filesystem::create_directories(assets.path() / "shaders");
  std::ofstream(assets.path() / "shaders/dim.shader")
      << R"({"vertex": "dim.vert", "fragment": "dim.frag"})";
  std::ifstream vertex(std::filesystem::path(FLAGFALL_ASSETS_DIR) / "shaders/unlit.vert");
  std::ofstream(assets.path() / "shaders/dim.vert") << vertex.rdbuf();
  // _Brightness scales the colour directly, so a pixel's red tells which value reached the shader.
  std::ofstream(assets.path() / "shaders/dim.frag")
      << "uniform vec4 _MainColor;\nuniform float _Brightness;\nout vec4 o_Color;\n"
         "void main() { o_Color = vec4(_MainColor.rgb * _Brightness, 1.0); }\n";
  OffscreenWorld w(64, 32, assets.path());
  World& world = *w.world;
  const auto dim = world.assets().Load<Shader>("shaders/dim.shader");
  const auto mesh = std::make_shared<Mesh>(Mesh::CreatePrimitive(PrimitiveType::Cube));
  auto cube = [&](float x, std::shared_ptr<Material> material) {
    GameObject& o = world.CreateGameObject("Cube");
    o.transform().SetPosition({x, 0, 5});
    // 2.5 m wide and centred 1.5 m either side, the cubes leave a gap of half a metre between
    // them; each covers the middle of its half of the picture.
    o.transform().SetLocalScale({2.5f, 4, 1});
    o.AddComponent<MeshFilter>().SetMesh(mesh);
    o.AddComponent<MeshRenderer>().SetSharedMaterial(std::move(material));
  };
  auto plain = std::make_shared<Material>(dim);
  auto own = std::make_shared<Material>(dim);
  // The only difference between the two materials. Neither sets _MainColor, so the expected values
  // rest on a default colour with full red.
  own->SetFloat("_Brightness", 1);
  cube(-1.5f, plain);
  cube(1.5f, own);
  auto& camera = world.CreateGameObject("Camera").AddComponent<Camera>();
  camera.clearFlags = CameraClearFlags::SolidColor;
  camera.backgroundColor = Color::black();

  // Set after both materials were made: the global is looked up when drawing, not copied when a
  // material is created. 0.5 * 255 gives the 128 expected on the left.
  Shader::SetGlobalFloat(world, "_Brightness", 0.5f);
  const Image shot = w.Shot();
  const Color32 left = Pixel(shot, 16, 16), right = Pixel(shot, 48, 16);
  EXPECT_NEAR(left.r, 128, 2) << "the global " << Describe(left);
  EXPECT_NEAR(right.r, 255, 2) << "the material's own value " << Describe(right);
}

TEST(Offscreen, BillboardsFaceTheCameraAndFlatSpritesDoNot) {
  struct Case {
    const char* name;
    bool billboard;
    float yaw;
    bool seen;
  };
  const Case cases[] = {
      {"flat, facing the camera", false, 0, true},
      {"flat, edge on", false, 90, false},
      {"billboard, turned away", true, 90, true},
  };
  OffscreenWorld w(32, 32);
  auto& camera = w.world->CreateGameObject("Camera").AddComponent<Camera>();
  camera.clearFlags = CameraClearFlags::SolidColor;
  camera.backgroundColor = Color::black();
  for (const Case& c : cases) {
    GameObject& object = w.world->CreateGameObject(c.name);
    object.transform().SetPosition({0, 0, 5});
    // At 90 degrees a flat sprite shows the camera only its edge, which has no width, so the
    // centre stays black.
    object.transform().SetEulerAngles({0, c.yaw, 0});
    auto& sprite = object.AddComponent<SpriteRenderer>();
    sprite.color = Color::green();
    sprite.size = {3, 3};
    sprite.billboard = c.billboard;
    const Image shot = w.Shot();
    // Comparing with `seen` checks both ways: a sprite that should be hidden fails the test if it
    // is drawn.
    EXPECT_EQ(Near(Pixel(shot, 16, 16), Color32{0, 255, 0}), c.seen)
        << c.name << " " << Describe(Pixel(shot, 16, 16));
    // The sprites all stand in the same place, so one left behind would paint the centre green for
    // the next case.
    w.world->DestroyImmediate(object);
  }
}
