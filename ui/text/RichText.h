#pragma once
#include <string>
#include <string_view>

namespace common {

// Text from outside (user names, chat texts) placed into a rich-text label.
class RichText {
 public:
  // The text with every '<' followed by a zero-width space, so that no part of it can be read
  // as a tag (<color>, <size>, ...) while it still reads the same on screen.
  static std::string Escape(std::string_view text);
  // A user name ready for a label: characters outside the basic plane become "□" (the look the
  // player gives names), then escaped as above.
  static std::string UserName(std::string_view name);

  static constexpr std::string_view EMOJI_REPLACEMENT = "□";
  static constexpr std::string_view ZERO_WIDTH_SPACE = "\u200B";
};

}  // namespace common
