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
  // Rendering: offscreen (no display), the window or image size, a screenshot and when.
  bool offscreen = false;
  bool gles = false;  // OpenGL ES 3.0 in place of desktop GL
  int width = 1280;
  int height = 720;
  std::string screenshot;
  double screenshotAt = 0;
  // Input: a timeline of action values for unattended runs; the mouse as a finger; where to
  // record what a person does (a demo that replays headless).
  std::string inputScript;
  bool touch = false;
  std::string recordInput;
  // Unattended play and the closing report; the match setup it applies in the menu.
  bool autoplay = false;
  bool summary = false;
  // Frame figures logged every second of game time and at exit (and waited for the GPU
  // offscreen); a benchmark's own camera path.
  bool stats = false;
  std::string cameraPath;
  int map = 1;
  std::optional<int> bots;
  std::optional<float> balance;
  std::optional<int> victoryScore;
  std::optional<int> spawnTime;
  bool noVehicles = false;
  // Advertising: the remote switch's site and a certificate authority to trust for it (a
  // test's own server); headless advertisements closed before they pay out, or watched as in a
  // window (a demo recorded with pictures holds the clicks that close them).
  std::string adsSite;
  std::string adsCa;
  bool adsCloseEarly = false;
  bool adsWatched = false;
  // A benchmark run of hours (scripts/soak).
  bool soak = false;
  // Values that were used other than given, for the log once there is one.
  std::vector<std::string> warnings;

  // Throws std::invalid_argument with a message for the user. Match-setup values outside the
  // menu's ranges are moved into them with a warning, as a stored record's would be.
  static CommandLine Parse(const std::vector<std::string>& args);
  static const char* Usage();
};
