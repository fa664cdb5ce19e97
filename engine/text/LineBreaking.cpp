#include "engine/text/LineBreaking.h"

namespace engine::text {

namespace {
bool In(std::u32string_view set, char32_t c) { return set.find(c) != std::u32string_view::npos; }

constexpr std::u32string_view kNoStart =
    U"、。，．・：；？！゛゜ヽヾゝゞ々〻ー）］｝」』】〉》〕〙〗〟｠’”»›"
    U"ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶ"
    U"ㇰㇱㇲㇳㇴㇵㇶㇷㇸㇹㇺㇻㇼㇽㇾㇿ"
    U"｡｣､･ｧｨｩｪｫｬｭｮｯｰ"
    U"…‥〜～‼⁇⁈⁉゠–"
    U")]}.,!?:;%";

constexpr std::u32string_view kNoEnd = U"（［｛「『【〈《〔〘〖〝｟‘“«‹｢([{";
}  // namespace

bool IsNoLineStart(char32_t c) { return In(kNoStart, c); }

bool IsNoLineEnd(char32_t c) { return In(kNoEnd, c); }

bool IsWhitespace(char32_t c) {
  return c == U' ' || c == U'\t' || c == 0x3000 || (c >= 0x2000 && c <= 0x200B && c != 0x2007);
}

bool IsCjk(char32_t c) {
  return (c >= 0x2E80 && c <= 0x303F) ||    // radicals, CJK symbols and punctuation
         (c >= 0x3040 && c <= 0x30FF) ||    // hiragana, katakana
         (c >= 0x3100 && c <= 0x31FF) ||    // bopomofo, katakana extensions
         (c >= 0x3200 && c <= 0x4DBF) ||    // enclosed, compatibility, extension A
         (c >= 0x4E00 && c <= 0x9FFF) ||    // unified ideographs
         (c >= 0xAC00 && c <= 0xD7AF) ||    // hangul syllables
         (c >= 0xF900 && c <= 0xFAFF) ||    // compatibility ideographs
         (c >= 0xFE30 && c <= 0xFE4F) ||    // compatibility forms
         (c >= 0xFF00 && c <= 0xFFEF) ||    // full-width and half-width forms
         (c >= 0x1F300 && c <= 0x1FAFF) ||  // pictographs and emoji break like ideographs
         (c >= 0x20000 && c <= 0x3FFFF);
}

bool CanBreakBetween(char32_t prev, char32_t next) {
  if (IsWhitespace(next)) return false;  // spaces hang at the end of the line
  if (IsNoLineStart(next) || IsNoLineEnd(prev)) return false;
  if (IsWhitespace(prev)) return true;
  if (IsCjk(prev) || IsCjk(next)) return true;
  if (prev == U'-' && next != U'-' && !IsNoLineStart(next)) return true;
  return false;
}

}  // namespace engine::text
