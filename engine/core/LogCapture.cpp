/*
 * Registers a listener that stores each message with its level, and answers queries by scanning
 * the stored lines.
 */
#include "engine/core/LogCapture.h"

#include <algorithm>

namespace engine {

LogCapture::LogCapture(Log& log)
    : _log(log), _token(log.AddListener([this](LogLevel level, std::string_view text) {
        // Copied because the view need not outlive the call.
        _lines.push_back({level, std::string(text)});
      })) {}

LogCapture::~LogCapture() {
  // The listener holds this object's address, so it must go first.
  _log.RemoveListener(_token);
}

bool LogCapture::Contains(std::string_view fragment) const {
  return std::any_of(_lines.begin(), _lines.end(), [&](const Line& line) {
    return line.text.find(fragment) != std::string::npos;
  });
}

int LogCapture::Count(LogLevel level) const {
  return static_cast<int>(
      std::count_if(_lines.begin(), _lines.end(), [&](const Line& l) { return l.level == level; }));
}

}  // namespace engine
