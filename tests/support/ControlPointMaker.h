#pragma once

#include <string>

#include "Source/Scripts/Game/Control Points/ControlPoint.h"
#include "Source/Scripts/Game/Control Points/Flagstock.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/World.h"

// A 6 m zone with a pole of the given colour and `spots` spawn spots 2 m apart (the first at
// the middle when there is one), as the maps' points are made.
inline ControlPoint& MakeControlPoint(engine::World& w, const std::string& name,
                                      Flagstock::FlagstockType owner, const engine::Vector3& at,
                                      int spots = 4) {
  engine::GameObject& zone = w.CreateGameObject(name);
  zone.SetLayer(w.layers().NameToLayer("Ignore Raycast"));
  zone.transform().SetPosition(at);
  auto& sphere = zone.AddComponent<engine::SphereCollider>();
  sphere.SetRadius(6);
  sphere.SetIsTrigger(true);
  Flagstock& flagstock = w.CreateGameObject("Pole", &zone.transform()).AddComponent<Flagstock>();
  flagstock.Type = owner;
  ControlPoint& point = zone.AddComponent<ControlPoint>();
  point.SetFlagstock(flagstock);
  for (int i = 0; i < spots; ++i) {
    engine::GameObject& spot = w.CreateGameObject("Spot" + std::to_string(i), &zone.transform());
    if (spots > 1)
      spot.transform().SetLocalPosition(
          {2.0f * static_cast<float>(i % 5) - 4, 0, 2.0f * static_cast<float>(i / 5) - 2});
    point.SpawnPoints.emplace_back(spot.transform());
  }
  return point;
}
