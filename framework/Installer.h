#pragma once

#include "engine/scene/Behaviour.h"
#include "framework/IInstaller.h"

namespace Velmor {

class Bootstrap;

// Base of the boot scene's installers; Bootstrap calls each once during its start-up.
class Installer : public engine::Behaviour, public IInstaller {
  FLAGFALL_REFLECT(Installer, engine::Behaviour)

 public:
  int Order() const override = 0;
  void Process() override = 0;

 protected:
  // The framework root that runs the installers; throws when there is none.
  Bootstrap& bootstrap() const;
};

}  // namespace Velmor
