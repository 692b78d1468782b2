#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Source/Scripts/Game/Characters/BodyPart.h"
#include "Source/Scripts/Game/Characters/Bot/BotAnimations.h"
#include "Source/Scripts/Game/Characters/Bot/Ragdoll.h"
#include "Source/Scripts/Game/Characters/Bot/Weapon.h"
#include "Source/Scripts/Game/Characters/Bot/WeaponPositionCorrector.h"
#include "Source/Scripts/Game/Characters/Character.h"
#include "Source/Scripts/UI/MiniMapMarker.h"
#include "engine/audio/AudioSource.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/AssetRef.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"

class ControlPoint;
namespace Velmor {
class MatchData;
}

// An AI soldier of either team. It picks a control point its team does not own, walks there
// on the navigation mesh, roams between the point's spawn spots until the colour changes, and
// on the way looks for enemies, fights them and rides free vehicles of its side. Its spawner
// initialises it and runs UpdateLogic once a frame; it has no per-frame callback of its own.
class Bot : public Character {
  FLAGFALL_REFLECT(Bot, Character, _weapon, _animator, _rigidbody, _bloodPrefab, _hips, _navMesh,
                   _ragdoll, _weaponCorrector, _audio, _bodyParts, _throwPower, _destroyDelay,
                   _rotationToTargetSpeed, _runningSpeedRange, _shootingTimeRange,
                   _noShootingTimeRange, _lookingAngleRange, _marker)

 public:
  static constexpr float ROUND_DISTANCE = 4;
  static constexpr float RAYCAST_DELAY = 1;
  static constexpr int MAX_BOT_ATTACKING_PLAYER = 2;
  static constexpr float MAX_LOOKING_DISTANCE = 2500;

  struct BotData {
    enum class MovingState : int {
      MovingToVehicle = 0,
      MovingByVehicle = 1,
      MovingToControlPoint = 2,
      TakingControlPoint = 3,
      Shooting = 4
    };

    bool isBlue = false;
    MovingState movingState = MovingState::MovingToControlPoint;
    engine::Ref<ControlPoint> controlPoint;
    engine::Vector3 targetPoint;
    std::string_view enemyTag;
    engine::Ref<Character> enemy;
    float shootDelay = 0;
    float shootingTime = 0;
    float noShootingTime = 0;
  };

  BotData Data;

  void Initialize();
  void UpdateLogic();
  void Stop();

  void OnCarStateChanged(bool isInCar);
  void OnControlPointTaken();
  void OnTriggerEnter(engine::Collider& other) override;
  void OnDestroy() override;

  // Fills the hit zones with every BodyPart under the bot.
  void FindBodyParts();

  // Whether a red bot has the player in plain sight; changing it shows or hides the bot's
  // enemy marker on the maps. A red bot checks once a RAYCAST_DELAY.
  bool PlayerVisible() const { return _playerVisible; }
  void SetPlayerVisible(bool visible);
  void CheckPlayerVisibility();

  bool initialized() const { return _initialized; }
  float lookingAngle() const { return _lookingAngle; }
  float raycastDelay() const { return _raycastDelay; }
  Vehicle* chosenVehicle() const { return _vehicle.get(); }
  float movingToVehicleTime() const { return _currentMovingToVehicleTime; }
  bool inactiveForCar() const { return _inactiveForCar; }
  Weapon& weapon() { return _weapon; }
  engine::NavMeshAgent* navMeshAgent() const { return _navMesh.get(); }
  void SetRanges(engine::Vector2 running, engine::Vector2 shooting, engine::Vector2 noShooting,
                 engine::Vector2 looking);

 private:
  Velmor::MatchData* Match() const;
  float Dt() const;
  bool IsNear(const engine::Vector3& target) const;
  // The agent's message when it is off the mesh or disabled; nothing when the destination is set.
  std::optional<std::string> SetDestination(const engine::Vector3& target);
  // Sets the destination; a failure is logged and the bot carries on.
  void Walk(const engine::Vector3& target);
  void SubscribeToPoint();
  void UnsubscribeFromPoint();

  void SubscribeBodyParts();
  void RandomizeBot();
  void SetLayers();
  void FindControlPoint(bool nearest);
  ControlPoint* GetRandomControlPoint(const std::vector<engine::Ref<ControlPoint>>& own,
                                      const std::vector<engine::Ref<ControlPoint>>& white);
  ControlPoint* GetNearestControlPoint(const std::vector<engine::Ref<ControlPoint>>& own,
                                       const std::vector<engine::Ref<ControlPoint>>& white);
  engine::Vector3 RandomSpawnPoint(const ControlPoint& point);
  void MoveToControlPoint();
  void OnMovingToControlPoint();
  void OnTakingControlPoint();
  void FindVehicle();
  bool TryVehicle(Vehicle* vehicle);
  void MoveToVehicle();
  void OnMovingToVehicle();

  // Sight and fighting.
  bool SightRay(const engine::Vector3& aimPoint, float maxDistance, engine::Collider*& hit);
  void TryFindEnemy();
  Character* RaycastPlayer();
  Character* RaycastEnemies();
  bool IsEnemyVisible();
  void StartShooting();
  void OnShooting();
  void StopShooting();
  void CalculateLookRotation();
  void OnHit(Character* shooter, int damage, engine::Vector3 velocity);
  void Die(Character& character);
  engine::Routine DestroyDelay();

  Weapon _weapon;
  engine::Ref<engine::Animator> _animator;
  engine::Ref<engine::Rigidbody> _rigidbody;
  engine::AssetRef<engine::Prefab> _bloodPrefab;
  engine::Ref<engine::Transform> _hips;
  engine::Ref<engine::NavMeshAgent> _navMesh;
  engine::Ref<Ragdoll> _ragdoll;
  engine::Ref<WeaponPositionCorrector> _weaponCorrector;
  engine::Ref<engine::AudioSource> _audio;
  std::vector<engine::Ref<BodyPart>> _bodyParts;
  float _throwPower = 20;
  float _destroyDelay = 6;
  float _rotationToTargetSpeed = 6;
  engine::Vector2 _runningSpeedRange{3.5f, 4.5f};
  engine::Vector2 _shootingTimeRange{2, 4};
  engine::Vector2 _noShootingTimeRange{1, 2};
  engine::Vector2 _lookingAngleRange{90, 120};
  engine::Ref<MiniMapMarker> _marker;
  float _shootingTime = 0;
  float _noShootingTime = 0;
  float _lookingAngle = 0;
  bool _inactiveForCar = false;
  std::optional<BotAnimations> _animations;
  engine::Vector3 _lastHitDirection;
  bool _initialized = false;
  std::uint32_t _layers = 0;
  float _raycastDelay = 0;
  engine::Vector3 _botPos;
  engine::Vector3 _enemyPos;
  engine::Vector3 _direction;
  engine::Ray _ray;
  engine::Vector3 _lookEulerAngles;
  engine::Quaternion _lookRotation;
  engine::Ref<Vehicle> _vehicle;
  float _currentMovingToVehicleTime = 0;
  bool _playerVisible = false;
  float _spotDelay = 0;  // until the next look for the player
  // The points whose colour change this bot listens to (at most one per point), so that a
  // destroyed bot never stays behind in a point's listeners.
  std::vector<engine::Ref<ControlPoint>> _subscribedPoints;
};
