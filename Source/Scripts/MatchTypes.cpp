#include "Source/Scripts/MatchTypes.h"

#include "Source/Scripts/Game/Characters/Player/DeadMan.h"
#include "Source/Scripts/Game/Characters/Player/DeadManCamera.h"
#include "Source/Scripts/Game/Characters/Player/Player.h"
#include "Source/Scripts/Game/MatchManager.h"
#include "Source/Scripts/GamePause.h"
#include "Source/Scripts/Map/SpawnCharacters.h"
#include "Source/Scripts/Systems/CursorStateSystem.h"
#include "Source/Scripts/Systems/SceneLoaderSystem.h"
#include "engine/scene/World.h"
#include "framework/GameSystemTypes.h"

void RegisterMatchTypes(engine::World& world) {
  Velmor::RegisterGameSystem<SceneLoaderSystem>(world);
  Velmor::RegisterGameSystem<CursorStateSystem>(world);
  engine::TypeRegistry& types = world.types();
  types.Register<GamePause>();
  types.Register<MatchManager>();
  types.Register<Player>();
  types.Register<DeadMan>();
  types.Register<DeadManCamera>();
  types.Register<SpawnCharacters>();
}

namespace {

template <typename T>
void AddUnder(engine::World& world, std::string_view parentPath, std::string name) {
  if (world.FindObjectOfType<T>(true)) return;
  engine::GameObject* parent = world.Find(parentPath);
  if (!parent) return;
  world.CreateGameObject(std::move(name), &parent->transform()).AddComponent<T>();
}

}  // namespace

void AddMatchServices(engine::World& world) {
  AddUnder<SceneLoaderSystem>(world, "Game/States/Menu", "SceneLoaderSystem");
  AddUnder<CursorStateSystem>(world, "Game/States/Game", "CursorStateSystem");
  if (engine::GameObject* root = world.Find("Game"); root && !root->GetComponent<GamePause>())
    root->AddComponent<GamePause>();
}
