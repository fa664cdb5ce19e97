#pragma once
#include <map>
#include <string>
#include <string_view>

// Text helpers for names and the word chain. Texts are UTF-8; they are walked by character, so a
// character outside the basic plane counts as one (where UTF-16 code would see two units).
class StringUtil {
 public:
  // Every character outside the basic plane (most emoji) becomes one `replace`; everything else
  // stays. A malformed byte sequence reads as U+FFFD.
  static std::string ReplaceEmoji(std::string_view src, std::string_view replace);
  // The first character, or "" for an empty text.
  static std::string GetFirstWord(std::string_view str);
  // From the end: each character mapped through the small-kana table; "ー" and "ん" are skipped;
  // the first one left is the result ("" when all are skipped).
  static std::string GetLastWord(std::string_view str);
  // ぁ to あ, ... ゎ to わ (hiragana only).
  static const std::map<char32_t, char32_t>& SmallKanaTable();
};
