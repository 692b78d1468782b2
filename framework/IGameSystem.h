#pragma once

namespace Velmor {

// What a game state can ask of a system. OnCustomTick belongs to the contract but is never
// dispatched by the framework.
class IGameSystem {
 public:
  virtual ~IGameSystem() = default;
  virtual void OnGameStart() = 0;
  virtual void OnStateEnter() = 0;
  virtual void OnInit() = 0;
  virtual void OnUpdate() = 0;
  virtual void OnLateUpdate() = 0;
  virtual void OnFixedUpdate() = 0;
  virtual void OnCustomTick() = 0;
  virtual void OnStateExit() = 0;
  virtual void OnGameEnd() = 0;
};

}  // namespace Velmor
