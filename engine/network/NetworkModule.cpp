/*
 * Gives a world one HTTP client on its task queue; repeated calls return the existing one.
 */
#include "engine/network/NetworkModule.h"

#include "engine/network/HttpClient.h"
#include "engine/scene/World.h"

namespace engine {

HttpClient& InstallNetwork(World& world) {
  if (HttpClient* client = world.GetSubsystem<HttpClient>()) return *client;
  return world.AddSubsystem<HttpClient>(world.tasks());
}

}  // namespace engine
