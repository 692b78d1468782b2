/*
 * Turns a branch of the scene into a GameState: walks the objects for components that implement
 * IGameSystem, pairs each with its callback mask and builds the state from that list. GetState
 * reuses the built state, while each CreateState call replaces it.
 */
#include "framework/GameStateComponent.h"

#include "engine/scene/World.h"
#include "framework/GameSystem.h"
#include "framework/GameSystemTypes.h"

namespace Velmor {

void GameStateComponent::Collect(engine::GameObject& object,
                                 std::vector<GameSystemHandle>& systems) {
  // An inactive object cuts off its whole branch.
  if (!object.activeInHierarchy()) return;
  for (const auto& c : object.components()) {
    auto* system = dynamic_cast<IGameSystem*>(c.get());
    if (!system) continue;
    // A disabled system does not use up the object's one place: a later enabled one can still be
    // taken.
    if (auto* b = dynamic_cast<engine::Behaviour*>(c.get()); b && !b->enabled()) continue;
    GameSystemHandle handle{engine::Ref<engine::Component>(c.get()), system, kAllSystemCallbacks};
    // A system outside GameSystem may define any callback; a GameSystem class has its record.
    if (dynamic_cast<GameSystem*>(c.get())) {
      const GameSystemTypes& types = GameSystemTypes::Of(world());
      // An unregistered class still works, since CallbacksOf then returns the full mask.
      if (!types.IsRegistered(*c))
        world().log().Warning("Game system {} is not registered; all its callbacks are called",
                              c->type().name);
      handle.callbacks = types.CallbacksOf(*c);
    }
    systems.push_back(handle);
    break;
  }
  engine::Transform& t = object.transform();
  for (std::size_t i = 0; i < t.childCount(); ++i)
    Collect(t.GetChild(i).gameObject(), systems);
}

std::shared_ptr<GameState> GameStateComponent::CreateState() {
  std::vector<GameSystemHandle> systems;
  Collect(gameObject(), systems);
  systemNames.clear();
  // The names must be taken before systems is moved into the state.
  for (const GameSystemHandle& s : systems)
    systemNames.emplace_back(s.component->type().name);
  state = std::make_shared<GameState>(id, std::move(systems), world().tasks(), world().log());
  return state;
}

std::shared_ptr<GameState> GameStateComponent::GetState() {
  if (!state) CreateState();
  return state;
}

}  // namespace Velmor
