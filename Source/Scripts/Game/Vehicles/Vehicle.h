#pragma once

#include "engine/core/Event.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Reflect.h"
#include "engine/scene/Transform.h"

class Character;

// The base of every vehicle. Harm reaches a vehicle only through Damage; the seats are taken
// and left through SitDown and StandUp.
class Vehicle : public engine::Behaviour {
 public:
  // The seat a character occupies; vehicle is null while the character is on foot.
  struct VehicleData {
    FLAGFALL_REFLECT(VehicleData, void, vehicle, exitPlace, driver)

    engine::Ref<Vehicle> vehicle;
    engine::Ref<engine::Transform> exitPlace;
    bool driver = false;
  };

  FLAGFALL_REFLECT(Vehicle, engine::Behaviour, FreePlacesCount)

  // Seats not yet promised to a bot: pools hand them out, bots give back what they gave up.
  int FreePlacesCount = 0;
  // The spot its pool made it on.
  engine::Ref<engine::Transform> SpawnPoint;
  // Raised by the vehicle kind when the wreck is to be removed, and when a bot driver (a jeep)
  // or any pilot (a helicopter) leaves; the pool listens.
  engine::Event<Vehicle&> onDestroy;
  engine::Event<Vehicle&> onFree;

  // True until destroyed.
  bool alive() const { return _alive; }

  virtual void Initialize() = 0;
  virtual void SitDown(Character& character) = 0;
  virtual void StandUp(Character& character) = 0;
  virtual void MoveTo(const engine::Vector3& target) = 0;
  // `shooter` is the one to credit, or null.
  virtual void Damage(Character* shooter, int damage) = 0;

 protected:
  void SetAlive(bool alive) { _alive = alive; }

 private:
  bool _alive = true;
};
