#include "engine/navigation/NavigationWorld.h"

#include <recastnavigation/DetourCrowd.h>

#include <algorithm>

#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshBuildError.h"
#include "engine/scene/World.h"

namespace engine {

namespace {

// What a moving agent's steering does.
constexpr unsigned char kSteering = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE |
                                    DT_CROWD_SEPARATION | DT_CROWD_OPTIMIZE_VIS |
                                    DT_CROWD_OPTIMIZE_TOPO;

// A halted agent (stopped, or come to rest at its stopping distance) has no speed, so steering,
// separation and avoidance could only ever ask it for a velocity of zero: it skips them and costs
// next to nothing. It keeps the topology flag to take its turn in the crowd's queue as before.
dtCrowdAgentParams Parameters(const NavMeshAgent& agent, bool halted) {
  dtCrowdAgentParams p{};
  p.radius = agent.radius();
  p.height = agent.height();
  p.maxAcceleration = agent.acceleration();
  p.maxSpeed = halted ? 0 : agent.speed();
  p.collisionQueryRange = agent.radius() * 12.0f;
  p.pathOptimizationRange = agent.radius() * 30.0f;
  p.separationWeight = 2.0f;
  p.updateFlags = halted ? static_cast<unsigned char>(DT_CROWD_OPTIMIZE_TOPO) : kSteering;
  p.obstacleAvoidanceType = 0;
  p.queryFilterType = 0;
  return p;
}

// A moving agent with nothing near is steered at the cost of one in a throng, for nothing. With
// no other agent and no wall within its query range, avoidance has nothing to avoid: of the
// velocities it samples it picks one close to the velocity wanted, which the crowd takes as it
// is without avoidance. A path whose next corner is its end has no shortcut left to look for.
// The neighbours, walls and corners are those of the crowd's last step, some 20 cm of walking
// ago.
void LeaveOutIdleSteering(dtCrowdAgent& agent) {
  if (!agent.active || agent.params.maxSpeed <= 0) return;  // halted agents skip steering
  unsigned char flags = kSteering;
  if (agent.nneis == 0 && agent.boundary.getSegmentCount() == 0)
    flags &= ~DT_CROWD_OBSTACLE_AVOIDANCE;
  if (agent.ncorners == 1 && (agent.cornerFlags[0] & DT_STRAIGHTPATH_END))
    flags &= ~DT_CROWD_OPTIMIZE_VIS;
  agent.params.updateFlags = flags;
}

Vector3 ToVector(const float* v) {
  return {v[0], v[1], v[2]};
}

}  // namespace

void NavigationWorld::CrowdDeleter::operator()(dtCrowd* crowd) const {
  dtFreeCrowd(crowd);
}

NavigationWorld::NavigationWorld(World& world, Options options)
    : _world(world), _options(options) {}

NavigationWorld::~NavigationWorld() {
  for (NavMeshAgent* agent : _agents) {
    agent->_navigation = nullptr;
    agent->_crowdIndex = -1;
  }
}

void NavigationWorld::SetNavMesh(NavMesh mesh) {
  ClearNavMesh();
  _mesh.emplace(std::move(mesh));
  _crowd.reset(dtAllocCrowd());
  if (!_crowd || !_crowd->init(_options.maxAgents, _options.maxAgentRadius, &_mesh->detour()))
    throw NavMeshBuildError("navigation: the crowd could not be set up");
  // A modest avoidance search: it is most of the crowd's cost and bots need no finesse.
  dtObstacleAvoidanceParams avoidance = *_crowd->getObstacleAvoidanceParams(0);
  avoidance.velBias = 0.5f;
  avoidance.adaptiveDivs = 5;
  avoidance.adaptiveRings = 2;
  avoidance.adaptiveDepth = 2;
  _crowd->setObstacleAvoidanceParams(0, &avoidance);
  for (NavMeshAgent* agent : _agents)
    Place(*agent, agent->transform().position());
}

void NavigationWorld::ClearNavMesh() {
  for (NavMeshAgent* agent : _agents) {
    agent->_crowdIndex = -1;
    agent->_hasDestination = false;
  }
  _crowd.reset();
  _mesh.reset();
}

bool NavigationWorld::SamplePosition(const Vector3& source, float maxDistance, NavMeshHit& hit,
                                     std::uint32_t areaMask) const {
  hit = NavMeshHit{};
  return _mesh && _mesh->SamplePosition(source, maxDistance, hit, areaMask);
}

bool NavigationWorld::CalculatePath(const Vector3& from, const Vector3& to, NavMeshPath& path,
                                    std::uint32_t areaMask) const {
  path.corners.clear();
  path.status = NavMeshPathStatus::Invalid;
  return _mesh && _mesh->CalculatePath(from, to, path, areaMask);
}

void NavigationWorld::Update(float deltaTime) {
  if (!_crowd || _agents.empty()) return;
  for (NavMeshAgent* agent : _agents)
    Follow(*agent);
  if (deltaTime <= 0) return;
  _sinceStep += deltaTime;
  constexpr float kSlack = 1e-4f;  // two float frames of 1/60 s make a step of 1/30 s
  if (_sinceStep + kSlack < _options.crowdStep) {
    for (NavMeshAgent* agent : _agents)
      Glide(*agent, deltaTime);
    return;
  }
  for (const NavMeshAgent* agent : _agents)
    if (agent->_crowdIndex >= 0)
      LeaveOutIdleSteering(*_crowd->getEditableAgent(agent->_crowdIndex));
  _crowd->update(_sinceStep, nullptr);
  _sinceStep = 0;
  for (NavMeshAgent* agent : _agents)
    WriteBack(*agent, deltaTime);
}

void NavigationWorld::Register(NavMeshAgent& agent) {
  _agents.push_back(&agent);
  agent._hasDestination = false;
  agent._destinationFailed = false;
  agent._withinStoppingDistance = false;
  Place(agent, agent.transform().position());
}

void NavigationWorld::Unregister(NavMeshAgent& agent) {
  Remove(agent);
  std::erase(_agents, &agent);
}

bool NavigationWorld::Place(NavMeshAgent& agent, const Vector3& position) {
  Remove(agent);
  Transform& transform = agent.transform();
  bool placed = false;
  if (_crowd) {
    const float point[3] = {position.x, position.y, position.z};
    dtPolyRef ref = 0;
    float nearest[3];
    _crowd->getNavMeshQuery()->findNearestPoly(point, _crowd->getQueryHalfExtents(),
                                               _crowd->getFilter(0), &ref, nearest);
    if (ref) {
      const dtCrowdAgentParams params = Parameters(agent, agent._isStopped);
      agent._withinStoppingDistance = false;
      agent._crowdIndex = _crowd->addAgent(nearest, &params);
      if (agent._crowdIndex >= 0) {
        transform.SetPosition(ToVector(nearest));
        placed = true;
      } else {
        _world.log().Warning("{}: the navigation crowd is full ({} agents)",
                             agent.gameObject().Path(), _options.maxAgents);
      }
    }
  }
  // Remembered even when nothing was found, so an agent left off the mesh is tried again only
  // once its object moves.
  agent._placedPosition = transform.position();
  agent._placedVersion = transform.version();
  return placed;
}

void NavigationWorld::Remove(NavMeshAgent& agent) {
  if (_crowd && agent._crowdIndex >= 0) _crowd->removeAgent(agent._crowdIndex);
  agent._crowdIndex = -1;
}

void NavigationWorld::Follow(NavMeshAgent& agent) {
  Transform& transform = agent.transform();
  if (transform.version() == agent._placedVersion) return;
  // A turn (a bot facing its enemy) keeps the agent where it is; only a move places it again.
  const Vector3 position = transform.position();
  agent._placedVersion = transform.version();
  const float moved = (position - agent._placedPosition).sqrMagnitude();
  if (moved < 1e-6f) return;
  // A nudge (physics settling the body) slides the agent along its corridor and keeps the
  // path; anything farther is a new start.
  constexpr float kNudge = 1.0f;
  dtCrowdAgent* crowdAgent =
      agent._crowdIndex >= 0 ? _crowd->getEditableAgent(agent._crowdIndex) : nullptr;
  if (crowdAgent && crowdAgent->active && crowdAgent->state == DT_CROWDAGENT_STATE_WALKING &&
      moved <= kNudge * kNudge) {
    const float point[3] = {position.x, position.y, position.z};
    crowdAgent->corridor.movePosition(point, &_mesh->query(), _crowd->getFilter(0));
    const float* onMesh = crowdAgent->corridor.getPos();
    std::copy(onMesh, onMesh + 3, crowdAgent->npos);
    agent._placedPosition = position;
    return;
  }
  const bool heading = agent._hasDestination;
  const Vector3 destination = agent._destination;
  if (Place(agent, position) && heading) RequestTarget(agent, destination);
}

bool NavigationWorld::RequestTarget(NavMeshAgent& agent, const Vector3& target) {
  if (!_crowd || agent._crowdIndex < 0) return false;
  const float point[3] = {target.x, target.y, target.z};
  dtPolyRef ref = 0;
  float nearest[3];
  _crowd->getNavMeshQuery()->findNearestPoly(point, _crowd->getQueryHalfExtents(),
                                             _crowd->getFilter(0), &ref, nearest);
  if (!ref || !_crowd->requestMoveTarget(agent._crowdIndex, ref, nearest)) {
    ResetTarget(agent);
    agent._destinationFailed = true;
    return false;
  }
  agent._destination = ToVector(nearest);
  agent._hasDestination = true;
  agent._destinationFailed = false;
  if (agent._withinStoppingDistance) {
    agent._withinStoppingDistance = false;
    ApplyParameters(agent);
  }
  return true;
}

void NavigationWorld::ResetTarget(NavMeshAgent& agent) {
  if (_crowd && agent._crowdIndex >= 0) _crowd->resetMoveTarget(agent._crowdIndex);
  agent._hasDestination = false;
  agent._destinationFailed = false;
}

void NavigationWorld::ApplyParameters(NavMeshAgent& agent) {
  if (!_crowd || agent._crowdIndex < 0) return;
  const bool halted = agent._isStopped || agent._withinStoppingDistance;
  const dtCrowdAgentParams params = Parameters(agent, halted);
  _crowd->updateAgentParameters(agent._crowdIndex, &params);
}

const dtCrowdAgent* NavigationWorld::CrowdAgent(const NavMeshAgent& agent) const {
  if (!_crowd || agent._crowdIndex < 0) return nullptr;
  const dtCrowdAgent* crowdAgent = _crowd->getAgent(agent._crowdIndex);
  return crowdAgent && crowdAgent->active ? crowdAgent : nullptr;
}

void NavigationWorld::Move(NavMeshAgent& agent, const Vector3& position, const Vector3& heading,
                           float deltaTime) {
  Transform& transform = agent.transform();
  Quaternion rotation = transform.rotation();
  if (agent._angularSpeed > 0 && heading.sqrMagnitude() > 1e-4f)
    rotation = Quaternion::RotateTowards(rotation, Quaternion::LookRotation(heading),
                                         agent._angularSpeed * deltaTime);
  // Idle agents leave their transform alone, so nothing downstream sees a change.
  if (!(position == transform.position()) || !(rotation == transform.rotation()))
    transform.SetPositionAndRotation(position, rotation);
  agent._placedPosition = position;
  agent._placedVersion = transform.version();
}

void NavigationWorld::Glide(NavMeshAgent& agent, float deltaTime) {
  const dtCrowdAgent* crowdAgent = CrowdAgent(agent);
  if (!crowdAgent) return;
  const Vector3 velocity = ToVector(crowdAgent->vel);
  Move(agent, ToVector(crowdAgent->npos) + velocity * _sinceStep, {velocity.x, 0, velocity.z},
       deltaTime);
}

void NavigationWorld::WriteBack(NavMeshAgent& agent, float deltaTime) {
  const dtCrowdAgent* crowdAgent = CrowdAgent(agent);
  if (!crowdAgent) return;
  const Vector3 velocity = ToVector(crowdAgent->vel);
  Move(agent, ToVector(crowdAgent->npos), {velocity.x, 0, velocity.z}, deltaTime);

  // Halting starts early by the braking distance, so the agent comes to rest at about the
  // stopping distance rather than coasting past it.
  const float braking =
      agent._acceleration > 0 ? velocity.sqrMagnitude() / (2 * agent._acceleration) : 0.0f;
  const bool within = agent._stoppingDistance > 0 && agent.hasPath() &&
                      agent.remainingDistance() <= agent._stoppingDistance + braking;
  if (within != agent._withinStoppingDistance) {
    agent._withinStoppingDistance = within;
    ApplyParameters(agent);
  }
}

}  // namespace engine
