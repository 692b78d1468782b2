#pragma once

#include "engine/math/Bounds.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

// The stretch of a map scene that its map picture covers, between two corner points. The map
// views read it to turn world positions into places on the picture.
class MiniMapBounds : public engine::Behaviour {
  FLAGFALL_REFLECT(MiniMapBounds, engine::Behaviour, topRight, bottomLeft)

 public:
  // Corners the scene left empty are taken from the first two children, or made.
  void OnEnable() override;

  // The box between the corners: its centre and half its size, per axis.
  engine::Bounds GetWorldRect() const;

  engine::Ref<engine::Transform> topRight;
  engine::Ref<engine::Transform> bottomLeft;

 private:
  engine::Transform& Corner(engine::Ref<engine::Transform>& corner, std::size_t index,
                            const char* name, const engine::Vector3& local);
};
