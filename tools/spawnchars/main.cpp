// spawnchars: presses one of SpawnCharacters' editor buttons on a map scene file and writes
// the result back into the file.
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "SpawnCharactersTool.h"

namespace {

constexpr const char* kUsage =
    "usage: spawnchars --scene PATH --object PATH spawn|destroy-all|set-heights "
    "[--assets-dir DIR]\n"
    "  spawn        put the template at every point of the list, as a child of the point\n"
    "  destroy-all  remove every object the list holds\n"
    "  set-heights  put every point of the list on the terrain\n";

// Returns the exit status for a bad command line, so that main can report and leave in one
// statement; a failure of the work itself gives 1.
int Usage(const std::string& problem) {
  std::fprintf(stderr, "spawnchars: %s\n%s", problem.c_str(), kUsage);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  SpawnCharactersTool::Options options;
  // Needed beside options.button, whose default is Spawn and so cannot show whether a button was
  // named.
  bool haveButton = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Help ends the run as soon as it is reached, whatever else is missing, and goes to stdout as
    // a success.
    if (arg == "--help" || arg == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (arg == "--scene" || arg == "--object" || arg == "--assets-dir") {
      if (i + 1 >= args.size()) return Usage(arg + " needs a value");
      // The next argument is taken as the value whatever it looks like: "--object spawn" names an
      // object and presses no button.
      const std::string& value = args[++i];
      if (arg == "--scene")
        options.scene = value;
      else if (arg == "--object")
        options.object = value;
      else
        options.assetsDir = value;
    } else if (const auto button = SpawnCharactersTool::ParseButton(arg)) {
      // Naming the same button twice is refused as well.
      if (haveButton) return Usage("one button at a time");
      options.button = *button;
      haveButton = true;
    } else {
      return Usage("unknown argument '" + arg + "'");
    }
  }
  if (options.scene.empty()) return Usage("--scene is missing");
  if (options.object.empty()) return Usage("--object is missing");
  if (!haveButton) return Usage("say which button: spawn, destroy-all or set-heights");
  try {
    // Run finishes before printf starts, so a failure prints nothing to stdout.
    std::printf("spawnchars: %s\n", SpawnCharactersTool::Run(options).c_str());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "spawnchars: %s\n", e.what());
    return 1;
  }
  return 0;
}
