/*
 * Sends each message to a spdlog logger and then to the listeners. The sinks outlive the logger,
 * which is rebuilt from them whenever the console or file setting changes.
 */
#include "engine/core/Log.h"

#include <spdlog/logger.h>
#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include <algorithm>
#include <stdexcept>

namespace engine {
namespace {

spdlog::level::level_enum ToSpd(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return spdlog::level::info;
    case LogLevel::Warning:
      return spdlog::level::warn;
    case LogLevel::Error:
      return spdlog::level::err;
  }
  // Reached only by a value outside the enumeration.
  return spdlog::level::info;
}

}  // namespace

Log::Log() : _console(std::make_shared<spdlog::sinks::stderr_color_sink_mt>()) {
  Rebuild();
}

Log::~Log() {
  Flush();
}

void Log::SetConsole(bool enabled) {
  _consoleEnabled = enabled;
  Rebuild();
}

void Log::SetFile(const std::string& path) {
  try {
    // The flag truncates an existing file. If opening throws, the assignment never happens and the
    // previous sink stays in use.
    _file = std::make_shared<spdlog::sinks::basic_file_sink_mt>(path, true);
  } catch (const std::exception& e) {
    throw std::runtime_error("cannot open log file '" + path + "': " + e.what());
  }
  Rebuild();
}

void Log::Rebuild() {
  std::vector<spdlog::sink_ptr> sinks;
  if (_consoleEnabled) sinks.push_back(_console);
  if (_file) sinks.push_back(_file);
  // Not registered with spdlog's global registry: each engine instance owns its log.
  _logger = std::make_shared<spdlog::logger>("flagfall", sinks.begin(), sinks.end());
  _logger->set_pattern("[%L] %v");
  _logger->set_level(spdlog::level::info);
  // Warnings and errors reach the sinks' output at once; information lines may stay buffered until
  // a flush.
  _logger->flush_on(spdlog::level::warn);
}

int Log::AddListener(Listener listener) {
  _listeners.emplace_back(_nextToken, std::move(listener));
  return _nextToken++;
}

void Log::RemoveListener(int token) {
  std::erase_if(_listeners, [token](const auto& entry) { return entry.first == token; });
}

void Log::Write(LogLevel level, std::string_view message) {
  _logger->log(ToSpd(level), message);
  // Listeners run inside this call, in the order added, and must not add or remove listeners,
  // which would invalidate the loop.
  for (const auto& [token, listener] : _listeners)
    listener(level, message);
}

void Log::Flush() {
  _logger->flush();
}

}  // namespace engine
