/*
 * Creates one team's bots and keeps their number up during the match. SpawnBots comes first and
 * stores the world; until then the other public steps return without doing anything.
 * InitializeBots then wakes the bots and listens for their deaths, and Update ticks them. A death
 * leads through OnBotDied to SpawnBot, which waits and then creates and initializes one
 * replacement. The bots live in the match data's team lists, which Create adds to and Bot::Die
 * removes from.
 */
#include "Source/Scripts/Game/BotSpawner.h"

#include <cmath>
#include <stdexcept>

#include "Source/Scripts/Game/Characters/Bot/Bot.h"
#include "Source/Scripts/Game/Control Points/ControlPoint.h"
#include "engine/scene/World.h"
#include "framework/Bootstrap.h"
#include "framework/GameData.h"
#include "framework/MatchData.h"
#include "framework/PlayerData.h"

namespace {

Velmor::MatchData& Match(engine::World& world) {
  return *Velmor::Bootstrap::Require(world).GameData()->MatchData;
}

const Velmor::LoadLevelSettings& Settings(engine::World& world) {
  return Velmor::Bootstrap::Require(world).PlayerData()->LoadLevelSettings;
}

// The team's share of the bots, truncated as an int conversion would: a share that is not a
// number or out of the int range makes nothing, as does a negative one.
int InitialBots(float share) {
  // The test is written as a negation so that a NaN, which fails both comparisons, is caught too.
  // Converting a float outside the int range is undefined in C++.
  if (!(share > -2147483648.0f && share < 2147483648.0f)) return -1;
  return static_cast<int>(share);
}

}  // namespace

// Only the settings are taken over. The target keeps its own _world and _life, so respawns it
// already has waiting still belong to it.
BotSpawner& BotSpawner::operator=(const BotSpawner& other) {
  if (this != &other) {
    _prefab = other._prefab;
    _isBlue = other._isBlue;
  }
  return *this;
}

std::vector<engine::Ref<Bot>>& BotSpawner::Bots(engine::World& world) const {
  Velmor::MatchData& match = Match(world);
  return _isBlue ? match.BlueBots : match.RedBots;
}

Bot& BotSpawner::Create(engine::World& world, const engine::Transform& spot) {
  if (!_prefab)
    throw std::logic_error(std::string("BotSpawner (") + (_isBlue ? "blue" : "red") +
                           "): no bot template");
  engine::GameObject& object = world.Instantiate(*_prefab, spot.position(), spot.rotation());
  Bot* bot = object.GetComponent<Bot>();
  if (!bot) {
    // Without this a bare copy of the template would stay in the world after the throw.
    world.DestroyImmediate(object);
    throw std::logic_error("BotSpawner: the template " + _prefab.path() + " has no Bot");
  }
  // Must be set before Bot::Initialize, which derives the enemy tag from it.
  bot->Data.isBlue = _isBlue;
  Bots(world).emplace_back(bot);
  return *bot;
}

void BotSpawner::SpawnBots(engine::World& world) {
  _world = &world;
  const Velmor::LoadLevelSettings& settings = Settings(world);
  // Needed because of the extra bot added below: a count of 0 would otherwise still make one per
  // team.
  if (settings.botsCount == 0) return;
  Velmor::MatchData& match = Match(world);
  const auto& points = _isBlue ? match.BlueControlPoints : match.RedControlPoints;
  if (points.empty() || !points.front()) {
    world.log().Warning("BotSpawner ({}): the team holds no control point to start at",
                        _isBlue ? "blue" : "red");
    return;
  }
  const ControlPoint& first = *points.front();
  std::vector<engine::Transform*> spots;
  for (const auto& ref : first.SpawnPoints)
    if (ref) spots.push_back(ref.get());

  // With 20 bots and a balance of 0.75, blue's share is 15 and red's is 5, which become 16 and 6
  // bots.
  const float count = static_cast<float>(settings.botsCount);
  const float share =
      _isBlue ? settings.botTeamBalance * count : (1.0f - settings.botTeamBalance) * count;
  const int n = InitialBots(share);
  if (n < 0) return;
  // n + 1, not n: twenty bots at an even balance make eleven a side.
  std::size_t wanted = static_cast<std::size_t>(n) + 1;
  if (wanted > spots.size()) {
    world.log().Warning("BotSpawner ({}): control point {} has {} spawn spots for {} bots",
                        _isBlue ? "blue" : "red", first.name(), spots.size(), wanted);
    wanted = spots.size();
  }
  // A spot leaves the list once used, so no two of these bots share one. Since wanted is capped at
  // the number of spots, the random range is never empty.
  for (std::size_t i = 0; i < wanted; ++i) {
    const auto index =
        static_cast<std::size_t>(world.random().Range(0, static_cast<int>(spots.size())));
    Create(world, *spots[index]);
    spots.erase(spots.begin() + static_cast<std::ptrdiff_t>(index));
  }
}

// Call once after SpawnBots: a second pass would initialize the bots again and add the death
// handler twice.
void BotSpawner::InitializeBots() {
  if (!_world) return;
  auto& bots = Bots(*_world);
  for (std::size_t i = 0; i < bots.size(); ++i) {
    Bot* bot = bots[i].get();
    if (!bot) continue;
    bot->Initialize();
    bot->onDied.Add(this, &BotSpawner::OnBotDied);
  }
}

void BotSpawner::Update() {
  if (!_world) return;
  // The length is read again every step: a bot that dies leaves the list at once.
  auto& bots = Bots(*_world);
  for (std::size_t i = 0; i < bots.size(); ++i)
    if (Bot* bot = bots[i].get()) bot->UpdateLogic();
}

void BotSpawner::StopBots() {
  if (!_world) return;
  auto& bots = Bots(*_world);
  for (std::size_t i = 0; i < bots.size(); ++i)
    if (Bot* bot = bots[i].get()) bot->Stop();
}

void BotSpawner::OnBotDied(Character& character) {
  character.onDied.Remove(this, &BotSpawner::OnBotDied);
  if (_world) SpawnBot(*_world, _life);
}

engine::Task BotSpawner::SpawnBot(engine::World& world, std::weak_ptr<const bool> spawner) {
  // Read before the wait, so a later change of the setting does not affect this replacement.
  const int seconds = Settings(world).spawnTime;
  // Real time: the game's pause does not hold a replacement back.
  co_await world.tasks().Delay(seconds);
  // The spawner may be gone after the wait, so its members must not be touched before this check.
  if (spawner.expired() || !Velmor::Bootstrap::Instance(world)) co_return;
  try {
    const auto& points = _isBlue ? Match(world).BlueControlPoints : Match(world).RedControlPoints;
    // A team without a control point loses this replacement for good; it is not tried again later.
    if (points.empty()) co_return;
    const auto pick =
        static_cast<std::size_t>(world.random().Range(0, static_cast<int>(points.size())));
    const ControlPoint* point = points[pick].get();
    if (!point || point->SpawnPoints.empty()) co_return;
    const auto spot = static_cast<std::size_t>(
        world.random().Range(0, static_cast<int>(point->SpawnPoints.size())));
    const engine::Transform* at = point->SpawnPoints[spot].get();
    if (!at) co_return;
    Bot& bot = Create(world, *at);
    // InitializeBots covers only the first wave, so a replacement gets the same two steps here.
    bot.Initialize();
    bot.onDied.Add(this, &BotSpawner::OnBotDied);
  } catch (const std::exception& e) {
    // Only this replacement is lost.
    world.log().Error(std::string("BotSpawner: a respawn failed: ") + e.what());
  }
}
