/*
 * Keeps currency amounts in the player's ResourcesCounts, indexed by the number behind
 * ResourceType, and pushes changes to the configured counters. OnInit makes the system findable,
 * gives the vector enough room, then fills the counters. Spending runs through GetResourceCount
 * and AddResourceCount, so a payment is clamped, saved and shown like any other change.
 */
#include "toolkit/ResourcesSystem.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "framework/Bootstrap.h"
#include "framework/PlayerData.h"
#include "framework/SingletonRegistry.h"
#include "toolkit/Settings.h"

namespace OrvessaStudio {

namespace {

// A negative type would wrap to a huge index, so Needed and OnInit test the sign before they call
// this.
std::size_t Index(ResourceType type) {
  return static_cast<std::size_t>(type);
}

}  // namespace

ResourcesSystem* ResourcesSystem::Instance(engine::World& world) {
  return Velmor::SingletonRegistry::Of(world).Find<ResourcesSystem>();
}

void ResourcesSystem::OnDestroy() {
  Velmor::SingletonRegistry::Of(world()).Clear<ResourcesSystem>(this);
}

// Takes the larger of the list's length and the highest type plus one: a single entry of type 0
// needs 1 slot, a single entry holding 3 needs 4.
std::size_t ResourcesSystem::Needed() const {
  std::size_t needed = _resources.size();
  for (const ResourceSettings& resource : _resources)
    if (static_cast<std::int32_t>(resource.Type) >= 0)
      needed = std::max(needed, Index(resource.Type) + 1);
  return needed;
}

void ResourcesSystem::CheckForErrors() {
  if (_resources.empty()) Settings::Warn(world(), "Resources System: resources settings is empty.");
}

void ResourcesSystem::OnInit() {
  Velmor::SingletonRegistry::Of(world()).Set<ResourcesSystem>(this);
  Velmor::Bootstrap& bootstrap = Velmor::Bootstrap::Require(world());
  std::vector<int>& counts = player->ResourcesCounts;
  if (counts.size() < Needed()) {
    // Grown, not replaced: the amounts the player already has are kept.
    counts.resize(Needed(), 0);
    bootstrap.SaveGame();
  }
  CheckForErrors();
  for (const ResourceSettings& resource : _resources) {
    if (static_cast<std::int32_t>(resource.Type) < 0) continue;
    const std::size_t i = Index(resource.Type);
    // Test amounts are looked up by type number, not by position in _resources. They overwrite the
    // saved amounts; a type past the end of the test list keeps what the player had.
    if (_testMode && i < _testResourcesCounts.size()) {
      counts[i] = _testResourcesCounts[i];
      bootstrap.SaveGame();
    }
    if (ResourceCounter* counter = resource.Counter.get()) counter->SetValue(counts[i]);
  }
}

int ResourcesSystem::GetResourceCount(ResourceType type) const {
  const std::size_t i = Index(type);
  return player && i < player->ResourcesCounts.size() ? player->ResourcesCounts[i] : 0;
}

void ResourcesSystem::AddResourceCount(ResourceType type, int value) {
  const std::size_t i = Index(type);
  std::vector<int>& counts = player->ResourcesCounts;
  if (i >= counts.size()) counts.resize(i + 1, 0);
  // Summed in 64 bits so the addition cannot overflow before the clamp: INT_MAX + 1 ends as
  // INT_MAX, and 5 + (-8) ends as 0.
  const std::int64_t sum = std::int64_t{counts[i]} + value;
  counts[i] = static_cast<int>(std::clamp<std::int64_t>(sum, 0, INT_MAX));
  Velmor::Bootstrap::Require(world()).SaveGame();
  const auto shows = std::find_if(_resources.begin(), _resources.end(),
                                  [type](const ResourceSettings& r) { return r.Type == type; });
  if (shows != _resources.end())
    if (ResourceCounter* counter = shows->Counter.get()) counter->SetValue(counts[i]);
}

void ResourcesSystem::TryToBuy(ResourceType type, int price,
                               const std::function<void()>& onComplete) {
  if (GetResourceCount(type) < price) return;
  // The payment is saved before the callback runs: with 50 owned and a price of 30, onComplete
  // already reads 20.
  AddResourceCount(type, -price);
  if (onComplete) onComplete();
}

void ResourcesSystem::OnTestModeValueChanged() {
  if (_testMode) _testResourcesCounts.assign(_resources.size(), 0);
}

}  // namespace OrvessaStudio
