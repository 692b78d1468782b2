/*
 * Converts single field values between C++ and JSON, one FieldTraits specialisation per kind of
 * type. A caller picks the specialisation by the field's static type; Read checks the JSON and
 * assigns, and Write builds the JSON back. Containers and enumerations pass their contents on to
 * the traits of the element or underlying type, so nesting works to any depth. The readers here
 * assign their target only after the checks have passed, so a FieldError leaves the old value in
 * place. Remap exists only where a value can hold references, and callers test for it at compile
 * time.
 */
#pragma once

#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Excerpt.h"
#include "engine/core/Json.h"
#include "engine/core/LoadError.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/scene/ReadContext.h"
#include "engine/scene/Ref.h"
#include "engine/scene/RemapTable.h"
#include "engine/scene/WriteContext.h"

namespace engine {

class GameObject;
struct Reflection;

// How one field type is read from JSON, written to it, and remapped after a copy. Readers
// throw FieldError saying what they expected; the caller adds where. A type without traits
// cannot be listed in FLAGFALL_REFLECT.
template <typename T, typename Enable = void>
struct FieldTraits;

namespace detail {

// Strings go through Excerpt, while arrays, objects, booleans and null are named only by their
// type, so a message never carries a whole nested document.
inline std::string Describe(const Json& j) {
  if (j.is_number_integer()) return "the number " + j.dump();
  if (j.is_number()) return "the number " + j.dump();
  if (j.is_string()) return "the string " + Excerpt(j.dump());
  return std::string(j.type_name());
}

// Does not return, so readers can use it as a guard and treat the JSON as having the right kind on
// the next line.
[[noreturn]] inline void Expected(const char* what, const Json& j) {
  throw FieldError(std::string("expected ") + what + ", got " + Describe(j));
}

// A number the field's type holds: JSON allows 1e300, which a float would take as infinity and
// then write back as null.
template <typename T>
T Finite(const Json& j, const char* what) {
  if (!j.is_number()) Expected(what, j);
  const double d = j.get<double>();
  // Written as a negated <= so that NaN, which fails every comparison, is refused too. For a
  // float, 1e39 is refused because the limit is about 3.4e38; the test runs on the double, before
  // the narrowing cast.
  if (!(std::abs(d) <= static_cast<double>(std::numeric_limits<T>::max())))
    throw FieldError(std::string("expected ") + what + ", got " + Describe(j) +
                     ", beyond the range of a " +
                     (sizeof(T) == sizeof(float) ? "float" : "double"));
  return static_cast<T>(d);
}

inline float Number(const Json& j, const char* what) {
  return Finite<float>(j, what);
}

template <std::size_t N>
std::array<float, N> Numbers(const Json& j, const char* what) {
  // The count must match exactly. A bad element is reported with the same `what` as the whole
  // array, but the "got" part describes that element.
  if (!j.is_array() || j.size() != N) Expected(what, j);
  std::array<float, N> out{};
  for (std::size_t i = 0; i < N; ++i)
    out[i] = Number(j[i], what);
  return out;
}

// ReflectSelf is inherited, so its mere presence proves nothing. Comparing it with T accepts only
// a class that declares FLAGFALL_REFLECT itself: a subclass without the macro still sees its
// base's ReflectSelf and is turned down.
template <typename T>
concept ReflectedRecord = requires {
  typename T::ReflectSelf;
}
&&std::is_same_v<typename T::ReflectSelf, T>;

}  // namespace detail

template <>
struct FieldTraits<bool> {
  static void Read(const Json& j, bool& v, ReadContext&) {
    if (!j.is_boolean()) detail::Expected("true or false", j);
    v = j.get<bool>();
  }
  static Json Write(bool v, const WriteContext&) { return v; }
};

template <typename T>
struct FieldTraits<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static void Read(const Json& j, T& v, ReadContext&) {
    if (!j.is_number()) detail::Expected("a whole number", j);
    const double d = j.get<double>();
    // 3.0 is accepted as 3 and 3.5 is refused; for an 8-bit unsigned field, 255 passes while 256
    // and -1 do not. The checks must come before the cast, because converting a double outside the
    // target's range is undefined behaviour.
    if (d != std::floor(d) || d < static_cast<double>(std::numeric_limits<T>::lowest()) ||
        d > static_cast<double>(std::numeric_limits<T>::max()))
      detail::Expected("a whole number in range", j);
    v = static_cast<T>(d);
  }
  static Json Write(T v, const WriteContext&) { return v; }
};

template <typename T>
struct FieldTraits<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static void Read(const Json& j, T& v, ReadContext&) { v = detail::Finite<T>(j, "a number"); }
  static Json Write(T v, const WriteContext&) { return v; }
};

// Enumerations are stored as their numbers, which stay stable in saved files.
template <typename T>
struct FieldTraits<T, std::enable_if_t<std::is_enum_v<T>>> {
  using U = std::underlying_type_t<T>;
  // Checks only that the number fits the underlying type. A number that matches no enumerator is
  // stored as well, so code that switches on the value needs a default.
  static void Read(const Json& j, T& v, ReadContext& c) {
    U u{};
    FieldTraits<U>::Read(j, u, c);
    v = static_cast<T>(u);
  }
  static Json Write(T v, const WriteContext& c) { return static_cast<U>(v); }
};

template <>
struct FieldTraits<std::string> {
  static void Read(const Json& j, std::string& v, ReadContext&) {
    if (!j.is_string()) detail::Expected("a string", j);
    v = j.get<std::string>();
  }
  static Json Write(const std::string& v, const WriteContext&) { return v; }
};

template <>
struct FieldTraits<Vector2> {
  static void Read(const Json& j, Vector2& v, ReadContext&) {
    const auto n = detail::Numbers<2>(j, "an array of 2 numbers");
    v = Vector2{n[0], n[1]};
  }
  static Json Write(const Vector2& v, const WriteContext&) { return Json::array({v.x, v.y}); }
};

template <>
struct FieldTraits<Vector3> {
  static void Read(const Json& j, Vector3& v, ReadContext&) {
    const auto n = detail::Numbers<3>(j, "an array of 3 numbers");
    v = Vector3{n[0], n[1], n[2]};
  }
  static Json Write(const Vector3& v, const WriteContext&) { return Json::array({v.x, v.y, v.z}); }
};

template <>
struct FieldTraits<Vector4> {
  static void Read(const Json& j, Vector4& v, ReadContext&) {
    const auto n = detail::Numbers<4>(j, "an array of 4 numbers");
    v = Vector4{n[0], n[1], n[2], n[3]};
  }
  static Json Write(const Vector4& v, const WriteContext&) {
    return Json::array({v.x, v.y, v.z, v.w});
  }
};

// Rotations are written as Euler angles in degrees [x, y, z], or as a quaternion [x, y, z, w].
template <>
struct FieldTraits<Quaternion> {
  static void Read(const Json& j, Quaternion& v, ReadContext&) {
    // The length alone selects the form. Everything else, including values that are not arrays,
    // falls to the second branch, whose message names both forms.
    if (j.is_array() && j.size() == 3) {
      const auto n = detail::Numbers<3>(j, "Euler angles [x, y, z]");
      v = Quaternion::Euler(n[0], n[1], n[2]);
    } else {
      const auto n = detail::Numbers<4>(j, "Euler angles [x, y, z] or a quaternion [x, y, z, w]");
      v = Quaternion{n[0], n[1], n[2], n[3]};
    }
  }
  // Written as four components, so a saved rotation is read back without a trip through Euler
  // angles.
  static Json Write(const Quaternion& v, const WriteContext&) {
    return Json::array({v.x, v.y, v.z, v.w});
  }
};

// Colours are [r, g, b] or [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA".
template <>
struct FieldTraits<Color> {
  static void Read(const Json& j, Color& v, ReadContext&) {
    constexpr const char* what = "a colour [r, g, b(, a)] or \"#RRGGBB(AA)\"";
    if (j.is_string()) {
      const std::string s = j.get<std::string>();
      if ((s.size() != 7 && s.size() != 9) || s[0] != '#') detail::Expected(what, j);
      // Alpha starts at 1, so the form without it gives an opaque colour.
      float c[4] = {0, 0, 0, 1};
      // Each pass takes the two digits after the '#': 7 characters give three passes and 9 give
      // four. In "#FF8000" the second pass reads '8' and '0', so value is 8 * 16 + 0 = 128 and
      // green becomes 128 / 255, about 0.502.
      for (std::size_t i = 0; i * 2 + 1 < s.size(); ++i) {
        int value = 0;
        for (int k = 1; k <= 2; ++k) {
          const char ch = s[i * 2 + static_cast<std::size_t>(k)];
          int digit = ch >= '0' && ch <= '9'   ? ch - '0'
                      : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10
                      : ch >= 'A' && ch <= 'F' ? ch - 'A' + 10
                                               : -1;
          if (digit < 0) detail::Expected(what, j);
          value = value * 16 + digit;
        }
        c[i] = static_cast<float>(value) / 255.0f;
      }
      v = Color{c[0], c[1], c[2], c[3]};
      return;
    }
    if (!j.is_array() || (j.size() != 3 && j.size() != 4)) detail::Expected(what, j);
    float c[4] = {0, 0, 0, 1};
    for (std::size_t i = 0; i < j.size(); ++i)
      c[i] = detail::Number(j[i], what);
    v = Color{c[0], c[1], c[2], c[3]};
  }
  static Json Write(const Color& v, const WriteContext&) {
    return Json::array({v.r, v.g, v.b, v.a});
  }
};

template <typename T>
struct FieldTraits<std::vector<T>> {
  static void Read(const Json& j, std::vector<T>& v, ReadContext& c) {
    if (!j.is_array()) detail::Expected("an array", j);
    // Sized once and filled by index, so T must be default constructible. The list from the file
    // replaces the old one; nothing is merged.
    std::vector<T> items(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
      try {
        FieldTraits<T>::Read(j[i], items[i], c);
      } catch (const FieldError& e) {
        // Adds the index on the way out, so messages from nested lists build up from the outside
        // in, as in "item 2: item 0: expected a string, ...".
        throw FieldError("item " + std::to_string(i) + ": " + e.what());
      }
    }
    // Moving hands over the buffer, so the elements keep their addresses. Reference elements
    // depend on this, as their pending bind callbacks hold those addresses.
    v = std::move(items);
  }
  static Json Write(const std::vector<T>& v, const WriteContext& c) {
    Json out = Json::array();
    for (const T& item : v)
      out.push_back(FieldTraits<T>::Write(item, c));
    return out;
  }
  static void Remap(std::vector<T>& v, const RemapTable& table) {
    // For elements whose traits have no Remap, such as numbers or strings, this compiles to
    // nothing.
    if constexpr (requires(T & t) { FieldTraits<T>::Remap(t, table); })
      for (T& item : v)
        FieldTraits<T>::Remap(item, table);
  }
};

template <typename T, std::size_t N>
struct FieldTraits<std::array<T, N>> {
  static void Read(const Json& j, std::array<T, N>& v, ReadContext& c) {
    // A fixed-size array takes neither fewer nor more elements. The temporary message text lives
    // until the call ends, and Expected copies it into the exception.
    if (!j.is_array() || j.size() != N)
      detail::Expected(("an array of " + std::to_string(N)).c_str(), j);
    std::array<T, N> items{};
    for (std::size_t i = 0; i < N; ++i)
      FieldTraits<T>::Read(j[i], items[i], c);
    v = std::move(items);
  }
  static Json Write(const std::array<T, N>& v, const WriteContext& c) {
    Json out = Json::array();
    for (const T& item : v)
      out.push_back(FieldTraits<T>::Write(item, c));
    return out;
  }
  static void Remap(std::array<T, N>& v, const RemapTable& table) {
    if constexpr (requires(T & t) { FieldTraits<T>::Remap(t, table); })
      for (T& item : v)
        FieldTraits<T>::Remap(item, table);
  }
};

}  // namespace engine
