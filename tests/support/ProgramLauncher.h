#pragma once

// The words that start a program of this build. A build for another processor (the ARM64 build
// run under qemu-user) starts its programs through the emulator it was tested with: the host
// cannot run them itself, and qemu-user does not follow an exec into a foreign program.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

inline std::vector<std::string> ProgramCommand(std::string program) {
  constexpr std::string_view emulator = FLAGFALL_TEST_EMULATOR;
  if (emulator.empty()) return {std::move(program)};
  // Under the emulator /proc/self/exe would name qemu itself to the host; the emulated
  // readlink gives this program's own file.
  if (program == "/proc/self/exe") program = std::filesystem::read_symlink(program).string();
  return {std::string(emulator), std::move(program)};
}
