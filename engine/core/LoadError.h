#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// A scene, prefab or asset file that cannot be used. The message names the file and, where it
// applies, the object path, the component, the field and what was expected.
class LoadError : public std::runtime_error {
 public:
  explicit LoadError(const std::string& message) : std::runtime_error(message) {}
};

// Thrown by a field reader: what was expected and what was found. The reader's caller adds
// where it happened.
class FieldError : public std::runtime_error {
 public:
  explicit FieldError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace engine
