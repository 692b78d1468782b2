#pragma once

#include <string>
#include <vector>

#include "Source/Scripts/Game/Characters/BodyPart.h"
#include "Source/Scripts/Game/Characters/Player/Player.h"
#include "Source/Scripts/Game/Characters/Player/PlayerWeapon.h"
#include "Source/Scripts/Game/Characters/Player/PlayerWeapons.h"
#include "Source/Scripts/Game/FiringRange.h"
#include "Source/Scripts/Game/MatchManager.h"
#include "engine/animation/Animator.h"
#include "engine/scene/World.h"
#include "engine/storage/KeyValueStore.h"
#include "framework/Bootstrap.h"
#include "framework/GameData.h"
#include "framework/MatchData.h"
#include "framework/PlayerData.h"
#include "input/HolvaneInputs.h"
#include "support/GameAssetsWorld.h"
#include "support/GameModules.h"
#include "support/TestVehicle.h"

// The game's firing range, headless: its own framework root, the real player template at the
// firing line with real guns, the map's bullet pool, dummies at 10, 50 and 150 m, a barrel and
// two gas tanks side by side. A test hands the player the loadout it needs and drives the guns
// through the input state.
struct RangeField : GameAssetsWorld {
  // `profile`: a saved record the range finds, as a JSON text.
  explicit RangeField(const char* profile = nullptr) : GameAssetsWorld(7) {
    engine::World& w = *world;
    if (profile) w.prefs().SetString("saveKey", profile);
    InstallGameModules(w);
    w.types().Register<TestVehicle>();
    w.LoadSceneNow("scenes/range.scene.json");
    Seconds(0.5f);
  }
  ~RangeField() { world.reset(); }

  Velmor::Bootstrap& bootstrap() { return Velmor::Bootstrap::Require(*world); }
  Velmor::MatchData& match() { return *bootstrap().GameData()->MatchData; }
  Velmor::WeaponData& weapon() { return bootstrap().GameData()->WeaponData; }
  Velmor::PlayerData& saved() { return *bootstrap().PlayerData(); }
  HolvaneInputs& input() { return *HolvaneInputs::Instance(*world); }
  MatchManager& manager() { return *MatchManager::Instance(*world); }
  Player& player() { return *static_cast<Player*>(match().Player.get()); }
  PlayerWeapons& guns() { return *player().weapons(); }

  void Frame() { world->Frame(1.0f / 60.0f); }
  void Seconds(float seconds) {
    for (float t = 0; t < seconds; t += 1.0f / 60.0f)
      Frame();
  }
  double Now() const { return world->time().time; }

  // The player at the line with this loadout (indices into the four weapon tables), the gun of
  // `slot` in hand after the weapon key's presses, its start-up done.
  PlayerWeapon& Hand(const std::vector<int>& loadout, int slot = 0) {
    world->FindObjectOfType<FiringRange>()->Hand(loadout);
    Seconds(0.2f);
    for (int i = 0; i < slot; ++i) {
      input().Alpha1Input(true);
      Frame();
    }
    Seconds(0.5f);
    return *guns().currentWeapon();
  }
  template <typename Gun>
  Gun& Hand(const std::vector<int>& loadout, int slot = 0) {
    auto* gun = dynamic_cast<Gun*>(&Hand(loadout, slot));
    if (!gun) throw std::logic_error("the loadout puts another gun in hand");
    return *gun;
  }

  engine::GameObject& Object(const std::string& name) { return *world->Find(name); }

  // Every hit on the hit zones of `soldier`: who is credited and how hard.
  struct Hit {
    Character* shooter;
    int damage;
  };
  std::vector<Hit>& WatchHits(engine::GameObject& soldier) {
    std::vector<BodyPart*> parts;
    soldier.GetComponentsInChildren(parts, true);
    for (BodyPart* part : parts)
      part->OnHit.Add([this](Character* shooter, int damage, engine::Vector3) {
        hits.push_back({shooter, damage});
      });
    return hits;
  }
  std::vector<Hit> hits;
};
