#pragma once

#include <string>

namespace engine {
class World;
}

// Asks the advertising manager for an interstitial advertisement on behalf of one screen or
// panel. A scene without the manager (a test's, a hand-written one) skips the request, and the
// first skip says so in the log.
class InterstitialRequest {
 public:
  explicit InterstitialRequest(std::string who) : _who(std::move(who)) {}

  void Show(engine::World& world);

 private:
  std::string _who;
  bool _logged = false;
};
