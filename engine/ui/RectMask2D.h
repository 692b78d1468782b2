#pragma once

#include "engine/scene/Behaviour.h"

namespace engine {

// Clips everything below it (and pointer hits) to its own rectangle: a map view whose
// markers must not spill over its frame. Nested masks clip to their overlap.
class RectMask2D : public Behaviour {
  FLAGFALL_REFLECT(RectMask2D, Behaviour)

 public:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
