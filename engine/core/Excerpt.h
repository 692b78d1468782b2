#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// A value as a message quotes it: whole when short, otherwise its start and how long it was,
// so that a damaged file's 10 MB string never becomes a 10 MB log line. Never cuts a UTF-8
// character in two.
inline std::string Excerpt(std::string_view text, std::size_t limit = 200) {
  if (text.size() <= limit) return std::string(text);
  std::size_t end = limit;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xc0) == 0x80)
    --end;
  return std::string(text.substr(0, end)) + "... (" + std::to_string(text.size()) + " characters)";
}

}  // namespace engine
