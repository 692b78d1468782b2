#pragma once

#include <string_view>
#include <tuple>

namespace engine {
struct Reflection;
}

// Registers a class's serialised fields: scene and prefab files read and write them by name,
// `Instantiate` copies them (remapping references into the copy), and plain records go to and
// from JSON in this order. Put it first in the class body:
//
//   class Flagstock : public engine::Behaviour {
//     FLAGFALL_REFLECT(Flagstock, engine::Behaviour, _flag, _secondsToDown)
//     ...
//
// Base is the reflected base class whose fields come first, or `void` for a standalone record.
// The members' access stays as declared; the friend lets the registry read callbacks and fields.
#define FLAGFALL_REFLECT(Class, Base, ...)                         \
  friend struct ::engine::Reflection;                              \
                                                                   \
 public:                                                           \
  using ReflectSelf = Class;                                       \
  using ReflectBase = Base;                                        \
  static constexpr std::string_view kReflectName = #Class;         \
  static constexpr std::string_view kReflectFields = #__VA_ARGS__; \
                                                                   \
 private:                                                          \
  auto ReflectTie() {                                              \
    return std::tie(__VA_ARGS__);                                  \
  }                                                                \
  auto ReflectTie() const {                                        \
    return std::tie(__VA_ARGS__);                                  \
  }                                                                \
                                                                   \
 public:
