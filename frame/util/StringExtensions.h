#pragma once
#include <optional>
#include <string_view>

#include "engine/Math.h"

class StringExtensions {
 public:
  // An HTML colour: "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" or a colour name ("red", "lime",
  // ...). Anything else logs "Unknown color code... " and gives (0, 0, 0, 0).
  static engine::Color ToColor(std::string_view code);
  // The same parse, quiet: none for a text that is no HTML colour.
  static std::optional<engine::Color> TryParseHtmlColor(std::string_view code);
};
