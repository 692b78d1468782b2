#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/Json.h"

namespace engine {

// Reading JSON documents from files and text with errors a person can act on: the file, and
// the line and column where the text stops making sense.
struct JsonFile {
  // Throws LoadError naming the file.
  static Json Read(const std::filesystem::path& file);
  // Throws LoadError naming `where`.
  static Json Parse(std::string_view text, const std::string& where);
  static std::string ReadText(const std::filesystem::path& file);
};

}  // namespace engine
