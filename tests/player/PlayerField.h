#pragma once

#include <memory>
#include <string>

#include "Source/Scripts/BattlefieldTypes.h"
#include "Source/Scripts/Game/Characters/Bot/Bot.h"
#include "Source/Scripts/Game/Characters/Player/Player.h"
#include "Source/Scripts/Game/Control Points/ControlPoint.h"
#include "Source/Scripts/Game/Control Points/Flagstock.h"
#include "Source/Scripts/Game/MatchManager.h"
#include "Source/Scripts/MatchTypes.h"
#include "engine/animation/AnimationModule.h"
#include "engine/audio/AudioModule.h"
#include "engine/input/InputActionAsset.h"
#include "engine/input/InputModule.h"
#include "engine/input/PlayerInput.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavigationModule.h"
#include "engine/navigation/NavigationWorld.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/rendering/RenderingModule.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/World.h"
#include "engine/terrain/TerrainModule.h"
#include "engine/ui/UiModule.h"
#include "framework/Bootstrap.h"
#include "framework/FrameworkTypes.h"
#include "framework/GameData.h"
#include "framework/PlayerData.h"
#include "input/HolvaneInputs.h"
#include "support/ControlPointMaker.h"
#include "support/GameAssetsWorld.h"
#include "support/GameModules.h"
#include "support/TempDir.h"
#include "weapons/FpsControllerVantor.h"

// A vehicle of two seats for the player's seat rules: the first to sit drives; leaving sets the
// character down at the seat's exit place, as the real vehicles do.
class SeatVehicle : public Vehicle {
  FLAGFALL_REFLECT(SeatVehicle, Vehicle)

 public:
  void Initialize() override { FreePlacesCount = 2; }
  void SitDown(Character& character) override {
    ++seated;
    character.VehicleData.vehicle = this;
    character.VehicleData.exitPlace = exit;
    character.VehicleData.driver = seated == 1;
    character.onCarStateChanged.Raise(true);
  }
  void StandUp(Character& character) override {
    --seated;
    if (const engine::Transform* place = exit.get())
      character.transform().SetPosition(place->position());
    character.VehicleData = {};
    character.onCarStateChanged.Raise(false);
  }
  void MoveTo(const engine::Vector3&) override {}
  void Damage(Character*, int) override {}

  int seated = 0;
  engine::Ref<engine::Transform> exit;
};

// The real boot scene (states, systems, screens) over a flat 200 m field with the map's input
// object, a match manager with the game's player and bot templates and bullets, and a blue
// control point at the origin to deploy at: the player's real template on real physics, driven
// through the input state, without a whole map.
struct PlayerField : GameAssetsWorld {
  MatchManager* manager = nullptr;
  HolvaneInputs* input = nullptr;
  ControlPoint* home = nullptr;

  explicit PlayerField(int mapId = 1) : GameAssetsWorld(5) {
    engine::World& w = *world;
    InstallGameModules(w);
    w.types().Register<SeatVehicle>();
    w.LoadSceneNow(0);
    Frame();
    bootstrap().GameData()->MapId = mapId;

    engine::GameObject& ground = w.CreateGameObject("Ground");
    ground.SetLayer(w.layers().NameToLayer("Ground"));
    ground.transform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<engine::BoxCollider>().SetSize({200, 1, 200});

    engine::GameObject& controls = w.CreateGameObject("PlayerInput");
    auto& playerInput = controls.AddComponent<engine::PlayerInput>();
    playerInput.SetActions(
        {"input/PlayerInputActions.json",
         w.assets().Load<engine::InputActionAsset>("input/PlayerInputActions.json")});
    input = &controls.AddComponent<HolvaneInputs>();

    engine::GameObject& object = w.CreateGameObject("MatchManager");
    manager = &object.AddComponent<MatchManager>();
    engine::SceneLoader loader(w);
    manager->SetPlayerPrefab(
        {"game/prefabs/Player.prefab.json", loader.LoadPrefab("game/prefabs/Player.prefab.json")});
    manager->bulletsPool().SetPrefab(
        {"game/prefabs/Bullet.prefab.json", loader.LoadPrefab("game/prefabs/Bullet.prefab.json")});
    home = &MakeControlPoint(w, "A", Flagstock::FlagstockType::Blue, {0, 0, 0}, 1);
    Frame();
    w.GetSubsystem<engine::NavigationWorld>()->SetNavMesh(engine::NavMesh::BakeFromColliders(
        w, w.layers().GetMask({"Ground", "Environment"}), {}, data.path() / "field.navmesh"));
  }

  ~PlayerField() { world.reset(); }

  Velmor::Bootstrap& bootstrap() { return Velmor::Bootstrap::Require(*world); }
  Velmor::MatchData& match() { return *bootstrap().GameData()->MatchData; }
  Velmor::WeaponData& weapon() { return bootstrap().GameData()->WeaponData; }
  Velmor::PlayerData& saved() { return *bootstrap().PlayerData(); }

  void Frame(float dt = 1.0f / 60.0f) { world->Frame(dt); }
  void Seconds(float seconds) {
    for (float t = 0; t < seconds; t += 1.0f / 60.0f)
      Frame();
  }

  // The player deployed at the blue point and in the match; it has a second to land.
  Player& Deploy() {
    manager->SpawnPlayer();
    bootstrap().ChangeGameState(Velmor::GameStateID::Game);
    Seconds(1);
    return player();
  }
  Player& player() { return *static_cast<Player*>(match().Player.get()); }
  FpsControllerVantor& controller() { return *player().GetComponent<FpsControllerVantor>(); }
  engine::Rigidbody& body() { return *player().GetComponent<engine::Rigidbody>(); }
  engine::Transform& rig() { return *controller().arms; }

  // A vehicle standing at `at` whose exit place is 3 m to its side.
  SeatVehicle& Vehicle(const engine::Vector3& at) {
    engine::GameObject& object = world->CreateGameObject("Vehicle");
    object.transform().SetPosition(at);
    SeatVehicle& vehicle = object.AddComponent<SeatVehicle>();
    engine::GameObject& exit = world->CreateGameObject("Exit", &object.transform());
    exit.transform().SetLocalPosition({3, 1, 0});
    vehicle.exit = exit.transform();
    return vehicle;
  }
};
