/*
 * Watches the game state and the weapon slot each frame and replaces the player through Hand. The
 * first Update that finds the framework ready calls Open, which saves the loadout and hands out
 * the first rack. After that, a Spawning state leads to Respawn, and a change from slot 2 to slot
 * 0 moves _rack on.
 */
#include "Source/Scripts/Game/FiringRange.h"

#include "Source/Scripts/Game/Characters/Player/DeadMan.h"
#include "Source/Scripts/Game/Characters/Player/Player.h"
#include "Source/Scripts/Game/MatchManager.h"
#include "Source/Scripts/Systems/CursorStateSystem.h"
#include "Source/Scripts/Systems/SelectWeaponSystem.h"
#include "engine/scene/World.h"
#include "framework/Bootstrap.h"
#include "framework/GameData.h"
#include "framework/MatchData.h"
#include "framework/PlayerData.h"

void FiringRange::Update() {
  Velmor::Bootstrap* bootstrap = Velmor::Bootstrap::Instance(world());
  // The framework root starts at its own first frame, after this one's.
  if (!bootstrap || !bootstrap->fsm() || !bootstrap->GameData()) return;
  if (!_opened) Open();
  // _respawning keeps the frames spent in Spawning during the delay from starting a routine each.
  if (bootstrap->IsCurrentGamestate(Velmor::GameStateID::Spawning) && !_respawning) {
    _respawning = true;
    StartCoroutine(Respawn());
    return;
  }
  // Just the slot numbers are compared, so a direct jump from the third gun to the first counts as
  // going round too.
  const int slot = bootstrap->GameData()->WeaponData.CurrentWeaponId;
  // Round from the third gun to the first: the next rack.
  if (_lastSlot == 2 && slot == 0 && !_racks.empty()) {
    // With three racks the index runs 0, 1, 2 and back to 0.
    _rack = (_rack + 1) % static_cast<int>(_racks.size());
    Hand(_racks[static_cast<std::size_t>(_rack)].weapons);
    return;
  }
  _lastSlot = slot;
}

void FiringRange::Open() {
  _opened = true;
  Velmor::Bootstrap& bootstrap = Velmor::Bootstrap::Require(world());
  // Copied before Hand overwrites the player's loadout below; OnDestroy puts this copy back.
  _savedLoadout = bootstrap.PlayerData()->Weapons;
  if (!bootstrap.IsCurrentGamestate(Velmor::GameStateID::Game))
    bootstrap.ChangeGameState(Velmor::GameStateID::Game);
  Hand(_racks.empty() ? _savedLoadout : _racks.front().weapons);
}

void FiringRange::OnDestroy() {
  // A range that never opened has saved nothing, and restoring would replace the player's loadout
  // with an empty list.
  if (!_opened) return;
  if (Velmor::Bootstrap* bootstrap = Velmor::Bootstrap::Instance(world()))
    if (bootstrap->PlayerData()) bootstrap->PlayerData()->Weapons = _savedLoadout;
}

void FiringRange::Hand(const std::vector<int>& loadout) {
  MatchManager* manager = _manager.get();
  const engine::Transform* line = _firingLine.get();
  if (!manager || !line) {
    world().log().Error("FiringRange {}: no match manager or no firing line to hand guns at",
                        name());
    return;
  }
  Velmor::Bootstrap& bootstrap = Velmor::Bootstrap::Require(world());
  Velmor::MatchData& match = *bootstrap.GameData()->MatchData;
  if (Character* old = match.Player.get()) {
    // Out of sight at once: its camera would otherwise stay the main one until the frame ends,
    // and the new guns would take it for theirs.
    old->gameObject().SetActive(false);
    world().Destroy(old->gameObject());
  }
  if (engine::GameObject* body = match.DeadMan.get())
    if (DeadMan* deadMan = body->GetComponent<DeadMan>()) deadMan->DestroyIt();
  bootstrap.PlayerData()->Weapons = loadout;
  manager->SpawnPlayerAt(*line);
  // Otherwise the turn from slot 2 to 0 that led here would count again in the next frame and skip
  // a rack.
  _lastSlot = 0;
  // As a deploy does: the mouse looks around.
  bootstrap.GetSystem<CursorStateSystem>().Lock();
  const auto guns = bootstrap.GetSystem<SelectWeaponSystem>().GetWeaponsList();
  world().log().Info("FiringRange: rack {}: {}, {}, {}", _rack, guns[0].Name, guns[1].Name,
                     guns[2].Name);
}

engine::Routine FiringRange::Respawn() {
  co_await engine::WaitForSeconds{_respawnDelay};
  // No wait lies between clearing this flag and the change of state below, so Update cannot run in
  // between and start a second respawn.
  _respawning = false;
  // _rack is unchanged by a fall, so the player gets the same rack again.
  Hand(_racks.empty() ? _savedLoadout : _racks[static_cast<std::size_t>(_rack)].weapons);
  Velmor::Bootstrap::Require(world()).ChangeGameState(Velmor::GameStateID::Game);
}
