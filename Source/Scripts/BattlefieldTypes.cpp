/*
 * Adds the battlefield's component classes to one world's type registry, then has the weapon
 * classes added for the same world.
 */
#include "Source/Scripts/BattlefieldTypes.h"

#include "Source/Scripts/Game/AmmoBox.h"
#include "Source/Scripts/Game/AmmoBoxesSpawner.h"
#include "Source/Scripts/Game/BulletScript.h"
#include "Source/Scripts/Game/Characters/BodyPart.h"
#include "Source/Scripts/Game/Characters/Bot/Bot.h"
#include "Source/Scripts/Game/Characters/Bot/Ragdoll.h"
#include "Source/Scripts/Game/Characters/Bot/WeaponPositionCorrector.h"
#include "Source/Scripts/Game/Characters/Character.h"
#include "Source/Scripts/Game/Control Points/ControlPoint.h"
#include "Source/Scripts/Game/Control Points/Flagstock.h"
#include "Source/Scripts/Game/PooledEffect.h"
#include "engine/scene/World.h"
#include "weapons/WeaponTypes.h"

// Registers into the world it is given and keeps nothing itself, so each World needs its own call.
// A component class new to the battlefield needs a line here.
void RegisterBattlefieldTypes(engine::World& world) {
  engine::TypeRegistry& types = world.types();
  types.Register<Character>();
  types.Register<BodyPart>();
  types.Register<Flagstock>();
  types.Register<ControlPoint>();
  types.Register<BulletScript>();
  types.Register<PooledEffect>();
  types.Register<AmmoBox>();
  types.Register<AmmoBoxesSpawner>();
  types.Register<Ragdoll>();
  types.Register<WeaponPositionCorrector>();
  types.Register<Bot>();
  // Included here, so the caller has no separate call to make.
  RegisterWeaponTypes(world);
}
