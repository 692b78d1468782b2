/*
 * Takes each message and does nothing with it, so callers need no condition.
 */
#include "framework/LogExtensions.h"

namespace Velmor::Extensions {

void LogExtensions::Log(std::string_view) {}

}  // namespace Velmor::Extensions
