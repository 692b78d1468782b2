#pragma once

#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Reflect.h"
#include "engine/scene/Transform.h"

class MatchManager;

// A firing range: the player stands at the firing line with a rack of three guns, and each
// time the weapon key goes round from the third gun back to the first, the next rack of the
// list is handed out (a new body at the line with those guns, full). A fall on the range is
// followed by a fresh start at the line. The saved loadout is put back when the range closes.
class FiringRange : public engine::Behaviour {
  FLAGFALL_REFLECT(FiringRange, engine::Behaviour, _manager, _firingLine, _racks, _respawnDelay)

 public:
  // One rack: an index into each of the configuration's four weapon tables, as the loadout
  // stores it.
  struct Rack {
    FLAGFALL_REFLECT(Rack, void, weapons)

    std::vector<int> weapons;
  };

  void Update() override;
  void OnDestroy() override;

  // The player at the line with this loadout, in place of whoever stands there.
  void Hand(const std::vector<int>& loadout);
  int rack() const { return _rack; }

 private:
  void Open();
  engine::Routine Respawn();

  engine::Ref<MatchManager> _manager;
  engine::Ref<engine::Transform> _firingLine;
  std::vector<Rack> _racks;
  float _respawnDelay = 2;
  int _rack = 0;
  int _lastSlot = 0;
  bool _opened = false;
  bool _respawning = false;
  std::vector<int> _savedLoadout;
};
