#pragma once

#include <vector>

#include "engine/rendering/Camera.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"

class WaypointObject;

// Owns the layer of the on-screen pointers and the list of waypoints; shows the pointers of
// waypoints within reach of the player and hides the rest. Each waypoint places its own
// pointer. Waypoints find it through GameData.WaypointsController.
class ScreenWaypointsController : public engine::Behaviour {
  FLAGFALL_REFLECT(ScreenWaypointsController, engine::Behaviour, playerCamera, container)

 public:
  // Pointers of waypoints farther from the player than this are hidden.
  static constexpr float kMaxDistance = 150;

  void Update() override;

  engine::Ref<engine::Camera> playerCamera;
  engine::Ref<engine::RectTransform> container;
  std::vector<engine::Ref<WaypointObject>> WaypointObjects;
};
