#pragma once

#include <functional>
#include <vector>

#include "framework/GameSystem.h"
#include "toolkit/ResourceSettings.h"
#include "toolkit/ResourceType.h"

namespace OrvessaStudio {

// The currencies the player owns, kept in the saved player record and shown on their
// counters. A test mode starts every run from amounts set in the scene.
class ResourcesSystem : public Velmor::GameSystem {
  FLAGFALL_REFLECT(ResourcesSystem, Velmor::GameSystem, _resources, _testMode, _testResourcesCounts)

 public:
  static ResourcesSystem* Instance(engine::World& world);

  void OnInit() override;
  void OnDestroy() override;

  int GetResourceCount(ResourceType type) const;
  // Adds (or, negative, takes away) down to 0 at the least; saves and shows the new amount.
  void AddResourceCount(ResourceType type, int value);
  // Pays `price` and calls `onComplete` when there is enough; otherwise nothing happens.
  void TryToBuy(ResourceType type, int price, const std::function<void()>& onComplete);

  // A hook for an edit of the test mode: fresh test amounts, one per configured currency.
  void OnTestModeValueChanged();

 private:
  void CheckForErrors();
  // Room for every configured currency in the saved record.
  std::size_t Needed() const;

  std::vector<ResourceSettings> _resources;
  bool _testMode = false;
  std::vector<int> _testResourcesCounts;
};

}  // namespace OrvessaStudio
