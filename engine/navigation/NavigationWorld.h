#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/navigation/NavMesh.h"
#include "engine/scene/Subsystem.h"

class dtCrowd;
struct dtCrowdAgent;

namespace engine {

class NavMeshAgent;
class World;

// The navigation of one world: the loaded mesh, the crowd its agents belong to, and the step
// (after the behaviours' Update) that moves the crowd and writes the agents' objects. Steering
// a crowd costs far more than drawing it, so the crowd steps at a lower rate than the frames.
class NavigationWorld : public Subsystem {
 public:
  struct Options {
    int maxAgents = 256;
    float maxAgentRadius = 4.0f;  // the largest agent (a tank); also how far agents snap
    // The crowd (steering, avoidance, paths) steps at most once in this time; in the frames
    // between, agents glide on along their velocity. 0: a step every frame. A soldier walking
    // at 4 m/s goes 20 cm between steps, and the crowd was a seventh of a battle's cost at 30.
    float crowdStep = 1.0f / 20;
  };

  explicit NavigationWorld(World& world) : NavigationWorld(world, Options{}) {}
  NavigationWorld(World& world, Options options);
  ~NavigationWorld() override;
  NavigationWorld(const NavigationWorld&) = delete;
  NavigationWorld& operator=(const NavigationWorld&) = delete;

  // Replaces the mesh; every enabled agent is placed on the new one and loses its path.
  void SetNavMesh(NavMesh mesh);
  void ClearNavMesh();
  const NavMesh* navMesh() const { return _mesh ? &*_mesh : nullptr; }
  NavMesh* navMesh() { return _mesh ? &*_mesh : nullptr; }
  std::size_t agentCount() const { return _agents.size(); }

  // The mesh's queries; false (a miss, an Invalid path) while there is no mesh.
  bool SamplePosition(const Vector3& source, float maxDistance, NavMeshHit& hit,
                      std::uint32_t areaMask = NavMesh::kAllAreas) const;
  bool CalculatePath(const Vector3& from, const Vector3& to, NavMeshPath& path,
                     std::uint32_t areaMask = NavMesh::kAllAreas) const;

  void Update(float deltaTime) override;

 private:
  friend class NavMeshAgent;

  struct CrowdDeleter {
    void operator()(dtCrowd* crowd) const;
  };

  void Register(NavMeshAgent& agent);
  void Unregister(NavMeshAgent& agent);
  // Puts the agent into the crowd at the mesh point nearest `position`; false if none is near.
  bool Place(NavMeshAgent& agent, const Vector3& position);
  void Remove(NavMeshAgent& agent);
  // Places the agent again when something else moved its object since navigation last did.
  void Follow(NavMeshAgent& agent);
  bool RequestTarget(NavMeshAgent& agent, const Vector3& target);
  void ResetTarget(NavMeshAgent& agent);
  void ApplyParameters(NavMeshAgent& agent);
  const dtCrowdAgent* CrowdAgent(const NavMeshAgent& agent) const;
  void WriteBack(NavMeshAgent& agent, float deltaTime);
  // Between crowd steps: on from the last step's place along the agent's velocity.
  void Glide(NavMeshAgent& agent, float deltaTime);
  // Puts the agent's object at `position`, turned toward `heading` at its angular speed.
  void Move(NavMeshAgent& agent, const Vector3& position, const Vector3& heading, float deltaTime);

  World& _world;
  Options _options;
  std::optional<NavMesh> _mesh;
  std::unique_ptr<dtCrowd, CrowdDeleter> _crowd;
  std::vector<NavMeshAgent*> _agents;  // live agents; each leaves in OnDisable
  float _sinceStep = 0;                // time since the crowd last stepped
};

}  // namespace engine
