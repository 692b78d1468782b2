#pragma once

#include <memory>
#include <type_traits>

#include "engine/scene/Behaviour.h"
#include "framework/IGameSystem.h"
#include "framework/SystemCallbacks.h"

namespace Velmor {

class GameConfig;
class GameData;
class Injector;
class PlayerData;

// Base of every system of the game. The shared records arrive by injection at start-up.
class GameSystem : public engine::Behaviour, public IGameSystem {
  FLAGFALL_REFLECT(GameSystem, engine::Behaviour)

 public:
  void OnCustomTick() override {}
  void OnFixedUpdate() override {}
  void OnGameEnd() override {}
  void OnGameStart() override {}
  void OnInit() override {}
  void OnLateUpdate() override {}
  void OnStateEnter() override {}
  void OnStateExit() override {}
  void OnUpdate() override {}

  // Lists the injectable fields, each by its declared type; classes that add such fields
  // override it and call their base first.
  virtual void Inject(const Injector& injector);

  // The callbacks class T redefines anywhere between itself and GameSystem, found by comparing
  // member-function-pointer types: an inherited callback still has GameSystem's type.
  template <typename T>
  static constexpr SystemCallbackMask OverriddenCallbacks() {
    static_assert(std::is_base_of_v<GameSystem, T>);
    using G = void (GameSystem::*)();
    SystemCallbackMask mask = 0;
    if constexpr (!std::is_same_v<decltype(&T::OnGameStart), G>) mask |= kOnGameStart;
    if constexpr (!std::is_same_v<decltype(&T::OnStateEnter), G>) mask |= kOnStateEnter;
    if constexpr (!std::is_same_v<decltype(&T::OnInit), G>) mask |= kOnInit;
    if constexpr (!std::is_same_v<decltype(&T::OnUpdate), G>) mask |= kOnUpdate;
    if constexpr (!std::is_same_v<decltype(&T::OnLateUpdate), G>) mask |= kOnLateUpdate;
    if constexpr (!std::is_same_v<decltype(&T::OnFixedUpdate), G>) mask |= kOnFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::OnCustomTick), G>) mask |= kOnCustomTick;
    if constexpr (!std::is_same_v<decltype(&T::OnStateExit), G>) mask |= kOnStateExit;
    if constexpr (!std::is_same_v<decltype(&T::OnGameEnd), G>) mask |= kOnGameEnd;
    return mask;
  }

 protected:
  std::shared_ptr<PlayerData> player;
  std::shared_ptr<const GameConfig> config;
  std::shared_ptr<GameData> game;
};

}  // namespace Velmor
