/*
 * Reads typed values with a fallback and renders them as text. The As functions return the
 * fallback when another type is held, null included. PropertiesText calls ToText for each value,
 * and ToText calls itself for nested arrays.
 */
#include "platform/realtime/RoomValue.h"

namespace platform {

namespace {

// The cast makes bytes print as numbers: the bytes 1 and 2 give "byte[1,2]", and an empty list
// gives "byte[]".
template <class T>
std::string ListText(const char* prefix, const std::vector<T>& items) {
  std::string out = prefix;
  out += "[";
  for (size_t i = 0; i < items.size(); ++i) {
    if (i) out += ",";
    out += std::to_string(static_cast<int>(items[i]));
  }
  return out + "]";
}

}  // namespace

// A byte widens to int without loss, but a bool or a numeric string yields the fallback.
int32_t RoomValue::AsInt(int32_t fallback) const {
  if (auto* i = Get<int32_t>()) return *i;
  if (auto* b = Get<uint8_t>()) return *b;
  return fallback;
}

bool RoomValue::AsBool(bool fallback) const {
  if (auto* b = Get<bool>()) return *b;
  return fallback;
}

std::string RoomValue::AsString(std::string fallback) const {
  if (auto* s = Get<std::string>()) return *s;
  return fallback;
}

std::string RoomValue::ToText() const {
  struct Visitor {
    std::string operator()(std::monostate) const { return "null"; }
    std::string operator()(bool b) const { return b ? "true" : "false"; }
    std::string operator()(uint8_t b) const { return "(byte)" + std::to_string(b); }
    std::string operator()(int32_t i) const { return std::to_string(i); }
    // Quotes set the string "1" apart from the int 1; quotes inside the text are not escaped, so
    // the result cannot be parsed back reliably.
    std::string operator()(const std::string& s) const { return "\"" + s + "\""; }
    std::string operator()(const std::vector<int32_t>& a) const { return ListText("int", a); }
    std::string operator()(const std::vector<uint8_t>& a) const { return ListText("byte", a); }
    std::string operator()(const Array& a) const {
      std::string out = "[";
      for (size_t i = 0; i < a.size(); ++i) out += (i ? ", " : "") + a[i].ToText();
      return out + "]";
    }
  };
  return std::visit(Visitor{}, value);
}

// An int a of 1 and a string b of x, in that order, give {a=1, b="x"}; no properties give {}.
std::string PropertiesText(const RoomProperties& properties) {
  std::string out = "{";
  bool first = true;
  for (const auto& [key, value] : properties) {
    if (!first) out += ", ";
    first = false;
    out += key + "=" + value.ToText();
  }
  return out + "}";
}

}  // namespace platform
