/*
 * Each frame refreshes the shared player camera, which the waypoints use to project themselves,
 * then switches each listed waypoint's pointer by its distance from the player.
 */
#include "ui-extras/ScreenWaypointsController.h"

#include "Source/Scripts/Game/Characters/Character.h"
#include "engine/scene/World.h"
#include "framework/Bootstrap.h"
#include "framework/GameData.h"
#include "framework/MatchData.h"
#include "ui-extras/WaypointObject.h"

void ScreenWaypointsController::Update() {
  const Velmor::Bootstrap* bootstrap = Velmor::Bootstrap::Instance(world());
  const Character* player =
      bootstrap && bootstrap->GameData() ? bootstrap->GameData()->MatchData->Player.get() : nullptr;
  // Without a player, the camera and the pointers keep their last state.
  if (!player) return;
  playerCamera = engine::Camera::main(world());
  const engine::Vector3 at = player->transform().position();
  for (const auto& ref : WaypointObjects) {
    WaypointObject* waypoint = ref.get();
    if (!waypoint) continue;
    // The limit is inclusive: at exactly 150 the pointer still shows.
    waypoint->ShowPointer(engine::Vector3::Distance(at, waypoint->transform().position()) <=
                          kMaxDistance);
  }
}
