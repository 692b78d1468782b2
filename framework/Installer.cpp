/*
 * Gives every installer its way to the framework root of its own world.
 */
#include "framework/Installer.h"

#include "framework/Bootstrap.h"

namespace Velmor {

Bootstrap& Installer::bootstrap() const {
  return Bootstrap::Require(world());
}

}  // namespace Velmor
