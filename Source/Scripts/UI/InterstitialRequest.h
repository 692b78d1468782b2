#pragma once

#include <string>

namespace engine {
class World;
}

// Asks for an interstitial advertisement on behalf of one screen or panel. There is no
// advertising in the game yet: a request does nothing, and the first one says so in the log.
class InterstitialRequest {
 public:
  explicit InterstitialRequest(std::string who) : _who(std::move(who)) {}

  void Show(engine::World& world);

 private:
  std::string _who;
  bool _logged = false;
};
