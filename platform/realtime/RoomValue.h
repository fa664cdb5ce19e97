#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace platform {

// A typed value of the room service: what room properties, remote-call arguments, event
// payloads and creation data carry. Each kind survives the wire exactly as it was written.
struct RoomValue {
  using Array = std::vector<RoomValue>;
  using Value = std::variant<std::monostate, bool, uint8_t, int32_t, std::string,
                             std::vector<int32_t>, std::vector<uint8_t>, Array>;

  Value value;

  RoomValue() = default;
  RoomValue(bool b) : value(b) {}
  RoomValue(uint8_t b) : value(b) {}
  RoomValue(int32_t i) : value(i) {}
  RoomValue(std::string s) : value(std::move(s)) {}
  RoomValue(const char* s) : value(std::string(s)) {}
  RoomValue(std::vector<int32_t> a) : value(std::move(a)) {}
  RoomValue(std::vector<uint8_t> a) : value(std::move(a)) {}
  RoomValue(Array a) : value(std::move(a)) {}

  bool IsNull() const { return std::holds_alternative<std::monostate>(value); }
  template <class T>
  bool Is() const {
    return std::holds_alternative<T>(value);
  }
  // The value when it holds a T, else null.
  template <class T>
  const T* Get() const {
    return std::get_if<T>(&value);
  }
  // An int or a byte as an int; `fallback` for any other kind.
  int32_t AsInt(int32_t fallback = 0) const;
  bool AsBool(bool fallback = false) const;
  std::string AsString(std::string fallback = {}) const;

  // The service's text form: 5, true, "text", (byte)3, int[1,2], byte[1,2], [5, "a"], null.
  std::string ToText() const;

  bool operator==(const RoomValue& o) const = default;
};

// A property table: keys in text order.
using RoomProperties = std::map<std::string, RoomValue>;

// "{key=value, ...}" in key order, values in RoomValue::ToText form.
std::string PropertiesText(const RoomProperties& properties);

}  // namespace platform
