/*
 * Fills each spawn point with a box at Start, then refills each spot on its own timer once its box
 * is used. The spot's index ties this together: it is the box's Id, its slot in _boxes and the
 * argument carried from OnAmmoBoxUsed through SpawnDelay back to Spawn.
 */
#include "Source/Scripts/Game/AmmoBoxesSpawner.h"

#include "Source/Scripts/Game/AmmoBox.h"
#include "engine/scene/World.h"

void AmmoBoxesSpawner::Start() {
  if (!_prefab) {
    world().log().Error("AmmoBoxesSpawner '{}' has no box template (_prefab)", gameObject().Path());
    return;
  }
  // Checked once on the template, because Spawn dereferences the component of every copy without a
  // test.
  if (!_prefab->root().GetComponent<AmmoBox>()) {
    world().log().Error("AmmoBoxesSpawner '{}': the box template '{}' has no AmmoBox",
                        gameObject().Path(), _prefab.path());
    return;
  }
  // Spawn writes by index, so the slots must exist first. After an early return the list stays
  // empty and boxAt gives null.
  _boxes.resize(_spawnPoints.size());
  for (std::size_t id = 0; id < _spawnPoints.size(); ++id)
    Spawn(static_cast<int>(id));
}

void AmmoBoxesSpawner::OnDestroy() {
  // Boxes outlive their spawner; none may call back into it once it is gone.
  for (const auto& box : _boxes)
    if (box) box->Used.Remove(this, &AmmoBoxesSpawner::OnAmmoBoxUsed);
  _boxes.clear();
}

AmmoBox* AmmoBoxesSpawner::boxAt(int id) const {
  if (id < 0 || static_cast<std::size_t>(id) >= _boxes.size()) return nullptr;
  return _boxes[static_cast<std::size_t>(id)].get();
}

void AmmoBoxesSpawner::Spawn(int id) {
  const engine::Ref<engine::Transform>& spot = _spawnPoints[static_cast<std::size_t>(id)];
  if (!spot) {
    world().log().Error("AmmoBoxesSpawner '{}': spawn point {} is missing", gameObject().Path(),
                        id);
    return;
  }
  engine::GameObject& object = world().Instantiate(*_prefab, spot->position(), spot->rotation());
  auto& box = *object.GetComponent<AmmoBox>();
  box.Id = id;
  box.Used.Add(this, &AmmoBoxesSpawner::OnAmmoBoxUsed);
  _boxes[static_cast<std::size_t>(id)] = box;
}

void AmmoBoxesSpawner::OnAmmoBoxUsed(int id) {
  // Only the box standing at a spot brings the next one, so a spot never holds two.
  AmmoBox* box = boxAt(id);
  if (!box) return;
  box->Used.Remove(this, &AmmoBoxesSpawner::OnAmmoBoxUsed);
  _boxes[static_cast<std::size_t>(id)] = nullptr;
  StartCoroutine(SpawnDelay(id));
}

engine::Routine AmmoBoxesSpawner::SpawnDelay(int id) {
  // The upper bound is never drawn, so 8 and 25 give 8 to 24.
  const int seconds = world().random().Range(kMinRespawnSeconds, kMaxRespawnSeconds);
  co_await engine::WaitForSeconds{static_cast<float>(seconds)};
  Spawn(id);
}
