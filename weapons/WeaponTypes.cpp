/*
 * Makes the weapon classes known to a world by type. Components go into the world's own registry,
 * while the sound behaviour goes into a separate one held by the animation system, because
 * animation states use it.
 */
#include "weapons/WeaponTypes.h"

#include "engine/animation/AnimationSystem.h"
#include "engine/scene/World.h"
#include "weapons/AutomaticGunScriptVantor.h"
#include "weapons/BoltActionSniperScriptVantor.h"
#include "weapons/ExplosionScript.h"
#include "weapons/ExplosiveBarrelScript.h"
#include "weapons/GasTankScript.h"
#include "weapons/GrenadeLauncherScriptVantor.h"
#include "weapons/GrenadeScript.h"
#include "weapons/HandgunScriptVantor.h"
#include "weapons/ImpactScript.h"
#include "weapons/LookAtCamera.h"
#include "weapons/PlaySoundScript.h"
#include "weapons/ProjectileScript.h"
#include "weapons/PumpShotgunScriptVantor.h"
#include "weapons/RocketLauncherScriptVantor.h"
#include "weapons/SniperScriptVantor.h"

// The animation system has to be in the world before this call: it is looked up once, so one added
// later would lack PlaySoundScript.
void RegisterWeaponTypes(engine::World& world) {
  // Held by reference, so the registrations reach the world's registry and not a copy.
  engine::TypeRegistry& types = world.types();
  types.Register<AutomaticGunScriptVantor>();
  types.Register<BoltActionSniperScriptVantor>();
  types.Register<GrenadeLauncherScriptVantor>();
  types.Register<HandgunScriptVantor>();
  types.Register<PumpShotgunScriptVantor>();
  types.Register<RocketLauncherScriptVantor>();
  types.Register<SniperScriptVantor>();
  types.Register<GrenadeScript>();
  types.Register<ProjectileScript>();
  types.Register<ExplosionScript>();
  types.Register<ImpactScript>();
  types.Register<ExplosiveBarrelScript>();
  types.Register<GasTankScript>();
  types.Register<LookAtCamera>();
  // Controllers name it on their states; a world without animation reads no controllers.
  if (auto* animation = world.GetSubsystem<engine::AnimationSystem>())
    animation->behaviours().Register<PlaySoundScript>();
}
