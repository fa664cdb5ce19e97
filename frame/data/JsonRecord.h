#pragma once
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/Math.h"

// Lenient mapping between plain records and JSON, as the host's and our own files need it:
// a member that is absent, null or of another type keeps the field's value; numbers are
// range-checked before they are narrowed (nlohmann's own conversion of an out-of-range number
// is undefined behaviour); unknown members are ignored; enumerations are their integers.
// Records declare their members once with KESTRONA_JSON_RECORD(Type, member, ...); the member
// names are the JSON keys. Works with nlohmann::json and nlohmann::ordered_json.
struct JsonRecord {
  template <class J, class T>
  static void Read(const J& j, const char* key, T& out) {
    if (!j.is_object()) return;
    auto it = j.find(key);
    if (it == j.end()) return;
    ReadValue(*it, out);
  }

  // An empty optional writes no member, so that "absent" survives a round trip.
  template <class J, class T>
  static void Write(J& j, const char* key, const T& value) {
    if constexpr (IsOptional<T>::value) {
      if (value) j[key] = ToJson<J>(*value);
    } else {
      j[key] = ToJson<J>(value);
    }
  }

  // Reads one value; false (and `out` unchanged) when it does not fit.
  template <class J, class T>
  static bool ReadValue(const J& v, T& out) {
    if constexpr (IsOptional<T>::value) {
      // null empties an optional; a value of the wrong type keeps it as it was.
      if (v.is_null()) {
        out.reset();
        return true;
      }
      typename T::value_type inner = out.value_or(typename T::value_type{});
      if (!ReadValue(v, inner)) return false;
      out = std::move(inner);
      return true;
    } else if constexpr (std::is_same_v<T, bool>) {
      if (!v.is_boolean()) return false;
      out = v.template get<bool>();
      return true;
    } else if constexpr (std::is_enum_v<T>) {
      std::underlying_type_t<T> u{};
      if (!ReadInteger(v, u)) return false;
      out = static_cast<T>(u);
      return true;
    } else if constexpr (std::is_integral_v<T>) {
      return ReadInteger(v, out);
    } else if constexpr (std::is_floating_point_v<T>) {
      if (!v.is_number()) return false;
      double d = v.template get<double>();
      if (!std::isfinite(d)) return false;
      if constexpr (sizeof(T) < sizeof(double)) {
        if (d > std::numeric_limits<T>::max() || d < std::numeric_limits<T>::lowest()) return false;
      }
      out = static_cast<T>(d);
      return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
      if (!v.is_string()) return false;
      out = v.template get<std::string>();
      return true;
    } else if constexpr (IsVector<T>::value) {
      if (!v.is_array()) return false;
      T items;
      items.reserve(v.size());
      for (const auto& e : v) {
        typename T::value_type item{};
        ReadValue(e, item);
        items.push_back(std::move(item));
      }
      out = std::move(items);
      return true;
    } else if constexpr (std::is_same_v<T, engine::Vec2>) {
      if (!v.is_object()) return false;
      Read(v, "x", out.x);
      Read(v, "y", out.y);
      return true;
    } else if constexpr (std::is_same_v<T, engine::Color>) {
      if (!v.is_object()) return false;
      Read(v, "r", out.r);
      Read(v, "g", out.g);
      Read(v, "b", out.b);
      Read(v, "a", out.a);
      return true;
    } else {
      if (!v.is_object()) return false;
      from_json(v, out);
      return true;
    }
  }

  template <class J, class T>
  static J ToJson(const T& value) {
    if constexpr (std::is_enum_v<T>) {
      return J(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) {
      return J(value);
    } else if constexpr (IsVector<T>::value) {
      J a = J::array();
      for (const auto& e : value) a.push_back(ToJson<J>(e));
      return a;
    } else if constexpr (std::is_same_v<T, engine::Vec2>) {
      J o = J::object();
      o["x"] = value.x;
      o["y"] = value.y;
      return o;
    } else if constexpr (std::is_same_v<T, engine::Color>) {
      J o = J::object();
      o["r"] = value.r;
      o["g"] = value.g;
      o["b"] = value.b;
      o["a"] = value.a;
      return o;
    } else {
      J o;
      to_json(o, value);
      return o;
    }
  }

 private:
  template <class T>
  struct IsVector : std::false_type {};
  template <class T>
  struct IsOptional : std::false_type {};
  template <class T>
  struct IsOptional<std::optional<T>> : std::true_type {};
  template <class T, class A>
  struct IsVector<std::vector<T, A>> : std::true_type {};

  template <class J, class T>
  static bool ReadInteger(const J& v, T& out) {
    using L = std::numeric_limits<T>;
    if (v.is_number_unsigned()) {
      uint64_t u = v.template get<uint64_t>();
      if (u > static_cast<uint64_t>(L::max())) return false;
      out = static_cast<T>(u);
      return true;
    }
    if (v.is_number_integer()) {
      int64_t i = v.template get<int64_t>();
      if constexpr (std::is_unsigned_v<T>) {
        if (i < 0 || static_cast<uint64_t>(i) > static_cast<uint64_t>(L::max())) return false;
      } else {
        if (i < static_cast<int64_t>(L::min()) || i > static_cast<int64_t>(L::max())) return false;
      }
      out = static_cast<T>(i);
      return true;
    }
    if (v.is_number_float()) {
      double d = std::trunc(v.template get<double>());
      // Bounds that double holds exactly: [min, 2^(bits-1)) signed, [0, 2^bits) unsigned.
      constexpr double lo = std::is_signed_v<T> ? static_cast<double>(L::min()) : 0.0;
      constexpr double hi = std::is_signed_v<T> ? -static_cast<double>(L::min())
                                                : 2.0 * static_cast<double>(L::max() / 2 + 1);
      if (!(d >= lo && d < hi)) return false;  // also false for NaN
      out = static_cast<T>(d);
      return true;
    }
    return false;
  }
};

#define KESTRONA_JSON_READ_MEMBER(m) JsonRecord::Read(j, #m, t.m);
#define KESTRONA_JSON_WRITE_MEMBER(m) JsonRecord::Write(j, #m, t.m);

// Declares to_json and from_json for a record at namespace scope (public members).
#define KESTRONA_JSON_RECORD(Type, ...)                                                    \
  template <class J, std::enable_if_t<nlohmann::detail::is_basic_json<J>::value, int> = 0> \
  void to_json(J& j, const Type& t) {                                                      \
    j = J::object();                                                                       \
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(KESTRONA_JSON_WRITE_MEMBER, __VA_ARGS__))     \
  }                                                                                        \
  template <class J, std::enable_if_t<nlohmann::detail::is_basic_json<J>::value, int> = 0> \
  void from_json(const J& j, Type& t) {                                                    \
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(KESTRONA_JSON_READ_MEMBER, __VA_ARGS__))      \
  }

// The same inside a class body, for records with private members.
#define KESTRONA_JSON_RECORD_FRIEND(Type, ...)                                             \
  template <class J, std::enable_if_t<nlohmann::detail::is_basic_json<J>::value, int> = 0> \
  friend void to_json(J& j, const Type& t) {                                               \
    j = J::object();                                                                       \
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(KESTRONA_JSON_WRITE_MEMBER, __VA_ARGS__))     \
  }                                                                                        \
  template <class J, std::enable_if_t<nlohmann::detail::is_basic_json<J>::value, int> = 0> \
  friend void from_json(const J& j, Type& t) {                                             \
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(KESTRONA_JSON_READ_MEMBER, __VA_ARGS__))      \
  }
