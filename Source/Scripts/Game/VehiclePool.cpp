/*
 * Makes one side's vehicles on random free spots and tracks which can still be offered. Fill
 * records the world and calls SpawnOne for each vehicle; SpawnOne uses up a spot, subscribes to
 * the vehicle's events and adds it to _free, from which HandOut serves. The events lead back here:
 * a removed wreck is replaced, and a freed vehicle rejoins the offer if TakesBackFreed allows it.
 */
#include "Source/Scripts/Game/VehiclePool.h"

#include <algorithm>
#include <stdexcept>

#include "Source/Scripts/Game/Vehicles/Vehicle.h"
#include "engine/scene/World.h"

// Only the setup is copied: the source's vehicles report to the source's address.
VehiclePool::VehiclePool(const VehiclePool& other)
    : IsBlue(other.IsBlue), _spawnPoints(other._spawnPoints), _prefab(other._prefab) {}

VehiclePool& VehiclePool::operator=(const VehiclePool& other) {
  if (this != &other) {
    IsBlue = other.IsBlue;
    _spawnPoints = other._spawnPoints;
    _prefab = other._prefab;
  }
  return *this;
}

VehiclePool::~VehiclePool() {
  Unsubscribe();
}

void VehiclePool::Unsubscribe() {
  // The vehicles may outlive the pool (a copied manager, a scene being torn down).
  for (const auto& ref : _made)
    if (Vehicle* vehicle = ref.get()) {
      vehicle->onDestroy.Remove(this, &VehiclePool::OnWreckRemoved);
      vehicle->onFree.Remove(this, &VehiclePool::OnFreed);
    }
  _made.clear();
}

void VehiclePool::Fill(engine::World& world, int count) {
  _world = &world;
  _freeSpawnPoints = _spawnPoints;
  // Checked before anything is made: four vehicles for three spots throw with none spawned.
  if (count > static_cast<int>(_freeSpawnPoints.size()))
    throw std::logic_error("a vehicle pool has " + std::to_string(_freeSpawnPoints.size()) +
                           " spots for " + std::to_string(count) + " vehicles");
  for (int i = 0; i < count; ++i)
    SpawnOne();
}

void VehiclePool::SpawnOne() {
  if (!_world || _freeSpawnPoints.empty()) return;
  if (!_prefab) throw std::logic_error("a vehicle pool has no vehicle template");
  const auto index = static_cast<std::size_t>(
      _world->random().Range(0, static_cast<int>(_freeSpawnPoints.size())));
  // Taken by value, since the erase below removes the element.
  const engine::Ref<engine::Transform> spot = _freeSpawnPoints[index];
  _freeSpawnPoints.erase(_freeSpawnPoints.begin() + static_cast<std::ptrdiff_t>(index));
  if (!spot) return;
  engine::GameObject& object = _world->Instantiate(*_prefab, spot->position(), spot->rotation());
  Vehicle* vehicle = object.GetComponent<Vehicle>();
  if (!vehicle) {
    // The object is already in the world, so it is removed before the throw.
    _world->DestroyImmediate(object);
    throw std::logic_error("the vehicle template " + _prefab.path() + " has no Vehicle");
  }
  vehicle->SpawnPoint = spot;
  vehicle->onDestroy.Add(this, &VehiclePool::OnWreckRemoved);
  if (TakesBackFreed()) vehicle->onFree.Add(this, &VehiclePool::OnFreed);
  _made.emplace_back(vehicle);
  vehicle->Initialize();
  _free.emplace_back(vehicle);
}

Vehicle* VehiclePool::HandOut(bool wholeVehicle) {
  while (!_free.empty() && !_free.back())
    _free.pop_back();  // destroyed by someone else while free
  if (_free.empty()) return nullptr;
  Vehicle* vehicle = _free.back().get();
  if (wholeVehicle) {
    _free.pop_back();
    return vehicle;
  }
  // With three places, three calls return the same vehicle; the third finds the count at 1, lowers
  // it to 0 and ends the offer.
  if (vehicle->FreePlacesCount-- == 1) _free.pop_back();
  return vehicle;
}

// The wreck's spot goes back first, so that SpawnOne has a spot even when all others are taken.
// The replacement may still land on a different one, as the choice is random.
void VehiclePool::OnWreckRemoved(Vehicle& vehicle) {
  _freeSpawnPoints.push_back(vehicle.SpawnPoint);
  std::erase_if(_free, [&](const engine::Ref<Vehicle>& ref) { return ref.get() == &vehicle; });
  std::erase_if(_made, [&](const engine::Ref<Vehicle>& ref) { return ref.get() == &vehicle; });
  vehicle.onDestroy.Remove(this, &VehiclePool::OnWreckRemoved);
  vehicle.onFree.Remove(this, &VehiclePool::OnFreed);
  if (_world) _world->Destroy(vehicle.gameObject());
  SpawnOne();
}

void VehiclePool::OnFreed(Vehicle& vehicle) {
  // No test for an entry already listed: a vehicle freed twice is offered twice.
  _freeSpawnPoints.push_back(vehicle.SpawnPoint);
  _free.emplace_back(&vehicle);
}
