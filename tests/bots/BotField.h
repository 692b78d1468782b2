#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Source/Scripts/BattlefieldTypes.h"
#include "Source/Scripts/Game/Characters/Bot/Bot.h"
#include "Source/Scripts/Game/Control Points/ControlPoint.h"
#include "Source/Scripts/Game/Control Points/Flagstock.h"
#include "Source/Scripts/Game/MatchManager.h"
#include "Source/Scripts/MatchTypes.h"
#include "engine/animation/AnimationModule.h"
#include "engine/audio/AudioModule.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavigationModule.h"
#include "engine/navigation/NavigationWorld.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/rendering/RenderingModule.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/World.h"
#include "engine/ui/UiModule.h"
#include "framework/Bootstrap.h"
#include "framework/FrameworkTypes.h"
#include "framework/GameData.h"
#include "framework/PlayerData.h"
#include "framework/PlayerDataInstaller.h"
#include "support/ControlPointMaker.h"
#include "support/TempDir.h"

// A flat 200 m field with a baked navigation mesh, the framework root, a match manager with
// the game's bullet pool and bot templates, and control points made to order: the real soldiers
// on real physics and navigation, without a whole map.
struct BotField {
  // Declared before the world, so the folder outlives the world that keeps its data in it.
  TempDir data;
  std::unique_ptr<engine::World> world;
  MatchManager* manager = nullptr;

  // Headless unless told: a drawn field shows that drawing changes nothing of the fight.
  explicit BotField(const engine::RenderingOptions& rendering = {}) {
    engine::World::Options options;
    options.assetsDir = FLAGFALL_ASSETS_DIR;
    options.dataDir = data.path();
    options.consoleLog = false;
    options.seed = 11;
    world = std::make_unique<engine::World>(options);
    engine::World& w = *world;
    engine::InstallPhysics(w);
    engine::InstallRendering(w, rendering);
    engine::InstallNavigation(w);
    engine::InstallAudio(w, {.silent = true});
    engine::InstallAnimation(w);
    // The soldiers' templates carry map markers, whose icons are interface sprites.
    engine::InstallUi(w);
    Velmor::RegisterFrameworkTypes(w);
    RegisterBattlefieldTypes(w);
    RegisterMatchTypes(w);
    w.LoadSceneNow("scenes/empty.scene.json");
    engine::GameObject& boot = w.CreateGameObject("Boot");
    boot.AddComponent<Velmor::Bootstrap>();
    boot.AddComponent<Velmor::PlayerDataInstaller>();

    engine::GameObject& ground = w.CreateGameObject("Ground");
    ground.SetLayer(w.layers().NameToLayer("Ground"));
    ground.transform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<engine::BoxCollider>().SetSize({200, 1, 200});
    Frame();
    w.GetSubsystem<engine::NavigationWorld>()->SetNavMesh(engine::NavMesh::BakeFromColliders(
        w, w.layers().GetMask({"Ground", "Environment"}), {}, data.path() / "field.navmesh"));
  }

  ~BotField() { world.reset(); }

  Velmor::Bootstrap& bootstrap() { return Velmor::Bootstrap::Require(*world); }
  // Fetched anew on each call, because the framework replaces the record when a match is left.
  Velmor::MatchData& match() { return *bootstrap().GameData()->MatchData; }
  Velmor::LoadLevelSettings& settings() { return bootstrap().PlayerData()->LoadLevelSettings; }

  void Frame(float dt = 1.0f / 60.0f) { world->Frame(dt); }
  // Counts simulated seconds in steps of 1/60, so Seconds(2) runs about 120 frames however long
  // they really take.
  void Seconds(float seconds) {
    for (float t = 0; t < seconds; t += 1.0f / 60.0f)
      Frame();
  }

  ControlPoint& Point(const std::string& name, Flagstock::FlagstockType owner,
                      const engine::Vector3& at, int spots = 4) {
    return MakeControlPoint(*world, name, owner, at, spots);
  }

  // The manager of the maps, with the two teams' spawners and the game's bullets.
  MatchManager& Manager() {
    engine::World& w = *world;
    engine::GameObject& object = w.CreateGameObject("MatchManager");
    MatchManager& m = object.AddComponent<MatchManager>();
    engine::SceneLoader loader(w);
    m.bulletsPool().SetPrefab(
        {"game/prefabs/Bullet.prefab.json", loader.LoadPrefab("game/prefabs/Bullet.prefab.json")});
    for (const bool blue : {true, false}) {
      BotSpawner spawner;
      const std::string path =
          blue ? "game/prefabs/BotBlue.prefab.json" : "game/prefabs/BotRed.prefab.json";
      spawner.SetPrefab({path, loader.LoadPrefab(path)});
      spawner.SetIsBlue(blue);
      m.botSpawners().push_back(spawner);
    }
    manager = &m;
    // Gives the new manager a frame before the test asks it to spawn.
    Frame();
    return m;
  }

  // A bot made from its team's template and initialised, facing along +z.
  Bot& MakeBot(bool blue, const engine::Vector3& at, float lookingAngle = 120) {
    engine::World& w = *world;
    engine::SceneLoader loader(w);
    auto prefab = loader.LoadPrefab(blue ? "game/prefabs/BotBlue.prefab.json"
                                         : "game/prefabs/BotRed.prefab.json");
    engine::GameObject& object = w.Instantiate(*prefab, at, engine::Quaternion::identity());
    Bot& bot = *object.GetComponent<Bot>();
    bot.Data.isBlue = blue;
    // Both ends of each range are equal, so the bot gets exactly the given looking angle and no
    // random one.
    bot.SetRanges({4, 4}, {3, 3}, {1, 1}, {lookingAngle, lookingAngle});
    (blue ? match().BlueBots : match().RedBots).emplace_back(&bot);
    // Comes last: by now the bot knows its colour and ranges and stands on its team's list.
    bot.Initialize();
    return bot;
  }
};
