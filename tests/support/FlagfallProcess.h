#pragma once

// The flagfall executable run as a separate process, as a player's machine runs it: its exit
// status, its output and errors, and the summary line it prints.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/ProgramLauncher.h"
#include "support/TempDir.h"

using Json = nlohmann::json;

struct Outcome {
  int status = -1;  // the exit status, or 128 + the signal that ended it
  std::string out, err;
};

inline std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Runs the game with `args`, its output and errors caught in files of `dir`.
inline Outcome Flagfall(const TempDir& dir, const std::vector<std::string>& args) {
  const std::string out = (dir.path() / "stdout.txt").string();
  const std::string err = (dir.path() / "stderr.txt").string();
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  posix_spawn_file_actions_addopen(&files, STDERR_FILENO, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  std::vector<std::string> words = ProgramCommand(FLAGFALL_BINARY);
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& word : words)
    argv.push_back(word.data());
  argv.push_back(nullptr);
  Outcome run;
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&files);
  if (spawned != 0) return run;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return run;
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  run.out = ReadAll(out);
  run.err = ReadAll(err);
  return run;
}

// The last line of the output, read as the run's summary.
inline Json Summary(const Outcome& run) {
  std::string text = run.out;
  while (!text.empty() && text.back() == '\n')
    text.pop_back();
  const auto start = text.rfind('\n');
  return Json::parse(start == std::string::npos ? text : text.substr(start + 1), nullptr, false);
}

// An unattended match went through the screens as a person does: menu, loading, the spawning
// screen and the battlefield, a deploy for every life, and the result back to the menu.
inline void ExpectPlayedThroughTheScreens(const Json& summary) {
  const Json& states = summary["states"];
  ASSERT_TRUE(states.is_array() && states.size() >= 6) << summary.dump();
  EXPECT_EQ(std::vector<std::string>(states.begin(), states.begin() + 4),
            (std::vector<std::string>{"Menu", "Loading", "Spawning", "Game"}));
  const std::string result = states[states.size() - 2];
  EXPECT_TRUE(result == "Win" || result == "Lose") << states.dump();
  EXPECT_EQ(summary["result"], result);
  EXPECT_EQ(states.back(), "Menu");
  EXPECT_GE(summary["deployClicks"].get<int>(), 1 + summary["playerDeaths"].get<int>());
}
