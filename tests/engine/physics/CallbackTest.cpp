/*
 * The tests here run a physics world step by step and compare the order in which trigger and
 * collision callbacks arrive. Listeners on the objects append one line per callback to a journal
 * shared by the scene, and each test takes the lines gathered so far and checks them against an
 * exact list. Because the lists are ordered, they pin down who hears first as well as who hears at
 * all. Objects must be set up in a fixed order, since that decides the order of the pairs.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "PhysicsScene.h"

using namespace engine;

namespace {

// Writes what it hears as "Self.Callback(Other)" and may act on a trigger entry.
class Listener : public Behaviour {
  FLAGFALL_REFLECT(Listener, engine::Behaviour)

 public:
  // Not owned. It must be set before the first callback, because Note writes through it unchecked;
  // Listen does that.
  std::vector<std::string>* journal = nullptr;
  std::function<void(Listener&, Collider&)> onEnter;
  // A copy of the latest collision, overwritten by enter, stay and exit alike.
  Collision lastCollision;

  void OnTriggerEnter(Collider& other) override {
    Note("Enter", other);
    // Runs after the entry is noted, so any exit that the action causes at once lands behind it in
    // the journal.
    if (onEnter) onEnter(*this, other);
  }
  void OnTriggerStay(Collider& other) override { Note("Stay", other); }
  void OnTriggerExit(Collider& other) override { Note("Exit", other); }
  void OnCollisionEnter(const Collision& c) override { Hear("CollisionEnter", c); }
  void OnCollisionStay(const Collision& c) override { Hear("CollisionStay", c); }
  void OnCollisionExit(const Collision& c) override { Hear("CollisionExit", c); }

 private:
  void Note(const char* what, const Collider& other) {
    journal->push_back(gameObject().name() + "." + what + "(" + other.gameObject().name() + ")");
  }
  void Hear(const char* what, const Collision& c) {
    Note(what, *c.collider);
    lastCollision = c;
  }
};

// A behaviour with no physics callbacks; it must not be called (nor crash anything).
class Bystander : public Behaviour {
  FLAGFALL_REFLECT(Bystander, engine::Behaviour)
};

// The journal outlives the world, whose teardown still reports exits.
struct Journal {
  std::vector<std::string> journal;
};

// Bases are built in the order listed and destroyed in reverse, so Journal must stay first for the
// vector to survive the scene.
struct CallbackScene : Journal, PhysicsScene {
  Listener& Listen(GameObject& object) {
    auto& listener = object.AddComponent<Listener>();
    listener.journal = &journal;
    object.AddComponent<Bystander>();
    return listener;
  }
  // What was heard since the last call.
  std::vector<std::string> Taken() {
    auto lines = std::move(journal);
    // A moved-from vector holds unspecified contents, so it is emptied explicitly before the next
    // callbacks append to it.
    journal.clear();
    return lines;
  }
};

}  // namespace

TEST(PhysicsCallbacks, TriggerEnterStayExitAsABodyWalksThrough) {
  CallbackScene scene;
  auto& zone = scene.Box("Zone", {0, 0, 0}, {2, 2, 2});
  zone.SetIsTrigger(true);
  scene.Listen(zone.gameObject());
  auto& walker = scene.Sphere("Walker", {-3, 0, 0}, 0.5f);
  scene.Body(walker, true);
  scene.Listen(walker.gameObject());

  std::vector<std::string> all;
  for (int step = 0; step < 13; ++step) {
    // x runs from -3 to 3 in steps of 0.5. At step 3 the sphere's right side is at -1.5 + 0.5 =
    // -1, exactly the zone's left face.
    walker.transform().SetPosition({-3 + 0.5f * float(step), 0, 0});
    scene.Steps(1);
    for (auto& line : scene.Taken())
      all.push_back(std::to_string(step) + " " + line);
  }
  // The sphere touches the zone from x = -1.5 (step 3) to x = 1.5 (step 9), faces included.
  std::vector<std::string> expected = {"3 Zone.Enter(Walker)", "3 Walker.Enter(Zone)"};
  // The step of entry brings no Stay, so stays begin one step later.
  for (int step = 4; step <= 9; ++step) {
    expected.push_back(std::to_string(step) + " Zone.Stay(Walker)");
    expected.push_back(std::to_string(step) + " Walker.Stay(Zone)");
  }
  expected.insert(expected.end(), {"10 Zone.Exit(Walker)", "10 Walker.Exit(Zone)"});
  EXPECT_EQ(all, expected);
}

// The zone has no listener, so both lines come from one contact: first the child that carries the
// collider, then the parent that carries the body.
TEST(PhysicsCallbacks, ColliderOnAChildReportsToItsObjectAndToTheBody) {
  CallbackScene scene;
  auto& zone = scene.Box("Zone", {0, 0, 0}, {2, 2, 2});
  zone.SetIsTrigger(true);
  GameObject& soldier = scene.Object("Soldier", {0, 0, 0});
  soldier.AddComponent<Rigidbody>().SetIsKinematic(true);
  scene.Listen(soldier);
  GameObject& head = scene.Object("Head", {0, 0.5f, 0}, 0, &soldier.transform());
  head.AddComponent<SphereCollider>().SetRadius(0.2f);
  scene.Listen(head);
  scene.Steps(1);
  EXPECT_EQ(scene.Taken(), (std::vector<std::string>{"Head.Enter(Zone)", "Soldier.Enter(Zone)"}));
}

TEST(PhysicsCallbacks, EndingContactsInsideACallback) {
  // A zone with two bodies inside from the start; the zone joined first, so it hears first,
  // and A's pair comes before B's.
  struct Case {
    const char* what;
    // Called once the scene is complete but before its first step, so an action is in place for
    // the first entry.
    std::function<void(CallbackScene&, Listener& zone, Listener& a)> arrange;
    std::vector<std::string> firstStep, secondStep;
  };
  const Case cases[] = {
      {"nothing happens",
       [](CallbackScene&, Listener&, Listener&) {},
       {"Zone.Enter(A)", "A.Enter(Zone)", "Zone.Enter(B)", "B.Enter(Zone)"},
       {"Zone.Stay(A)", "A.Stay(Zone)", "Zone.Stay(B)", "B.Stay(Zone)"}},
      {"the zone destroys A at once",
       [](CallbackScene& s, Listener& zone, Listener&) {
         zone.onEnter = [&s](Listener&, Collider& other) {
           // The name check spares B, whose entry runs this action too. A is gone before its own
           // turn, so it never hears the entry, while the zone hears the exit straight away.
           if (other.gameObject().name() == "A") s.world->DestroyImmediate(other.gameObject());
         };
       },
       {"Zone.Enter(A)", "Zone.Exit(A)", "Zone.Enter(B)", "B.Enter(Zone)"},
       {"Zone.Stay(B)", "B.Stay(Zone)"}},
      {"the zone deactivates itself",
       [](CallbackScene&, Listener& zone, Listener&) {
         // This stops everything after the first line: A is not told of the entry, and B's pair is
         // not reported.
         zone.onEnter = [](Listener& self, Collider&) { self.gameObject().SetActive(false); };
       },
       {"Zone.Enter(A)"},
       {}},
      {"A deactivates itself",
       [](CallbackScene&, Listener&, Listener& a) {
         // A has heard its entry by now; only the zone hears the exit, before B's pair is
         // reported.
         a.onEnter = [](Listener& self, Collider&) { self.gameObject().SetActive(false); };
       },
       {"Zone.Enter(A)", "A.Enter(Zone)", "Zone.Exit(A)", "Zone.Enter(B)", "B.Enter(Zone)"},
       {"Zone.Stay(B)", "B.Stay(Zone)"}},
      {"the zone is destroyed at the end of the frame",
       [](CallbackScene& s, Listener& zone, Listener&) {
         // Destruction waits, so both pairs are still announced and this runs twice on the same
         // object. The exits then arrive within the same step, for A and B only.
         zone.onEnter = [&s](Listener& self, Collider&) { s.world->Destroy(self.gameObject()); };
       },
       {"Zone.Enter(A)", "A.Enter(Zone)", "Zone.Enter(B)", "B.Enter(Zone)", "A.Exit(Zone)",
        "B.Exit(Zone)"},
       {}},
      {"A's listener is disabled",
       [](CallbackScene&, Listener&, Listener& a) { a.SetEnabled(false); },
       {"Zone.Enter(A)", "Zone.Enter(B)", "B.Enter(Zone)"},
       {"Zone.Stay(A)", "Zone.Stay(B)", "B.Stay(Zone)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CallbackScene scene;
    // The zone reaches from -2 to 2 and the spheres span -1.5 to -0.5 and 0.5 to 1.5, so both are
    // fully inside and do not touch each other.
    auto& zone = scene.Box("Zone", {0, 0, 0}, {4, 4, 4});
    zone.SetIsTrigger(true);
    Listener& zoneListener = scene.Listen(zone.gameObject());
    auto& a = scene.Sphere("A", {-1, 0, 0}, 0.5f);
    scene.Body(a, true);
    Listener& aListener = scene.Listen(a.gameObject());
    auto& b = scene.Sphere("B", {1, 0, 0}, 0.5f);
    scene.Body(b, true);
    scene.Listen(b.gameObject());
    c.arrange(scene, zoneListener, aListener);
    scene.Steps(1);
    EXPECT_EQ(scene.Taken(), c.firstStep);
    scene.Steps(1);
    EXPECT_EQ(scene.Taken(), c.secondStep);
  }
}

TEST(PhysicsCallbacks, CollisionEnterCarriesContactsAndTheSpeedOfImpact) {
  CallbackScene scene;
  auto& ground = scene.Box("Ground", {0, -0.5f, 0}, {10, 1, 10});
  scene.Listen(ground.gameObject());
  auto& crate = scene.Box("Crate", {0, 1.5f, 0}, {1, 1, 1});
  scene.Body(crate);
  Listener& listener = scene.Listen(crate.gameObject());
  // Peeks at the journal directly, since Taken would empty it. The cap of 60 steps ends the loop
  // if nothing ever lands.
  for (int i = 0; i < 60 && scene.journal.empty(); ++i)
    scene.Steps(1);
  ASSERT_EQ(scene.Taken(), (std::vector<std::string>{"Ground.CollisionEnter(Crate)",
                                                     "Crate.CollisionEnter(Ground)"}));
  // A reference, not a copy: later steps overwrite it, so the impact has to be checked before
  // stepping on.
  const Collision& hit = listener.lastCollision;
  EXPECT_EQ(hit.collider, &ground);
  // The ground has a collider but no body.
  EXPECT_EQ(hit.rigidbody, nullptr);
  ASSERT_FALSE(hit.contacts.empty());
  for (const ContactPoint& contact : hit.contacts) {
    EXPECT_NEAR(contact.normal.y, 1, 1e-3f);  // from the ground towards the crate
    EXPECT_NEAR(contact.point.y, 0, 0.05f);
    EXPECT_EQ(contact.thisCollider, &crate);
    EXPECT_EQ(contact.otherCollider, &ground);
  }
  // It fell 1 m: about 4.4 m/s, which the ground sees coming down and the crate going up.
  EXPECT_NEAR(hit.relativeVelocity.y, 4.4f, 0.3f);
  scene.Steps(5);
  const auto resting = scene.Taken();
  // Five steps with two listeners give 10 lines; the assertion also guards the index below.
  ASSERT_EQ(resting.size(), 10u);
  EXPECT_EQ(resting[0], "Ground.CollisionStay(Crate)");
  // The exit is reported during this call, without another step, and the deactivated ground hears
  // nothing.
  ground.gameObject().SetActive(false);
  EXPECT_EQ(scene.Taken(), (std::vector<std::string>{"Crate.CollisionExit(Ground)"}));
  EXPECT_TRUE(listener.lastCollision.contacts.empty());
}
