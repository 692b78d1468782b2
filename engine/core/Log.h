#pragma once

#include <spdlog/fwd.h>

#include <fmt/format.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// The engine log: information, warning and error lines to standard error, an optional file and
// any number of listeners (tests read what was logged through one).
class Log {
 public:
  using Listener = std::function<void(LogLevel, std::string_view)>;

  Log();
  ~Log();
  Log(const Log&) = delete;
  Log& operator=(const Log&) = delete;

  void SetConsole(bool enabled);
  // Throws std::runtime_error naming the file when it cannot be opened.
  void SetFile(const std::string& path);
  // Returns a token for RemoveListener.
  int AddListener(Listener listener);
  void RemoveListener(int token);

  void Write(LogLevel level, std::string_view message);
  void Info(std::string_view message) { Write(LogLevel::Info, message); }
  void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
  void Error(std::string_view message) { Write(LogLevel::Error, message); }

  template <typename... Args>
  void Info(fmt::format_string<Args...> f, Args&&... args) {
    Write(LogLevel::Info, fmt::format(f, std::forward<Args>(args)...));
  }
  template <typename... Args>
  void Warning(fmt::format_string<Args...> f, Args&&... args) {
    Write(LogLevel::Warning, fmt::format(f, std::forward<Args>(args)...));
  }
  template <typename... Args>
  void Error(fmt::format_string<Args...> f, Args&&... args) {
    Write(LogLevel::Error, fmt::format(f, std::forward<Args>(args)...));
  }

  void Flush();

 private:
  void Rebuild();

  std::shared_ptr<spdlog::logger> _logger;
  std::shared_ptr<spdlog::sinks::sink> _console;
  std::shared_ptr<spdlog::sinks::sink> _file;
  std::vector<std::pair<int, Listener>> _listeners;
  int _nextToken = 1;
  bool _consoleEnabled = true;
};

}  // namespace engine
