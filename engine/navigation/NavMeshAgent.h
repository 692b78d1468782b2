#pragma once

#include <cstdint>

#include "engine/math/Vector3.h"
#include "engine/navigation/NavMeshPathStatus.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Reflect.h"

namespace engine {

class NavigationWorld;

// Moves its object over the navigation mesh as a member of the world's DetourCrowd: paths to a
// destination, steers round other agents, turns the object towards where it goes. While
// enabled it stands on the mesh point nearest its object; moving the object (a spawn, a
// vehicle's exit) places it again. The NavigationWorld writes its position each frame.
class NavMeshAgent : public Behaviour {
  FLAGFALL_REFLECT(NavMeshAgent, engine::Behaviour, _speed, _angularSpeed, _acceleration,
                   _stoppingDistance, _radius, _height)

 public:
  // Throws NavMeshAgentError when the agent is disabled or not on the mesh. False when no mesh
  // point is near `target` (pathStatus becomes Invalid).
  bool SetDestination(const Vector3& target);
  // The mesh point the agent is heading for (where SetDestination snapped the target).
  Vector3 destination() const { return _destination; }

  float speed() const { return _speed; }
  void SetSpeed(float value);
  float angularSpeed() const { return _angularSpeed; }  // degrees per second
  void SetAngularSpeed(float value) { _angularSpeed = value; }
  float acceleration() const { return _acceleration; }
  void SetAcceleration(float value);
  // The agent stops this far from its destination.
  float stoppingDistance() const { return _stoppingDistance; }
  void SetStoppingDistance(float value) { _stoppingDistance = value; }
  float radius() const { return _radius; }
  void SetRadius(float value);
  float height() const { return _height; }
  void SetHeight(float value);

  bool isOnNavMesh() const;
  // Along the path; 0 without one, infinity while a path is being searched.
  float remainingDistance() const;
  bool hasPath() const;
  bool pathPending() const;
  NavMeshPathStatus pathStatus() const;
  bool isStopped() const { return _isStopped; }
  // A stopped agent slows to a halt but keeps its path.
  void SetStopped(bool value);
  Vector3 velocity() const;

  // Puts the agent (and its object) on the mesh point nearest `position`, dropping its path.
  // False when there is none nearby; the agent is then off the mesh.
  bool Warp(const Vector3& position);
  void ResetPath();

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class NavigationWorld;

  float _speed = 3.5f;
  float _angularSpeed = 120.0f;
  float _acceleration = 8.0f;
  float _stoppingDistance = 0.0f;
  float _radius = 0.5f;
  float _height = 2.0f;

  // Kept by NavigationWorld.
  NavigationWorld* _navigation = nullptr;
  int _crowdIndex = -1;
  // Where navigation last put the object, and the transform's version then.
  Vector3 _placedPosition;
  std::uint32_t _placedVersion = 0;
  Vector3 _destination;
  bool _hasDestination = false;
  bool _destinationFailed = false;
  bool _isStopped = false;
  bool _withinStoppingDistance = false;
};

}  // namespace engine
