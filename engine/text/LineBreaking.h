#pragma once
#include <string_view>

namespace engine::text {

// Japanese line-breaking rules (kinsoku): which characters may not start or end a line, and
// where a line may be broken at all.
bool IsNoLineStart(char32_t c);  // closing punctuation, small kana, prolonged sound mark, ...
bool IsNoLineEnd(char32_t c);    // opening brackets and quotes
bool IsWhitespace(char32_t c);   // breakable space (not the no-break space)
bool IsCjk(char32_t c);          // kana, ideographs, CJK symbols, full-width forms, hangul
// Whether a line may break between `prev` and `next` (next would start the new line).
// Latin words are only broken at spaces and after hyphens.
bool CanBreakBetween(char32_t prev, char32_t next);

}  // namespace engine::text
