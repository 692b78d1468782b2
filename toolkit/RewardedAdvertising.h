#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class World;
}

namespace OrvessaStudio {

// What the toolkit's items ask of the game's advertising: a rewarded advertisement on request,
// and the reward event, which carries the id the requester chose. The game's advertising
// manager is the one implementation.
class RewardedAdvertising : public engine::Behaviour {
  FLAGFALL_REFLECT(RewardedAdvertising, engine::Behaviour)

 public:
  // The live one, or null.
  static RewardedAdvertising* Instance(engine::World& world);

  virtual void ShowRewarded(int id) = 0;

  engine::Event<int> OnReward;

 protected:
  // Makes this one the instance; Forget undoes it if it still is.
  void Register();
  void Forget();
};

}  // namespace OrvessaStudio
