/*
 * Prepares outside text for rich-text labels, replacing emoji before escaping.
 */
#include "ui/text/RichText.h"

#include "frame/util/StringUtil.h"

namespace common {

std::string RichText::Escape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    out.push_back(c);
    // Comparing single bytes works in UTF-8, where '<' never occurs inside a multi-byte character.
    if (c == '<') out.append(ZERO_WIDTH_SPACE);
  }
  return out;
}

std::string RichText::UserName(std::string_view name) {
  return Escape(StringUtil::ReplaceEmoji(name, EMOJI_REPLACEMENT));
}

}  // namespace common
