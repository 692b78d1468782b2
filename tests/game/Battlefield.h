#pragma once

#include <string>

#include "Source/Scripts/BattlefieldTypes.h"
#include "Source/Scripts/Game/Characters/BodyPart.h"
#include "Source/Scripts/Game/Characters/Character.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/Rigidbody.h"
#include "engine/rendering/RenderingModule.h"
#include "engine/scene/World.h"
#include "framework/Bootstrap.h"
#include "framework/FrameworkTypes.h"
#include "framework/GameData.h"
#include "framework/PlayerData.h"
#include "framework/PlayerDataInstaller.h"
#include "support/TestWorld.h"

// A headless battlefield: physics, rendering without drawing, the framework's Bootstrap with a
// fresh player record (so the match record and the settings exist) and the battlefield types.
struct Battlefield {
  TestWorld world;

  Battlefield() {
    engine::InstallPhysics(*world);
    engine::InstallRendering(*world, {});
    Velmor::RegisterFrameworkTypes(*world);
    RegisterBattlefieldTypes(*world);
    engine::GameObject& boot = world->CreateGameObject("Boot");
    boot.AddComponent<Velmor::Bootstrap>();
    boot.AddComponent<Velmor::PlayerDataInstaller>();
    Step();
  }

  Velmor::Bootstrap& bootstrap() { return Velmor::Bootstrap::Require(*world); }
  Velmor::MatchData& match() { return *bootstrap().GameData()->MatchData; }
  Velmor::PlayerData& player() { return *bootstrap().PlayerData(); }

  // One frame of exactly one physics step.
  void Step(int n = 1) {
    for (int i = 0; i < n; ++i)
      world->Frame(engine::Time::kFixedDeltaTime);
  }

  // A soldier's root: tagged capsule, kinematic body (moved by its transform) and Character.
  Character& Soldier(const std::string& name, std::string_view tag, const engine::Vector3& at) {
    engine::GameObject& object = world->CreateGameObject(name);
    object.SetTag(std::string(tag));
    object.transform().SetPosition(at);
    object.AddComponent<engine::CapsuleCollider>();
    object.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
    return object.AddComponent<Character>();
  }
};
