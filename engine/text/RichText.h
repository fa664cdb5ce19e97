#pragma once
#include <algorithm>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace engine::text {

// One visible character of a text after its markup is read. Its size is linear in the label's
// base size (size = base * sizeScale + sizeOffset) so that auto size can try bases without
// reading the markup again.
struct StyledChar {
  char32_t cp = 0;
  Color color;
  float sizeScale = 1, sizeOffset = 0;
  bool bold = false;
  bool richSize = false;  // inside a <size> tag
  float Size(float base) const {
    float size = base * sizeScale + sizeOffset;
    return richSize ? std::min(size, kMaxRichTextSize) : size;
  }
  // A size tag in text from outside asks for no more: every glyph size is a new picture.
  static constexpr float kMaxRichTextSize = 256;
};

// Reads the rich-text subset: <color=#RGB[A]|#RRGGBB[AA]|name>, <size=N|N%|+N|-N>, <b>,
// <alpha=#xx> and their closing tags. Anything else, and every tag when `richText` is off,
// is shown as written.
std::vector<StyledChar> ParseRichText(std::u32string_view text, bool richText, Color baseColor,
                                      bool baseBold);

// A named rich-text colour ("red", "lime", ...); false when unknown.
bool NamedColor(std::u32string_view name, Color& out);

}  // namespace engine::text
