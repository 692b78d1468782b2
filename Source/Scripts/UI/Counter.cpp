#include "Source/Scripts/UI/Counter.h"

#include <fmt/format.h>

#include "Source/Scripts/UI/Required.h"

namespace {

// A format the scene got wrong shows as it is rather than stopping the display.
template <typename... Args>
std::string Format(const std::string& format, const Args&... args) {
  try {
    return fmt::format(fmt::runtime(format), args...);
  } catch (const fmt::format_error&) {
    return format;
  }
}

}  // namespace

void Counter::SetValue(const std::string& value) {
  Required(_text, *this, "_text").SetText(Format(_textFormat, value));
}

void Counter::SetValue(const std::string& value1, const std::string& value2) {
  Required(_text, *this, "_text").SetText(Format(_textFormat, value1, value2));
}
