#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What the flagfall executable was asked to do.
struct CommandLine {
  bool headless = false;
  bool help = false;
  bool version = false;
  std::optional<long> frames;
  std::optional<double> maxGameSeconds;
  std::string scene;
  std::string dataDir;
  std::string logFile;
  std::string assetsDir;
  std::uint64_t seed = 0;
  bool seedGiven = false;

  // Throws std::invalid_argument with a message for the user.
  static CommandLine Parse(const std::vector<std::string>& args);
  static const char* Usage();
};
