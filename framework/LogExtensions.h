#pragma once

#include <string_view>

namespace Velmor::Extensions {

// The framework's debug-log hook. Release builds of the game keep the engine log quiet about
// routine framework chatter, so the hook discards what it is given.
struct LogExtensions {
  static void Log(std::string_view message);
};

}  // namespace Velmor::Extensions
