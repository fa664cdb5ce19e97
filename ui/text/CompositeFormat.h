#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace common {

// Composite format strings as the translation tables write them: "{0}" is the first argument,
// "{{" and "}}" are literal braces, and a ",width" or ":format" part after the index is accepted
// (the arguments are texts already, so it only pads to the width). A place whose index has no
// argument, or a brace that opens no place, is kept as written rather than failing the text.
class CompositeFormat {
 public:
  static std::string Format(std::string_view format, const std::vector<std::string>& args);
};

}  // namespace common
