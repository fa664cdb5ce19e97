#pragma once
#include <string_view>

#include "engine/Math.h"

class StringExtensions {
 public:
  // An HTML colour: "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" or a colour name ("red", "lime",
  // ...). Anything else logs "Unknown color code... " and gives (0, 0, 0, 0).
  static engine::Color ToColor(std::string_view code);
};
