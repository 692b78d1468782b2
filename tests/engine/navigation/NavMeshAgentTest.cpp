/*
 * Runs agents through simulated frames on a walled yard and checks how they steer, stop, and cope
 * with being moved, disabled or left without a mesh. The fixture sets the mesh before a test
 * spawns its first agent; a test then gives destinations, advances frames and reads the transforms
 * back. Some effects must show at once and others only after a frame, so where a test calls
 * w.Frames is part of what it checks. Distances to a goal are mostly taken in the ground plane.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <vector>

#include "NavTestGeometry.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshAgentError.h"
#include "engine/navigation/NavigationModule.h"
#include "engine/navigation/NavigationWorld.h"
#include "support/TestWorld.h"

using engine::GameObject;
using engine::NavigationWorld;
using engine::NavMesh;
using engine::NavMeshAgent;
using engine::NavMeshAgentError;
using engine::NavMeshPathStatus;
using engine::Vector3;

namespace {

// Leaves height out, so an agent that sits slightly off the surface isn't counted as further away:
// (0, 0.3, 0) to (3, 0, 4) is 5.
float Flat(const Vector3& a, const Vector3& b) {
  return std::hypot(a.x - b.x, a.z - b.z);
}

class NavMeshAgentTest : public ::testing::Test {
 protected:
  NavMeshAgentTest() {
    // The order matters: install first, then look up the subsystem, then set the mesh, so that
    // spawned agents have something to stand on.
    engine::InstallNavigation(*w);
    navigation = w->GetSubsystem<NavigationWorld>();
    navigation->SetNavMesh(NavMesh::Build(WalledYard()));
  }

  // The position is set before the component is added, so the agent starts from there and not from
  // the origin. The counter gives each object its own name, which the off-mesh test looks for in
  // an error. The reference is good only while the object lives.
  NavMeshAgent& Spawn(const Vector3& at) {
    GameObject& object = w->CreateGameObject("agent" + std::to_string(++count));
    object.transform().SetPosition(at);
    return object.AddComponent<NavMeshAgent>();
  }

  // Runs headless frames until every agent is within `reach` of its goal, or a simulated minute.
  bool RunUntilArrived(const std::vector<NavMeshAgent*>& agents, const std::vector<Vector3>& goals,
                       float reach) {
    for (int frame = 0; frame < 3600; ++frame) {
      w.Frames(1);
      bool all = true;
      // goals[i] belongs to agents[i], so goals must be at least as long as agents. All of them
      // have to be in reach in the same frame: one that arrives and is pushed away again delays
      // the result. With no agents this is true after the first frame.
      for (std::size_t i = 0; i < agents.size(); ++i)
        all = all && Flat(agents[i]->transform().position(), goals[i]) <= reach;
      if (all) return true;
    }
    return false;
  }

  TestWorld w;
  NavigationWorld* navigation = nullptr;
  int count = 0;
};

TEST_F(NavMeshAgentTest, TwentyAgentsReachTheirGoalsAcrossTheWall) {
  std::vector<NavMeshAgent*> agents;
  std::vector<Vector3> goals;
  for (int i = 0; i < 20; ++i) {
    // Starts run from -11.4 to 11.4 in steps of 1.2. They are lifted by 0.3 so that the snap to
    // the ground has something to do.
    const float x = -11.4f + 1.2f * static_cast<float>(i);
    agents.push_back(&Spawn({x, 0.3f, -8}));
    goals.push_back({-x, 0, 8});  // crossing over, so they meet at both ends of the wall
  }
  w.Frames(1);
  for (std::size_t i = 0; i < agents.size(); ++i) {
    ASSERT_TRUE(agents[i]->isOnNavMesh()) << i;
    EXPECT_NEAR(agents[i]->transform().position().y, 0, 0.3f) << i << ": snapped onto the mesh";
    EXPECT_TRUE(agents[i]->SetDestination(goals[i])) << i;
  }
  EXPECT_TRUE(RunUntilArrived(agents, goals, 1.0f));
  for (std::size_t i = 0; i < agents.size(); ++i) {
    EXPECT_EQ(agents[i]->pathStatus(), NavMeshPathStatus::Complete) << i;
    EXPECT_LT(agents[i]->remainingDistance(), 1.0f) << i;
  }
}

TEST_F(NavMeshAgentTest, AgentsMeetingHeadOnStepAsideInTime) {
  // Far apart, each walks as if alone; closing in, each must see the other soon enough to step
  // aside before they meet, rather than be pushed apart as they bump.
  NavMeshAgent& east = Spawn({-12, 0, -8});
  // Set 0.1 to the side, so the two aren't exactly in line. That alone is well short of the 0.4
  // demanded below, so the rest must come from steering.
  NavMeshAgent& west = Spawn({12, 0, -8.1f});
  w.Frames(1);
  ASSERT_TRUE(east.SetDestination({12, 0, -8}));
  ASSERT_TRUE(west.SetDestination({-12, 0, -8}));
  // -1 means not measured yet. Only the first frame within 2.5 m is kept, and if they never get
  // that close the value stays negative and fails the check.
  float aside = -1;
  for (int frame = 0; frame < 600; ++frame) {
    w.Frames(1);
    const Vector3 a = east.transform().position(), b = west.transform().position();
    if (aside < 0 && b.x - a.x <= 2.5f) aside = std::abs(b.z - a.z);
  }
  EXPECT_GT(aside, 0.4f) << "m apart across their way, 2.5 m before they meet";
  // Stepping aside mustn't cost them their goals: both still have to reach the far ends.
  EXPECT_LT(Flat(east.transform().position(), {12, 0, -8}), 1.0f);
  EXPECT_LT(Flat(west.transform().position(), {-12, 0, -8}), 1.0f);
}

TEST_F(NavMeshAgentTest, OneAgentWalksFacesItsWayAndStopsShort) {
  NavMeshAgent& agent = Spawn({-15, 0, -5});
  agent.SetSpeed(5);
  agent.SetStoppingDistance(3);
  agent.SetAngularSpeed(720);
  const Vector3 goal{15, 0, -5};
  ASSERT_TRUE(agent.SetDestination(goal));
  // Only near, as the destination may be moved onto the mesh.
  EXPECT_NEAR(agent.destination().x, 15, 0.3f);
  // Half a second, enough to gather speed and to turn, at up to 720 degrees a second.
  w.Frames(30);
  EXPECT_TRUE(agent.hasPath());
  EXPECT_FALSE(agent.pathPending());
  EXPECT_GT(agent.velocity().x, 3.0f);
  EXPECT_GT(agent.transform().forward().x, 0.95f) << "turned towards where it goes";
  // The way runs along the wall and not across it, so the path left is as long as the straight
  // line.
  EXPECT_NEAR(agent.remainingDistance(), Flat(agent.transform().position(), goal), 0.5f);

  // The crowd steps every third frame at 60 frames a second; the agent moves in every frame.
  for (int frame = 0; frame < 4; ++frame) {
    const Vector3 before = agent.transform().position();
    const float remaining = agent.remainingDistance();
    w.Frames(1);
    const float moved = Flat(agent.transform().position(), before);
    // 5 m/s is about 0.083 m a frame. An agent moved only on crowd steps would show 0 in two
    // frames and 0.25 in the third, both outside the tolerance.
    EXPECT_NEAR(moved, 5.0f / 60, 0.02f) << "frame " << frame;
    // The distance left must fall in step with the movement in each frame, not just when the crowd
    // steps. A tenth of the movement is allowed as slack.
    EXPECT_LT(agent.remainingDistance(), remaining - moved * 0.9f) << "frame " << frame;
  }

  // Stopping 3 short of the goal makes a run of 27 m, about 5.4 s at full speed, so after 10 more
  // seconds the agent should be at rest.
  w.Frames(600);
  const float left = Flat(agent.transform().position(), goal);
  EXPECT_NEAR(left, 3.0f, 0.5f) << "comes to rest at about the stopping distance";
  EXPECT_LT(agent.velocity().magnitude(), 0.05f);

  agent.ResetPath();
  EXPECT_FALSE(agent.hasPath());
  EXPECT_EQ(agent.remainingDistance(), 0);
}

TEST_F(NavMeshAgentTest, StoppedAgentHaltsAndGoesOn) {
  NavMeshAgent& agent = Spawn({-15, 0, -5});
  ASSERT_TRUE(agent.SetDestination({15, 0, -5}));
  w.Frames(60);
  agent.SetStopped(true);
  // The first 60 frames are for braking. The halt is measured only over the 30 after them, so the
  // braking distance doesn't count as drift.
  w.Frames(60);
  const Vector3 halted = agent.transform().position();
  w.Frames(30);
  EXPECT_LT(Flat(agent.transform().position(), halted), 0.01f);
  // Stopping keeps the path, which is why the agent goes on below without a new SetDestination.
  EXPECT_TRUE(agent.hasPath());
  agent.SetStopped(false);
  w.Frames(30);
  EXPECT_GT(agent.transform().position().x, halted.x + 1);
}

// An agent at rest skips the crowd's steering; a new destination must bring it back, round the
// end of the wall and past another agent standing at rest on the way.
TEST_F(NavMeshAgentTest, AgentAtRestSetsOffAgainForANewDestination) {
  NavMeshAgent& agent = Spawn({-15, 0, -5});
  agent.SetStoppingDistance(1);
  ASSERT_TRUE(agent.SetDestination({-5, 0, -5}));
  w.Frames(300);
  // An assert, because the rest of the test means nothing unless the agent has really come to
  // rest.
  ASSERT_LT(agent.velocity().magnitude(), 0.05f) << "came to rest";
  NavMeshAgent& bystander = Spawn({-9, 0, -3});
  // Its own position as the goal gives the bystander a destination with nowhere to go, so it
  // stands on the way as an agent at rest.
  ASSERT_TRUE(bystander.SetDestination(bystander.transform().position()));
  w.Frames(60);

  const Vector3 goal{5, 0, 8};
  ASSERT_TRUE(agent.SetDestination(goal));
  // The reach must be larger than the stopping distance of 1, or an agent that stops correctly
  // would never count as arrived.
  EXPECT_TRUE(RunUntilArrived({&agent}, {goal}, 1.5f));
  EXPECT_EQ(agent.pathStatus(), NavMeshPathStatus::Complete);
}

TEST_F(NavMeshAgentTest, SetDestinationThrowsWhenDisabledOrOffTheMesh) {
  NavMeshAgent& disabled = Spawn({-5, 0, -5});
  // No frame runs in this test, so each change of state has to take effect inside the call that
  // makes it.
  disabled.SetEnabled(false);
  EXPECT_FALSE(disabled.isOnNavMesh());
  EXPECT_THROW(disabled.SetDestination({5, 0, -5}), NavMeshAgentError);

  GameObject& inactive = w->CreateGameObject("inactive");
  // Inactive before the component is added, so this agent has not been active at any point, unlike
  // the one above that was switched off.
  inactive.SetActive(false);
  EXPECT_THROW(inactive.AddComponent<NavMeshAgent>().SetDestination({5, 0, -5}), NavMeshAgentError);

  NavMeshAgent& away = Spawn({300, 0, 300});
  EXPECT_FALSE(away.isOnNavMesh());
  // Caught by hand to see that the message names the object, so that a log tells which agent was
  // at fault.
  try {
    away.SetDestination({5, 0, -5});
    ADD_FAILURE() << "no throw off the mesh";
  } catch (const NavMeshAgentError& e) {
    EXPECT_NE(std::string(e.what()).find(away.gameObject().name()), std::string::npos);
  }
  // A warp to a place without mesh reports false. The next one lands on the mesh and makes the
  // agent usable again at once.
  EXPECT_FALSE(away.Warp({400, 0, 0}));
  EXPECT_TRUE(away.Warp({-5, 0, -6}));
  EXPECT_TRUE(away.isOnNavMesh());
  EXPECT_NO_THROW(away.SetDestination({5, 0, -5}));

  // A destination with no mesh near it is refused without a throw.
  EXPECT_FALSE(away.SetDestination({0, 0, 300}));
  // The refusal also replaces the goal accepted just before: nothing of that path is left.
  EXPECT_EQ(away.pathStatus(), NavMeshPathStatus::Invalid);
  EXPECT_FALSE(away.hasPath());
}

TEST_F(NavMeshAgentTest, VehicleRideDisablesMovesAndReenables) {
  // Boarding disables the agent, the vehicle carries the object, leaving enables it again.
  NavMeshAgent& agent = Spawn({-15, 0, -5});
  ASSERT_TRUE(agent.SetDestination({-15, 0, 5}));
  w.Frames(10);
  agent.SetEnabled(false);
  // Disabling takes the agent out of the count at once, without waiting for a frame.
  EXPECT_EQ(navigation->agentCount(), 0u);
  // 1.2 above the ground, so a snap by the disabled agent would show in the exact comparison
  // below.
  agent.transform().SetPosition({12, 1.2f, 8});
  w.Frames(10);
  EXPECT_EQ(agent.transform().position(), (Vector3{12, 1.2f, 8})) << "a disabled agent is left be";
  // Enabling places the agent from where the object is now and pulls it down to the mesh. The
  // destination doesn't survive, so a new one is needed.
  agent.SetEnabled(true);
  EXPECT_TRUE(agent.isOnNavMesh());
  EXPECT_FALSE(agent.hasPath()) << "the old path is gone";
  EXPECT_NEAR(agent.transform().position().y, 0, 0.3f);
  EXPECT_NEAR(agent.transform().position().x, 12, 0.3f);
  ASSERT_TRUE(agent.SetDestination({5, 0, 14}));
  w.Frames(300);
  EXPECT_LT(Flat(agent.transform().position(), {5, 0, 14}), 1.0f);
}

TEST_F(NavMeshAgentTest, MovingTheObjectPlacesTheAgentAgain) {
  NavMeshAgent& agent = Spawn({-15, 0, -5});
  ASSERT_TRUE(agent.SetDestination({-15, 0, -12}));
  w.Frames(10);
  // A nudge (a body settling) keeps the path and lands back on the mesh.
  const Vector3 walking = agent.transform().position();
  // To the side and below the surface: the sideways part should stay and the height should be
  // corrected.
  const Vector3 nudged = walking + Vector3{0.3f, -0.2f, 0};
  agent.transform().SetPosition(nudged);
  // The agent needs a frame to notice that the transform was moved from outside.
  w.Frames(1);
  EXPECT_TRUE(agent.hasPath());
  EXPECT_NEAR(agent.transform().position().x, nudged.x, 0.2f);
  EXPECT_NEAR(agent.transform().position().y, walking.y, 0.05f);
  // Now on the other side of the wall, so the old route is of no use and a new one must be found
  // without another SetDestination.
  agent.transform().SetPosition({5, 0, 8});  // a respawn, say
  w.Frames(900);
  EXPECT_LT(Flat(agent.transform().position(), {-15, 0, -12}), 1.0f)
      << "still heads for its destination from the new place";

  agent.transform().SetPosition({300, 0, 0});
  w.Frames(1);
  EXPECT_FALSE(agent.isOnNavMesh());
  EXPECT_THROW(agent.SetDestination({0, 0, -5}), NavMeshAgentError);
  // No frame runs between the move and the call, so SetDestination itself has to find the new
  // place.
  agent.transform().SetPosition({0, 0, -5});
  EXPECT_NO_THROW(agent.SetDestination({0, 0, -10})) << "placed again when asked";
}

TEST_F(NavMeshAgentTest, InstantiatedCopyKeepsSettingsAndStandsWhereItIsPut) {
  NavMeshAgent& original = Spawn({-15, 0, -5});
  original.SetSpeed(6.5f);
  original.SetStoppingDistance(2);
  NavMeshAgent& copy = w->Instantiate(original, {8, 0, -12}, engine::Quaternion::identity());
  EXPECT_EQ(copy.speed(), 6.5f);
  EXPECT_EQ(copy.stoppingDistance(), 2);
  // Works straight after the copy is made, with no frame in between. Neither agent has moved yet,
  // so both must still stand where they were put.
  ASSERT_NO_THROW(copy.SetDestination({8, 0, 12}));
  EXPECT_LT(Flat(copy.transform().position(), {8, 0, -12}), 0.3f);
  EXPECT_LT(Flat(original.transform().position(), {-15, 0, -5}), 0.3f);
  EXPECT_EQ(navigation->agentCount(), 2u);
}

TEST_F(NavMeshAgentTest, NewMeshReplacesAgentsAndDestroyedAgentsLeave) {
  NavMeshAgent& agent = Spawn({-15, 0, -5});
  Spawn({-10, 0, -5});
  EXPECT_EQ(navigation->agentCount(), 2u);
  // An agent that already exists must be on the new mesh as soon as this call returns.
  navigation->SetNavMesh(NavMesh::Build(WalledYard()));
  EXPECT_TRUE(agent.isOnNavMesh());
  // agent dangles from here on, so only the count is checked.
  w->DestroyImmediate(agent.gameObject());
  EXPECT_EQ(navigation->agentCount(), 1u);
  navigation->ClearNavMesh();
  // Frames must run without a mesh too, and the remaining agent stays counted.
  w.Frames(2);
  EXPECT_EQ(navigation->agentCount(), 1u);
  engine::NavMeshHit hit;
  EXPECT_FALSE(navigation->SamplePosition({0, 0, -5}, 1, hit)) << "no mesh, no hit";
  engine::NavMeshPath path;
  EXPECT_FALSE(navigation->CalculatePath({0, 0, -5}, {0, 0, 5}, path));
}

}  // namespace
