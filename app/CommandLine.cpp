/*
 * Turns the program's arguments into a CommandLine record, or throws std::invalid_argument with a
 * message for the user. Parse walks the arguments once, converting numbers through the strict
 * helpers above it, and then checks the rules that involve several options or apply to the
 * finished values. Match-setup numbers are treated more gently than the rest: those out of range
 * are moved to a usable value and a warning is stored in the record.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <limits>
#include <stdexcept>
#include <type_traits>

#include <fmt/format.h>

#include "engine/core/Excerpt.h"
#include "framework/LoadLevelSettings.h"

namespace {

// Any number from_chars reads, "nan" and "inf" too.
template <typename T>
T AnyNumber(const std::string& flag, const std::string& text) {
  // The whole text has to be consumed, so "12x", an empty string and a leading space or plus sign
  // are all refused. A number too large for T sets an error code and gets the same message. For an
  // unsigned T a minus sign is refused too, rather than wrapping round to a huge value.
  T value{};
  const auto* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end)
    throw std::invalid_argument(flag + " expects a number, got '" + engine::Excerpt(text) + "'");
  return value;
}

// The reader for options where infinity or NaN makes no sense. NaN in particular would slip
// through later range checks, since "NaN < 0" is false. Integer types have no such values, so the
// test is compiled only for floating point.
template <typename T>
T Number(const std::string& flag, const std::string& text) {
  const T value = AnyNumber<T>(flag, text);
  if constexpr (std::is_floating_point_v<T>)
    if (!std::isfinite(value))
      throw std::invalid_argument(flag + " expects a finite number, got '" + text + "'");
  return value;
}

// A match-setup value outside the menu's range is used at the nearer end, with a warning.
template <typename T>
void ClampSetting(const char* flag, std::optional<T>& value, T low, T high,
                  std::vector<std::string>& warnings) {
  // An option that was not given stays unset, so whoever reads the record can still tell it from
  // one given at a limit.
  if (!value) return;
  const T clamped = std::clamp(*value, low, high);
  if (clamped != *value)
    warnings.push_back(
        fmt::format("{} {} is outside {}..{}; {} is used", flag, *value, low, high, clamped));
  value = clamped;
}

// Runs on the finished record, because the upper limit of the victory score depends on --soak,
// which may come after --victory-score on the command line.
void ClampMatchSetup(CommandLine& c) {
  using Velmor::LoadLevelSettings;
  std::vector<std::string>& warnings = c.warnings;
  ClampSetting("--bots", c.bots, LoadLevelSettings::kMinBotsCount, LoadLevelSettings::kMaxBotsCount,
               warnings);
  // This has to come before the clamp: NaN compares false with both limits, so std::clamp would
  // hand it back unchanged. Infinity is caught here as well, and so becomes the default balance
  // instead of the nearer end of the range.
  if (c.balance && !std::isfinite(*c.balance)) {
    // A default-constructed settings object supplies the balance, which keeps this fallback in
    // step with the default declared there.
    const float fresh = LoadLevelSettings{}.botTeamBalance;
    warnings.push_back(fmt::format("--balance {} is not a number; {} is used", *c.balance, fresh));
    c.balance = fresh;
  }
  ClampSetting("--balance", c.balance, LoadLevelSettings::kMinBotTeamBalance,
               LoadLevelSettings::kMaxBotTeamBalance, warnings);
  // A soak plays for hours, far past any score the menu offers.
  ClampSetting("--victory-score", c.victoryScore, LoadLevelSettings::kMinVictoryScore,
               c.soak ? std::numeric_limits<int>::max() : LoadLevelSettings::kMaxVictoryScore,
               warnings);
  ClampSetting("--spawn-time", c.spawnTime, LoadLevelSettings::kMinSpawnTime,
               LoadLevelSettings::kMaxSpawnTime, warnings);
}

}  // namespace

// The adjacent literals form one string with static lifetime, so the caller has nothing to free.
// The text is kept by hand: an option added to Parse appears here only if it is written in as
// well.
const char* CommandLine::Usage() {
  return "usage: flagfall [options]\n"
         "  --headless               no window and no sound; fixed frame time of 1/60 s\n"
         "  --offscreen              render without a display (SDL's offscreen driver)\n"
         "  --gles                   render with OpenGL ES 3.0, the phone's API (also\n"
         "                           FLAGFALL_GLES=1)\n"
         "  --resolution WxH         window or image size in pixels (default 1280x720)\n"
         "  --screenshot FILE        write the frame as a PNG and exit (with --screenshot-at)\n"
         "  --screenshot-at S        game time of the screenshot in seconds (default 0)\n"
         "  --input-script FILE      feed this timeline of input (actions, touches, clicks)\n"
         "  --record-input FILE      write what you did as an input script (a demo: replay it\n"
         "                           headless with the same --seed)\n"
         "  --touch                  the mouse stands in for a finger (on-screen controls)\n"
         "  --frames N               stop after N frames\n"
         "  --max-game-seconds S     stop once S seconds of game time have passed\n"
         "  --scene PATH             run this scene file instead of the boot scene\n"
         "  --data-dir DIR           where saved data lives (default $XDG_DATA_HOME/flagfall)\n"
         "  --assets-dir DIR         the game's assets folder\n"
         "  --seed N                 seed of the random numbers (same seed, same match)\n"
         "  --autoplay               play the menu, deploy and respawn steps unattended\n"
         "  --summary                print one JSON line about the run at exit\n"
         "  --stats                  log draw calls, triangles and frame times every second\n"
         "  --camera-path FILE       draw the run from a camera moving along this path\n"
         "  --map N                  the map autoplay starts (1 or 2, default 1)\n"
         "  --bots N, --balance F, --victory-score N, --spawn-time S, --no-vehicles\n"
         "                           the match setup autoplay applies, within the menu's ranges\n"
         "  --ads-site URL           the HTTPS site of the remote advertising switch\n"
         "                           (URL + zephran.txt)\n"
         "  --ads-ca FILE            also trust this certificate authority for that site\n"
         "  --ads-close-early        headless: advertisements are closed before they pay out\n"
         "  --ads-watched            headless: advertisements are shown and closed as in a\n"
         "                           window (to replay a demo recorded with pictures)\n"
         "  --soak                   a run of hours: --victory-score may exceed the menu's range\n"
         "                           and the memory in use is printed at each game hour; the\n"
         "                           playtester stands where it deployed, leaving the points\n"
         "                           to the bots\n"
         "  --log-file F             also write the log to F\n"
         "  --version                print the version and exit\n"
         "  --help                   print this text and exit\n";
}

// Options are handled from left to right, and a repeated one that takes a value overwrites the
// earlier value. Nothing stops the walk early: after --help or --version the remaining arguments
// are still parsed and can still throw.
CommandLine CommandLine::Parse(const std::vector<std::string>& args) {
  CommandLine c;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Takes the next argument and moves the index on, so the loop does not see that argument as an
    // option. It is taken whatever it looks like: "--scene --stats" sets the scene to "--stats".
    // The reference arg still names the option after the index moves, which keeps error messages
    // right. Call it once per option, as each call uses up another argument.
    auto value = [&]() -> const std::string& {
      if (i + 1 >= args.size()) throw std::invalid_argument(arg + " needs a value");
      return args[++i];
    };
    if (arg == "--headless")
      c.headless = true;
    else if (arg == "--help" || arg == "-h")
      c.help = true;
    else if (arg == "--version")
      c.version = true;
    else if (arg == "--frames")
      c.frames = Number<long>(arg, value());
    else if (arg == "--max-game-seconds")
      c.maxGameSeconds = Number<double>(arg, value());
    else if (arg == "--scene")
      c.scene = value();
    else if (arg == "--data-dir")
      c.dataDir = value();
    else if (arg == "--assets-dir")
      c.assetsDir = value();
    else if (arg == "--log-file")
      c.logFile = value();
    else if (arg == "--offscreen")
      c.offscreen = true;
    else if (arg == "--gles")
      c.gles = true;
    else if (arg == "--resolution") {
      // Held by reference because the text is used three times while value() may run only once.
      const std::string& text = value();
      const auto x = text.find('x');
      if (x == std::string::npos)
        throw std::invalid_argument("--resolution expects WxH, got '" + text + "'");
      // Split at the first x: "1280x720" gives "1280" and "720". In "1280x720x2" the second part
      // is "720x2", which the number reader refuses, as it does an empty side such as in "x720".
      c.width = Number<int>(arg, text.substr(0, x));
      c.height = Number<int>(arg, text.substr(x + 1));
      if (c.width < 1 || c.height < 1 || c.width > 16384 || c.height > 16384)
        throw std::invalid_argument("--resolution must be between 1x1 and 16384x16384");
    } else if (arg == "--screenshot")
      c.screenshot = value();
    else if (arg == "--screenshot-at")
      c.screenshotAt = Number<double>(arg, value());
    else if (arg == "--seed") {
      // Zero is both the default and a legal seed, so a separate flag records that one was given.
      c.seed = Number<std::uint64_t>(arg, value());
      c.seedGiven = true;
    } else if (arg == "--input-script")
      c.inputScript = value();
    else if (arg == "--record-input")
      c.recordInput = value();
    else if (arg == "--touch")
      c.touch = true;
    else if (arg == "--autoplay")
      c.autoplay = true;
    else if (arg == "--summary")
      c.summary = true;
    else if (arg == "--stats")
      c.stats = true;
    else if (arg == "--camera-path")
      c.cameraPath = value();
    else if (arg == "--map") {
      // Unlike the match-setup numbers, a wrong map is an error and is not moved to the nearest
      // valid one.
      c.map = Number<int>(arg, value());
      if (c.map != 1 && c.map != 2) throw std::invalid_argument("--map must be 1 or 2");
    } else if (arg == "--bots")
      c.bots = Number<int>(arg, value());
    else if (arg == "--balance")
      c.balance = AnyNumber<float>(arg, value());
    else if (arg == "--victory-score")
      c.victoryScore = Number<int>(arg, value());
    else if (arg == "--spawn-time")
      c.spawnTime = Number<int>(arg, value());
    else if (arg == "--no-vehicles")
      c.noVehicles = true;
    else if (arg == "--ads-site") {
      c.adsSite = value();
      // Searching backwards from position 0 can match only at the very start, which makes this a
      // prefix test. The prefix is 8 characters long, so a size of 8 means that nothing follows
      // it.
      if (c.adsSite.rfind("https://", 0) != 0 || c.adsSite.size() == 8)
        throw std::invalid_argument("--ads-site expects an https:// address, got '" +
                                    engine::Excerpt(c.adsSite) + "'");
      // The slash lets a file name be appended directly. After the check above the string is not
      // empty, so back() is valid.
      if (c.adsSite.back() != '/') c.adsSite += '/';
    } else if (arg == "--ads-ca") {
      c.adsCa = value();
      // With an error code the file test does not throw a filesystem exception; a path that cannot
      // be examined counts as no file and gets the same message.
      std::error_code error;
      if (!std::filesystem::is_regular_file(c.adsCa, error))
        throw std::invalid_argument("--ads-ca: no file '" + engine::Excerpt(c.adsCa) + "'");
    } else if (arg == "--ads-close-early")
      c.adsCloseEarly = true;
    else if (arg == "--ads-watched")
      c.adsWatched = true;
    else if (arg == "--soak")
      c.soak = true;
    else {
      throw std::invalid_argument("unknown option '" + arg + "'");
    }
  }
  // Checks between options wait until the loop has ended, so the order in which they were given
  // does not matter.
  if (c.headless && !c.cameraPath.empty())
    throw std::invalid_argument("--camera-path needs pictures: use --offscreen or a window");
  // Zero is accepted; only a negative limit is refused, and an absent one is not looked at.
  if (c.frames && *c.frames < 0) throw std::invalid_argument("--frames must not be negative");
  if (c.maxGameSeconds && *c.maxGameSeconds < 0)
    throw std::invalid_argument("--max-game-seconds must not be negative");
  ClampMatchSetup(c);
  return c;
}
