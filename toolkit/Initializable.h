#pragma once

#include "engine/scene/Behaviour.h"

namespace OrvessaStudio {

// A component the toolkit's start-up component sets up, in the order its lists give.
class Initializable : public engine::Behaviour {
  FLAGFALL_REFLECT(Initializable, engine::Behaviour)

 public:
  virtual void Initialize() {}
};

}  // namespace OrvessaStudio
