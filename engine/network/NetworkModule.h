#pragma once

namespace engine {

class HttpClient;
class World;

// Adds the HTTP client to the world.
HttpClient& InstallNetwork(World& world);

}  // namespace engine
