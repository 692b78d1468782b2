#pragma once

#include "engine/core/Log.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Collects every line written while it lives; tests assert on what was logged.
class LogCapture {
 public:
  explicit LogCapture(Log& log);
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  struct Line {
    LogLevel level;
    std::string text;
  };
  const std::vector<Line>& lines() const { return _lines; }
  bool Contains(std::string_view fragment) const;
  int Count(LogLevel level) const;

 private:
  Log& _log;
  int _token;
  std::vector<Line> _lines;
};

}  // namespace engine
