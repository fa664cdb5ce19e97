/*
 * Decodes UTF-8 to code points, works on those and encodes the result again, so a multi-byte
 * character is not cut apart. Despite their names, GetFirstWord and GetLastWord return a single
 * character.
 */
#include "frame/util/StringUtil.h"

#include "engine/text/Utf8.h"

std::string StringUtil::ReplaceEmoji(std::string_view src, std::string_view replace) {
  std::string out;
  out.reserve(src.size());
  for (char32_t c : engine::text::DecodeUtf8(src)) {
    // Emoji at or below U+FFFF, such as U+2764, stay in the text.
    if (c > 0xFFFF)
      out += replace;
    else
      engine::text::AppendUtf8(out, c);
  }
  return out;
}

std::string StringUtil::GetFirstWord(std::string_view str) {
  if (str.empty()) return {};
  std::u32string chars = engine::text::DecodeUtf8(str);
  std::string out;
  if (!chars.empty()) engine::text::AppendUtf8(out, chars.front());
  return out;
}

const std::map<char32_t, char32_t>& StringUtil::SmallKanaTable() {
  static const std::map<char32_t, char32_t> table = {
      {U'ぁ', U'あ'}, {U'ぃ', U'い'}, {U'ぅ', U'う'}, {U'ぇ', U'え'}, {U'ぉ', U'お'},
      {U'っ', U'つ'}, {U'ゃ', U'や'}, {U'ゅ', U'ゆ'}, {U'ょ', U'よ'}, {U'ゎ', U'わ'},
  };
  return table;
}

// "きしゃ" gives "や" through the table, "さっかー" skips "ー" and gives "か", and "らーめん" skips "ん" and
// gives "め".
std::string StringUtil::GetLastWord(std::string_view str) {
  if (str.empty()) return {};
  std::u32string chars = engine::text::DecodeUtf8(str);
  const auto& table = SmallKanaTable();
  for (auto it = chars.rbegin(); it != chars.rend(); ++it) {
    char32_t c = *it;
    if (auto m = table.find(c); m != table.end()) c = m->second;
    if (c == U'ー' || c == U'ん') continue;
    std::string out;
    engine::text::AppendUtf8(out, c);
    return out;
  }
  return {};
}
