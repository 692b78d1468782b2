/*
 * Builds a small physics world for tests out of a few calls. Object makes a placed game object;
 * Box and Sphere go through it and add one collider, and Body then puts a rigidbody on the object
 * the collider sits on. Steps moves the simulation on in fixed frames, and physics gives tests the
 * queries.
 */
#pragma once

#include <string>

#include "engine/core/LogCapture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/World.h"
#include "support/TestWorld.h"

// A headless world with physics and small helpers to place bodies in it.
struct PhysicsScene {
  TestWorld world;
  // Members are set up in declaration order, so world must stay above this line, which uses it.
  engine::PhysicsWorld& physics = engine::InstallPhysics(*world);

  engine::GameObject& Object(const std::string& name, const engine::Vector3& position,
                             int layer = 0, engine::Transform* parent = nullptr) {
    engine::GameObject& object = world->CreateGameObject(name, parent);
    object.SetLayer(layer);
    // Set after the parent is given and in world space: a child placed at {-5, 2, 0} under a
    // parent at {-5, 1, 0} stands at y 2, not 3.
    object.transform().SetPosition(position);
    return object;
  }

  engine::BoxCollider& Box(const std::string& name, const engine::Vector3& position,
                           const engine::Vector3& size, int layer = 0) {
    auto& box = Object(name, position, layer).AddComponent<engine::BoxCollider>();
    box.SetSize(size);
    return box;
  }

  engine::SphereCollider& Sphere(const std::string& name, const engine::Vector3& position,
                                 float radius, int layer = 0) {
    auto& sphere = Object(name, position, layer).AddComponent<engine::SphereCollider>();
    sphere.SetRadius(radius);
    return sphere;
  }

  // A dynamic (or kinematic) body with one collider of type C on its own object.
  template <typename C>
  engine::Rigidbody& Body(C& collider, bool kinematic = false) {
    auto& body = collider.gameObject().template AddComponent<engine::Rigidbody>();
    body.SetIsKinematic(kinematic);
    return body;
  }

  void Steps(int n) {
    for (int i = 0; i < n; ++i)
      world->Frame(engine::Time::kFixedDeltaTime);
  }
};
