#pragma once
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace common {

// The text an enumerator carries (its wire form).
struct StringValueAttribute {
  std::string_view StringValue;
};

// Which enumerators of E carry a StringValueAttribute; specialised next to each enumeration.
template <class E>
struct StringValues {
  static std::span<const std::pair<E, StringValueAttribute>> Get() { return {}; }
};

class CommonAttribute {
 public:
  // The enumerator's text; nullopt when the value names no enumerator or it carries none.
  template <class E>
  static std::optional<std::string> GetStringValue(E value) {
    for (const auto& [e, attribute] : StringValues<E>::Get())
      if (e == value) return std::string(attribute.StringValue);
    return std::nullopt;
  }
};

}  // namespace common
