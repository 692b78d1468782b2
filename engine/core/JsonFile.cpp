#include "engine/core/JsonFile.h"

#include "engine/core/AssetStream.h"
#include "engine/core/Excerpt.h"
#include "engine/core/LoadError.h"

namespace engine {

std::string JsonFile::ReadText(const std::filesystem::path& file) {
  return AssetStream::ReadText(file);
}

Json JsonFile::Read(const std::filesystem::path& file) {
  return Parse(ReadText(file), file.string());
}

Json JsonFile::Parse(std::string_view text, const std::string& where) {
  try {
    return Json::parse(text);
  } catch (const Json::parse_error& e) {
    std::size_t line = 1, column = 1;
    const std::size_t end = std::min<std::size_t>(e.byte > 0 ? e.byte - 1 : 0, text.size());
    for (std::size_t i = 0; i < end; ++i) {
      if (text[i] == '\n') {
        ++line;
        column = 1;
      } else {
        ++column;
      }
    }
    std::string what = e.what();
    // nlohmann's text starts with its own error code; the position we give is enough.
    if (const auto colon = what.find("]: "); colon != std::string::npos)
      what = what.substr(colon + 3);
    throw LoadError(where + ": malformed JSON at line " + std::to_string(line) + ", column " +
                    std::to_string(column) + ": " + Excerpt(what));
  } catch (const Json::exception& e) {
    // Not a syntax error but a value JSON allows and a double cannot hold ("1e999").
    std::string what = e.what();
    if (const auto bracket = what.find("] "); bracket != std::string::npos)
      what = what.substr(bracket + 2);
    throw LoadError(where + ": malformed JSON: " + Excerpt(what));
  }
}

}  // namespace engine
