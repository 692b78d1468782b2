/*
 * Runs the real game on its maps and checks how a match moves between its states and what follows
 * from that: scene loading, deploying and dying, winning and losing, the cursor, the pause on
 * focus loss, the graphics settings and a character spawning tool. A test builds a Game, usually
 * loads a map, acts through the map's MatchManager, the bootstrap or a raised event, and then
 * reads the result from the match data, the world or the renderer. Battle() swaps in control
 * points with chosen owners. The deploying tests choose a control point before OnDeploy(), and
 * where play is needed they change the state to Game themselves afterwards.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "Source/Scripts/Game/Characters/Player/DeadMan.h"
#include "Source/Scripts/Game/Characters/Player/Player.h"
#include "Source/Scripts/Game/Control Points/ControlPoint.h"
#include "Source/Scripts/Game/Control Points/Flagstock.h"
#include "Source/Scripts/Game/MatchManager.h"
#include "Source/Scripts/Map/SpawnCharacters.h"
#include "Source/Scripts/Systems/CursorStateSystem.h"
#include "Source/Scripts/Systems/SceneLoaderSystem.h"
#include "engine/audio/AudioListener.h"
#include "engine/input/InputSystem.h"
#include "engine/rendering/Renderer.h"
#include "engine/rendering/TerrainRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/terrain/Terrain.h"
#include "framework/Bootstrap.h"
#include "framework/GameData.h"
#include "framework/PlayerData.h"
#include "support/MapGame.h"

namespace {

using Velmor::GameStateID;

// The real game on a map, with control points made to order.
struct Game : MapGame {
  using MapGame::MapGame;

  // The map's own manager, and five control points of the given owners with two spawn spots
  // each under one root (the map zones carry no game components of their own yet).
  MatchManager& Battle(const std::string& owners = "BBRRW") {
    engine::World& w = *world;
    // The zones of an earlier call hang under this root and go with it at once, so Battle() can be
    // called again and again in one game. On the first call the ref is empty and nothing is
    // destroyed.
    if (engine::GameObject* old = points.get()) w.DestroyImmediate(*old);
    Velmor::MatchData& m = match();
    // Emptied so that the counts come from `owners` alone. Nothing here fills the lists again: the
    // new points have entered them by the time Battle() returns, and with "BBRRW" the blue list
    // holds two.
    m.BlueControlPoints.clear();
    m.RedControlPoints.clear();
    m.WhiteControlPoints.clear();
    engine::GameObject& root = w.CreateGameObject("TestPoints");
    points = root;
    for (std::size_t i = 0; i < owners.size(); ++i) {
      engine::GameObject& zone = w.CreateGameObject("Point" + std::to_string(i), &root.transform());
      // The zones stand 40 apart along x, so the fourth letter's zone is at x = 120.
      zone.transform().SetPosition({40.0f * static_cast<float>(i), 5, 0});
      Flagstock& flagstock =
          w.CreateGameObject("Pole", &zone.transform()).AddComponent<Flagstock>();
      // B is blue, R is red and every other letter is white, so "BBRRW" makes two blue points, two
      // red and one white. The owner is set before the ControlPoint component exists and before
      // the frame below runs.
      flagstock.Type = owners[i] == 'B'   ? Flagstock::FlagstockType::Blue
                       : owners[i] == 'R' ? Flagstock::FlagstockType::Red
                                          : Flagstock::FlagstockType::White;
      ControlPoint& point = zone.AddComponent<ControlPoint>();
      point.SetFlagstock(flagstock);
      point.ControlPointId = static_cast<int>(i);
      // The spots lie 3 apart in the zone's own space. Zone 1, at (40, 5, 0), gets them at (40, 5,
      // 2) and (43, 5, 2).
      for (int s = 0; s < 2; ++s) {
        engine::GameObject& spot = w.CreateGameObject("Spot", &zone.transform());
        spot.transform().SetLocalPosition({static_cast<float>(s) * 3, 0, 2});
        point.SpawnPoints.emplace_back(spot.transform());
      }
    }
    // Gives the new components a frame before a test relies on them.
    Frames(1);
    MatchManager* manager = MatchManager::Instance(w);
    // Throwing ends the test with a readable message, where returning a reference through a null
    // pointer would be undefined behaviour.
    if (!manager) throw std::logic_error("the map has no match manager");
    return *manager;
  }

  // The root made by the latest Battle() call, remembered so that the next call can remove it. The
  // world owns the object.
  engine::Ref<engine::GameObject> points;
};

TEST(SceneLoader, MapTwoEntersSpawningOnlyOnceItsSceneHasLoaded) {
  Game game;
  ASSERT_EQ(game.state(), GameStateID::Menu);
  game.bootstrap().GameData()->MapId = 2;
  game.bootstrap().GetSystem<SceneLoaderSystem>().LoadScene();
  EXPECT_EQ(game.state(), GameStateID::Loading);
  int frames = 0;
  // The limit of 600 frames turns a load that never finishes into a failed state check instead of
  // an endless loop.
  while (game.state() == GameStateID::Loading && frames < 600) {
    // During Loading, either the load is still running or the new scene, build index 3 for map 2,
    // is already the active one. A frame with the old scene and no load under way would fail here.
    EXPECT_TRUE(game.world->isLoadingScene() || game.world->activeScene().buildIndex() == 3);
    game.Frames(1);
    ++frames;
  }
  EXPECT_EQ(game.state(), GameStateID::Spawning);
  EXPECT_EQ(game.world->activeScene().buildIndex(), 3);
  EXPECT_GT(frames, 0);
  // The framework root came along.
  EXPECT_EQ(Velmor::Bootstrap::Instance(*game.world), &game.bootstrap());
}

TEST(MatchManager, DeployThenDeathThenRedeploy) {
  Game game;
  game.LoadMap(1);
  ASSERT_EQ(game.state(), GameStateID::Spawning);
  MatchManager& manager = game.Battle();
  Velmor::MatchData& match = game.match();
  ASSERT_EQ(match.BlueControlPoints.size(), 2u);
  // Chooses the second blue point. It is looked up below as BlueControlPoints[1], whose spots the
  // new player has to appear above.
  match.SelectedControlPointId = 1;
  int healthReports = 0;
  // Hooked before the deploy, so that the one health report the deploy makes is counted.
  match.OnPlayerHealthChanged.Add([&](int) { ++healthReports; });

  manager.OnDeploy();
  game.bootstrap().ChangeGameState(GameStateID::Game);
  EXPECT_TRUE(match.MatchStarted);
  EXPECT_TRUE(manager.optimization().subscribed());
  EXPECT_FALSE(game.world->Find("PreviewCamera")->GetComponent<engine::Camera>()->enabled());
  EXPECT_EQ(healthReports, 1);
  Character* first = match.Player.get();
  // An address can come back for the new player: whether the first one is gone is what counts.
  const engine::Ref<Character> firstAlive(first);
  ASSERT_NE(first, nullptr);
  // 1.4 above one of the chosen point's two spots.
  const ControlPoint& chosen = *match.BlueControlPoints[1];
  const engine::Vector3 at = first->transform().position();
  bool onSpot = false;
  // Either spot will do, since the test does not fix which one is picked. With zone 1 the player
  // must be at (40, 6.4, 2) or (43, 6.4, 2).
  for (const auto& spot : chosen.SpawnPoints) {
    const engine::Vector3 expected = spot->position() + engine::Vector3{0, 1.4f, 0};
    onSpot = onSpot || engine::Vector3::Distance(at, expected) < 1e-4f;
  }
  EXPECT_TRUE(onSpot);
  EXPECT_TRUE(first->CompareTag("Player"));
  EXPECT_EQ(manager.GetJeep(true), nullptr);

  // Killed: a fallen body stays, the game goes back to the spawning screen.
  static_cast<Player*>(first)->OnHit(nullptr, 150, engine::Vector3::forward());
  // The state has changed by the time OnHit() returns. The emptied player ref and the body are
  // checked only after the next frame.
  EXPECT_EQ(game.state(), GameStateID::Spawning);
  game.Frames(1);
  EXPECT_EQ(match.Player.get(), nullptr);
  engine::GameObject* body = match.DeadMan.get();
  ASSERT_NE(body, nullptr);
  DeadMan* deadMan = body->GetComponent<DeadMan>();
  ASSERT_NE(deadMan, nullptr);
  ASSERT_NE(deadMan->deathCamera(), nullptr);
  engine::GameObject& camera = deadMan->deathCamera()->gameObject();
  game.Frames(30);
  EXPECT_GT(camera.transform().position().y, body->transform().position().y);
  // The hit came with a null first argument, and the death adds to neither team's score.
  EXPECT_EQ(match.RedTeamKills(), 0);
  EXPECT_EQ(match.BlueTeamKills(), 0);

  // Redeploy: a new player, the body and its camera gone; the match is not started again.
  manager.optimization().Unsubscribe();
  // The settings were unhooked by hand just above, so the last check can tell whether this second
  // deploy hooks them again. Without that step they would still be subscribed from the first
  // deploy and the check would prove nothing.
  manager.OnDeploy();
  game.bootstrap().ChangeGameState(GameStateID::Game);
  game.Frames(1);
  EXPECT_NE(match.Player.get(), nullptr);
  EXPECT_FALSE(firstAlive);
  EXPECT_EQ(match.DeadMan.get(), nullptr);
  // The world is searched as well, because an empty DeadMan ref alone would not reveal a body or
  // camera that had been left standing.
  EXPECT_TRUE(game.world->FindObjectsOfType<DeadMan>(true).empty());
  EXPECT_TRUE(game.world->FindObjectsOfType<DeadManCamera>(true).empty());
  EXPECT_FALSE(manager.optimization().subscribed());  // not hooked a second time
}

// The cursor is hidden and held for aiming from the deploy on, and shown and freed for panels.
TEST(CursorStateSystem, LockHidesAndHoldsTheCursorAndUnlockFreesIt) {
  Game game;
  const engine::InputSystem& input = *game.world->GetSubsystem<engine::InputSystem>();
  auto& cursor = game.bootstrap().GetSystem<CursorStateSystem>();
  // Starts from a known free cursor, so that the lock seen after the deploy cannot be left over
  // from before.
  cursor.Unlock();
  EXPECT_FALSE(input.cursorLocked());
  EXPECT_TRUE(input.cursorVisible());
  game.LoadMap(1);
  MatchManager& manager = game.Battle();
  game.match().SelectedControlPointId = 0;
  // The state is not changed to Game here, so the lock must come from OnDeploy() itself.
  manager.OnDeploy();
  EXPECT_TRUE(input.cursorLocked()) << "the deploy locks it";
  EXPECT_FALSE(input.cursorVisible());
  cursor.Unlock();
  EXPECT_FALSE(input.cursorLocked());
  EXPECT_TRUE(input.cursorVisible());
  cursor.Lock();
  EXPECT_TRUE(input.cursorLocked());
  EXPECT_FALSE(input.cursorVisible());
}

TEST(MatchManager, WinTestActsInGameOnlyAndBlueFirst) {
  // `during` is the state in which the match is evaluated and `expected` the state it must be in
  // afterwards. Where the two are equal, nothing may have been decided.
  struct Case {
    const char* name;
    std::string owners;
    int blueKills, redKills;
    GameStateID during, expected;
  };
  // With a victory score of 5, the kills 3 and 4 decide nothing. "BRRRR" gives red four of the
  // five points, which is not enough, so blue wins on its 5 kills. In the row with 5 kills each,
  // the blue test has to come before the red one.
  const Case cases[] = {
      {"nothing decided", "BBRRW", 3, 4, GameStateID::Game, GameStateID::Game},
      {"blue holds all five", "BBBBB", 0, 0, GameStateID::Game, GameStateID::Win},
      {"red holds all five", "RRRRR", 0, 0, GameStateID::Game, GameStateID::Lose},
      {"blue score", "BRRRR", 5, 0, GameStateID::Game, GameStateID::Win},
      {"red score", "BBBBR", 0, 5, GameStateID::Game, GameStateID::Lose},
      {"both scores: blue first", "BBRRW", 5, 5, GameStateID::Game, GameStateID::Win},
      {"decided while spawning", "BBRRW", 5, 0, GameStateID::Spawning, GameStateID::Spawning},
  };
  Game game;
  game.LoadMap(1);
  game.player().LoadLevelSettings.victoryScore = 5;
  // One game serves all the rows. Each begins by going back to Spawning, also from the Win or Lose
  // that the row before has left.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The score is set while spawning, where no change can end the match.
    game.bootstrap().ChangeGameState(GameStateID::Spawning);
    game.match().SetBlueTeamKills(c.blueKills);
    game.match().SetRedTeamKills(c.redKills);
    // The points are replaced while the game is still spawning, so the frame inside Battle()
    // cannot end the match on a half-prepared row.
    MatchManager& manager = game.Battle(c.owners);
    // The last row skips this and stays in Spawning, where blue's 5 kills must not bring a win.
    if (c.during == GameStateID::Game) game.bootstrap().ChangeGameState(GameStateID::Game);
    manager.OnMatchValueChanged();
    EXPECT_EQ(game.state(), c.expected);
  }
}

// Queues an SDL event as the platform would. SDL_PushEvent returns 1 once the event is queued, 0
// if a filter dropped it and a negative number on error, so only 1 is accepted. ASSERT_EQ needs a
// function returning void, and on failure it leaves this helper, not the calling test. The window
// event code matters only for SDL_WINDOWEVENT; the app events leave it at 0.
void PushFocusEvent(Uint32 type, Uint8 windowEvent = 0) {
  SDL_Event e{};
  e.type = type;
  e.window.event = windowEvent;
  ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

// However the focus goes (a phone's app sent to the background, a desktop window losing it),
// time stops and the sound is muted, unless the player muted it; both come back on return.
TEST(GamePause, FocusLossStopsTimeAndMutesUnlessMuted) {
  struct Volume {
    float settingsVolume;
    float listenerBefore, listenerInBackground, listenerAfter;
  };
  // With the settings at 0.5, the listener goes from 0.5 to 0 and comes back at 1, not at its
  // earlier 0.5. With the settings at 0 the player has muted the sound, and the listener's 0.3 is
  // left alone throughout.
  const Volume volumes[] = {{0.5f, 0.5f, 0.0f, 1.0f}, {0.0f, 0.3f, 0.3f, 0.3f}};
  struct Way {
    const char* name;
    std::function<void(engine::World&, bool focused)> set;
  };
  // Three routes to the same change of focus: one sets it on the world directly, the other two go
  // through SDL's event queue and take effect only when a frame has read it.
  const Way ways[] = {
      {"the world's focus", [](engine::World& w, bool f) { w.SetApplicationFocus(f); }},
      {"the app's background and foreground events",
       [](engine::World&, bool f) {
         PushFocusEvent(f ? SDL_APP_DIDENTERFOREGROUND : SDL_APP_WILLENTERBACKGROUND);
       }},
      {"the window's focus events",
       [](engine::World&, bool f) {
         PushFocusEvent(SDL_WINDOWEVENT,
                        f ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST);
       }},
  };
  // Built with devices on, as two of the ways arrive as SDL events.
  Game game(3, {.devices = true});
  for (const Way& way : ways) {
    for (const Volume& c : volumes) {
      SCOPED_TRACE(std::string(way.name) + ", volume " + std::to_string(c.settingsVolume));
      // Both volumes are set afresh in each pass, because the passes share one game and the first
      // row leaves the listener at 1.
      game.player().GameSettings.Volume = c.settingsVolume;
      engine::AudioListener::SetVolume(*game.world, c.listenerBefore);
      way.set(*game.world, false);
      game.Frames(1);
      EXPECT_FALSE(game.world->hasFocus());
      EXPECT_EQ(game.world->time().timeScale, 0.0f);
      EXPECT_FLOAT_EQ(engine::AudioListener::volume(*game.world), c.listenerInBackground);
      // Taken after the frame that noticed the loss. From then on the time scale is 0, so five
      // more frames must leave the scaled time exactly equal.
      const auto frozen = game.world->time().time;
      game.Frames(5);
      EXPECT_EQ(game.world->time().time, frozen);
      way.set(*game.world, true);
      // The second frame gives the scaled time a chance to move on once the focus is back, which
      // the last check needs.
      game.Frames(2);
      EXPECT_TRUE(game.world->hasFocus());
      EXPECT_EQ(game.world->time().timeScale, 1.0f);
      EXPECT_FLOAT_EQ(engine::AudioListener::volume(*game.world), c.listenerAfter);
      EXPECT_GT(game.world->time().time, frozen);
    }
  }
}

// The renderer's scale and HDR, the terrain's distances and the map's small buildings follow
// the settings each time they are applied, while hooked.
TEST(Optimization, TheSettingsReachTheRendererTerrainAndSceneryWhileSubscribed) {
  Game game;
  game.LoadMap(1);
  MatchManager& manager = *MatchManager::Instance(*game.world);
  engine::Renderer& renderer = *game.world->GetSubsystem<engine::Renderer>();
  engine::Terrain& terrain = *game.world->Find("Terrain")->GetComponent<engine::Terrain>();
  engine::GameObject& small = *game.world->Find("SmallBuildings");
  ASSERT_TRUE(small.activeSelf());
  Velmor::GameData& data = *game.bootstrap().GameData();
  Velmor::GameSettings& settings = game.player().GameSettings;
  // The first five values are what is set, the last four what the map must show. In the third step
  // the settings ask for 0.25, HDR and 30, but the map keeps the 1, no HDR and 80 of the second
  // step, and the small buildings stay visible.
  const struct {
    bool subscribed;
    bool smallBuildings;
    float quality;
    bool hdr;
    int distance;
    // What the map shows afterwards.
    bool shown;
    float renderScale;
    bool renderHdr;
    float terrainDistance;
  } steps[] = {
      {true, false, 0.5f, true, 45, false, 0.5f, true, 45},
      {true, true, 1, false, 80, true, 1, false, 80},
      {false, false, 0.25f, true, 30, true, 1, false, 80},  // unhooked: nothing changes
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(testing::Message() << "quality " << step.quality << (step.hdr ? " hdr" : ""));
    // Stopping the match is what unhooks the settings for the last step.
    if (!step.subscribed) manager.StopMatch();
    // Subscribes in the first step only, as the second finds the hook still in place. The frame
    // pacing is checked right after subscribing, before a settings change has been raised.
    if (step.subscribed && !manager.optimization().subscribed()) {
      manager.optimization().Subscribe(*game.world, game.bootstrap().GameData());
      EXPECT_EQ(renderer.quality().vSyncCount, 0);
      EXPECT_EQ(renderer.quality().targetFrameRate, 60);
    }
    settings.SmallBuildings = step.smallBuildings;
    settings.GraphicQuality = step.quality;
    settings.HDR = step.hdr;
    settings.RenderDistance = step.distance;
    // Raised in the unhooked step too, so that step shows that the event has no effect without the
    // subscription.
    data.OnSettingsChanged.Raise();
    EXPECT_EQ(small.activeSelf(), step.shown);
    EXPECT_EQ(renderer.quality().renderScale, step.renderScale);
    EXPECT_EQ(renderer.quality().hdr, step.renderHdr);
    // One setting, the render distance, drives both the detail and the base map distance.
    EXPECT_EQ(terrain.detailObjectDistance(), step.terrainDistance);
    EXPECT_EQ(terrain.basemapDistance(), step.terrainDistance);
  }
}

// Render scale, high dynamic range and render distance reach the renderer and the terrain's
// level of detail at each apply, with the frame pacing a match asks for.
TEST(Optimization, GraphicsSettingsReachTheRenderer) {
  Game game;
  game.LoadMap(1);
  MatchManager& manager = *MatchManager::Instance(*game.world);
  manager.optimization().Subscribe(*game.world, game.bootstrap().GameData());
  const engine::Renderer& renderer = *game.world->GetSubsystem<engine::Renderer>();
  EXPECT_EQ(renderer.quality().vSyncCount, 0);
  EXPECT_EQ(renderer.quality().targetFrameRate, 60);
  engine::GameObject& terrainObject = *game.world->Find("Terrain");
  auto& terrainRenderer = *terrainObject.GetComponent<engine::TerrainRenderer>();
  const engine::Vector3 eye{250, 20, 250};
  // Counts the patches drawn at step 1, the full detail, as seen from a fixed eye point, so the
  // render distance is what differs between two counts.
  const auto fullDetailPatches = [&] {
    int count = 0;
    for (const auto& p : terrainRenderer.Patches(eye))
      count += p.patch.step == 1;
    return count;
  };
  // The distance goes up from 30 to 90 and then down to 10, so the patch count is tested in both
  // directions.
  const struct {
    float quality;
    bool hdr;
    int distance;
  } settings[] = {{0.6f, false, 30}, {1.0f, true, 90}, {0.5f, false, 10}};
  // -1 means that there is no earlier count, so the first pass compares nothing.
  int lastPatches = -1, lastDistance = 0;
  for (const auto& s : settings) {
    Velmor::GameSettings& g = game.player().GameSettings;
    g.GraphicQuality = s.quality;
    g.HDR = s.hdr;
    g.RenderDistance = s.distance;
    game.bootstrap().GameData()->OnSettingsChanged.Raise();
    EXPECT_FLOAT_EQ(renderer.quality().renderScale, s.quality);
    EXPECT_EQ(renderer.quality().hdr, s.hdr);
    EXPECT_EQ(terrainObject.GetComponent<engine::Terrain>()->basemapDistance(), s.distance);
    // The farther the render distance, the more of the terrain near the eye in full detail.
    const int patches = fullDetailPatches();
    if (lastPatches >= 0) {
      // Two truths are compared, not two numbers. From 30 to 90 the count has to grow; from 90 to
      // 10 it must not grow, though an equal count would pass.
      EXPECT_EQ(patches > lastPatches, s.distance > lastDistance) << s.distance;
    }
    lastPatches = patches;
    lastDistance = s.distance;
  }
}

TEST(SpawnCharacters, SpawnsScaledChildrenAndDestroysThemLastToFirst) {
  Game game;
  engine::World& w = *game.world;
  SpawnCharacters& tool = w.CreateGameObject("Tool").AddComponent<SpawnCharacters>();
  tool.DestroyAll();  // nothing made yet: nothing to do
  EXPECT_TRUE(tool.Spawned.empty());
  tool.SetPrefab(
      {"prefabs/Crate.prefab.json", w.assets().Load<engine::Prefab>("prefabs/Crate.prefab.json")});
  // Three points at x = 0, 5 and 10, handed to the tool as the places to spawn at.
  for (int i = 0; i < 3; ++i) {
    engine::GameObject& point = w.CreateGameObject("Point" + std::to_string(i));
    point.transform().SetPosition({static_cast<float>(i) * 5, 1, 0});
    tool.list().emplace_back(point.transform());
  }
  tool.Spawn();
  ASSERT_EQ(tool.Spawned.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    engine::Transform& made = tool.Spawned[i]->transform();
    // Spawned keeps the order of the list: entry i is a child of point i and sits at its position,
    // with the tool's scale applied locally.
    EXPECT_EQ(made.parent(), tool.list()[i].get());
    EXPECT_EQ(made.position(), tool.list()[i]->position());
    EXPECT_FLOAT_EQ(made.localScale().x, SpawnCharacters::kSpawnedScale);
  }
  tool.DestroyAll();
  EXPECT_TRUE(tool.Spawned.empty());
  // Checked without a frame in between, so the children must be gone as soon as DestroyAll()
  // returns.
  EXPECT_EQ(tool.list()[0]->childCount(), 0u);
}

}  // namespace
