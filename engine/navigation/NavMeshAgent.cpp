/*
 * Exposes one agent of the Detour crowd as a component: commands go to the NavigationWorld, and
 * the state getters read the crowd agent afresh on each call. OnEnable looks up that subsystem and
 * registers, and OnDisable unregisters and drops the pointer, so _navigation also tells whether
 * the agent is attached. Without it the getters give neutral answers and the setters only store
 * their value, while SetDestination throws.
 */
#include "engine/navigation/NavMeshAgent.h"

#include <recastnavigation/DetourCrowd.h>

#include <limits>

#include "engine/navigation/NavMeshAgentError.h"
#include "engine/navigation/NavigationWorld.h"
#include "engine/scene/World.h"

namespace engine {

bool NavMeshAgent::SetDestination(const Vector3& target) {
  if (!isActiveAndEnabled() || !_navigation)
    throw NavMeshAgentError(gameObject().Path() +
                            ": SetDestination can only be called on an enabled navigation agent");
  // Follow must come before the mesh check, so that the check sees the agent's crowd state after
  // that call.
  _navigation->Follow(*this);
  if (!isOnNavMesh())
    throw NavMeshAgentError(gameObject().Path() +
                            ": SetDestination can only be called on an agent placed on the "
                            "navigation mesh");
  return _navigation->RequestTarget(*this, target);
}

void NavMeshAgent::SetSpeed(float value) {
  _speed = value;
  // Passes the new value on to the crowd at once; while detached only the field changes.
  if (_navigation) _navigation->ApplyParameters(*this);
}

void NavMeshAgent::SetAcceleration(float value) {
  _acceleration = value;
  if (_navigation) _navigation->ApplyParameters(*this);
}

void NavMeshAgent::SetRadius(float value) {
  _radius = value;
  if (_navigation) _navigation->ApplyParameters(*this);
}

void NavMeshAgent::SetHeight(float value) {
  _height = value;
  if (_navigation) _navigation->ApplyParameters(*this);
}

void NavMeshAgent::SetStopped(bool value) {
  _isStopped = value;
  if (_navigation) _navigation->ApplyParameters(*this);
}

bool NavMeshAgent::isOnNavMesh() const {
  // The crowd can hold an agent that has no valid place on the mesh, so having a crowd agent is
  // not enough.
  const dtCrowdAgent* agent = _navigation ? _navigation->CrowdAgent(*this) : nullptr;
  return agent && agent->state != DT_CROWDAGENT_STATE_INVALID;
}

bool NavMeshAgent::hasPath() const {
  const dtCrowdAgent* agent = _navigation ? _navigation->CrowdAgent(*this) : nullptr;
  return agent && _hasDestination && agent->targetState == DT_CROWDAGENT_TARGET_VALID;
}

bool NavMeshAgent::pathPending() const {
  const dtCrowdAgent* agent = _navigation ? _navigation->CrowdAgent(*this) : nullptr;
  if (!agent || !_hasDestination) return false;
  const auto state = agent->targetState;
  // Covers the whole wait, from the fresh request through the queue to the running search.
  return state == DT_CROWDAGENT_TARGET_REQUESTING ||
         state == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
         state == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

NavMeshPathStatus NavMeshAgent::pathStatus() const {
  // Tested first, because a target that could not be placed must read as Invalid even with no
  // destination set. Complete is also the answer with no destination or while a search is pending,
  // so ask pathPending before trusting it.
  if (_destinationFailed) return NavMeshPathStatus::Invalid;
  const dtCrowdAgent* agent = _navigation ? _navigation->CrowdAgent(*this) : nullptr;
  if (!agent || !_hasDestination) return NavMeshPathStatus::Complete;
  if (agent->targetState == DT_CROWDAGENT_TARGET_FAILED) return NavMeshPathStatus::Invalid;
  if (agent->targetState == DT_CROWDAGENT_TARGET_VALID && agent->partial)
    return NavMeshPathStatus::Partial;
  return NavMeshPathStatus::Complete;
}

float NavMeshAgent::remainingDistance() const {
  const dtCrowdAgent* agent = _navigation ? _navigation->CrowdAgent(*this) : nullptr;
  if (!agent || !_hasDestination) return 0;
  // Infinity keeps a test such as `remainingDistance() < 1` from reading an unfinished search as
  // an arrival.
  if (pathPending()) return std::numeric_limits<float>::infinity();
  if (agent->targetState != DT_CROWDAGENT_TARGET_VALID) return 0;
  // From where the object was put, which runs ahead of the crowd between its steps. The crowd
  // keeps only the next few corners; past them the rest is taken as straight.
  Vector3 from = _placedPosition;
  float distance = 0;
  for (int i = 0; i < agent->ncorners; ++i) {
    const float* c = &agent->cornerVerts[i * 3];
    const Vector3 corner{c[0], c[1], c[2]};
    distance += Vector3::Distance(from, corner);
    from = corner;
  }
  // The count test guards the index, which would be -1 with no corners. From (0, 0, 0) through
  // corners (3, 0, 0) and (3, 0, 4) the sum is 7. If the last corner is not the path's end and the
  // target is (3, 0, 10), the straight rest adds 6, giving 13.
  const bool reachesEnd =
      agent->ncorners > 0 && (agent->cornerFlags[agent->ncorners - 1] & DT_STRAIGHTPATH_END);
  if (!reachesEnd)
    distance += Vector3::Distance(
        from, Vector3{agent->targetPos[0], agent->targetPos[1], agent->targetPos[2]});
  return distance;
}

Vector3 NavMeshAgent::velocity() const {
  const dtCrowdAgent* agent = _navigation ? _navigation->CrowdAgent(*this) : nullptr;
  if (!agent) return Vector3::zero();
  return {agent->vel[0], agent->vel[1], agent->vel[2]};
}

bool NavMeshAgent::Warp(const Vector3& position) {
  if (!_navigation) return false;
  // The old target goes first, so the agent does not set off from its new place towards it. It is
  // lost even when Place then fails.
  _navigation->ResetTarget(*this);
  return _navigation->Place(*this, position);
}

void NavMeshAgent::ResetPath() {
  if (_navigation) _navigation->ResetTarget(*this);
}

void NavMeshAgent::OnEnable() {
  // A world without a NavigationWorld leaves this null, and the agent stays idle.
  _navigation = world().GetSubsystem<NavigationWorld>();
  if (_navigation) _navigation->Register(*this);
}

void NavMeshAgent::OnDisable() {
  if (_navigation) _navigation->Unregister(*this);
  _navigation = nullptr;
  // Enabling the agent again does not resume the old destination.
  _hasDestination = false;
}

}  // namespace engine
