/*
 * Expands markup text into a flat list of characters that carry their own colour, size and weight.
 * ParseRichText scans from left to right, hands what stands between angle brackets to applyTag,
 * and emits the other characters with the styles then in force. Colour, size, alpha and bold are
 * tracked apart from one another, so tags of different kinds may close in any order. The parsing
 * helpers report a malformed value to applyTag, and the tag then appears as plain text.
 */
#include "engine/text/RichText.h"

#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

namespace engine::text {

namespace {
char32_t Lower(char32_t c) { return (c >= U'A' && c <= U'Z') ? c + 32 : c; }

bool EqualsNoCase(std::u32string_view a, std::u32string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

int Hex(char32_t c) {
  if (c >= U'0' && c <= U'9') return static_cast<int>(c - U'0');
  c = Lower(c);
  if (c >= U'a' && c <= U'f') return static_cast<int>(c - U'a' + 10);
  return -1;
}

std::u32string_view Unquote(std::u32string_view v) {
  if (v.size() >= 2 && (v.front() == U'"' || v.front() == U'\'') && v.back() == v.front())
    return v.substr(1, v.size() - 2);
  return v;
}

// "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA".
std::optional<Color> ParseHexColor(std::u32string_view v) {
  if (v.empty() || v[0] != U'#') return std::nullopt;
  v.remove_prefix(1);
  int d[8];
  if (v.size() != 3 && v.size() != 4 && v.size() != 6 && v.size() != 8) return std::nullopt;
  for (size_t i = 0; i < v.size(); ++i)
    if ((d[i] = Hex(v[i])) < 0) return std::nullopt;
  uint8_t c[4] = {0, 0, 0, 255};
  if (v.size() <= 4) {
    // Multiplying by 17 repeats the hex digit: F80 becomes 255, 136, 0. Without an alpha digit
    // c[3] stays 255.
    for (size_t i = 0; i < v.size(); ++i) c[i] = static_cast<uint8_t>(d[i] * 17);
  } else {
    for (size_t i = 0; i < v.size() / 2; ++i)
      c[i] = static_cast<uint8_t>(d[2 * i] * 16 + d[2 * i + 1]);
  }
  return Color::FromRGBA8(c[0], c[1], c[2], c[3]);
}

std::optional<float> ParseNumber(std::u32string_view v) {
  std::string s;
  for (char32_t c : v) {
    if (c > 0x7F) return std::nullopt;
    s.push_back(static_cast<char>(c));
  }
  if (s.empty()) return std::nullopt;
  char* end = nullptr;
  float f = std::strtof(s.c_str(), &end);
  // strtof stops at the first character it cannot use, so end must be the end of the string: "12x"
  // is refused, and so are infinity and NaN.
  if (end != s.c_str() + s.size() || !std::isfinite(f)) return std::nullopt;
  return f;
}

// A size as a factor of the base size plus a fixed part, so nested tags combine before the base
// size is known.
struct SizeSpec {
  float scale = 1, offset = 0;
};

// From a parent of {1, 10}, "150%" gives {1.5, 15}, "+4" gives {1, 14} and "24" gives {0, 24},
// which no longer depends on the base size.
std::optional<SizeSpec> ParseSize(std::u32string_view v, SizeSpec parent) {
  if (v.empty()) return std::nullopt;
  if (v.back() == U'%') {
    auto p = ParseNumber(v.substr(0, v.size() - 1));
    if (!p || *p < 0) return std::nullopt;
    return SizeSpec{parent.scale * *p / 100, parent.offset * *p / 100};
  }
  if (v.size() >= 2 && v.substr(v.size() - 2) == U"px") v.remove_suffix(2);
  auto n = ParseNumber(v);
  if (!n) return std::nullopt;
  if (v[0] == U'+' || v[0] == U'-') return SizeSpec{parent.scale, parent.offset + *n};
  if (*n < 0) return std::nullopt;
  return SizeSpec{0, *n};
}
}  // namespace

bool NamedColor(std::u32string_view name, Color& out) {
  struct Named {
    std::u32string_view name;
    uint32_t rgb;
  };
  static constexpr Named kNames[] = {
      {U"aqua", 0x00FFFF},    {U"black", 0x000000},     {U"blue", 0x0000FF},
      {U"brown", 0xA52A2A},   {U"cyan", 0x00FFFF},      {U"darkblue", 0x0000A0},
      {U"fuchsia", 0xFF00FF}, {U"green", 0x008000},     {U"grey", 0x808080},
      {U"gray", 0x808080},    {U"lightblue", 0xADD8E6}, {U"lime", 0x00FF00},
      {U"magenta", 0xFF00FF}, {U"maroon", 0x800000},    {U"navy", 0x000080},
      {U"olive", 0x808000},   {U"orange", 0xFFA500},    {U"purple", 0x800080},
      {U"red", 0xFF0000},     {U"silver", 0xC0C0C0},    {U"teal", 0x008080},
      {U"white", 0xFFFFFF},   {U"yellow", 0xFFFF00},
  };
  for (const Named& n : kNames)
    if (EqualsNoCase(n.name, name)) {
      // The casts keep the low byte: for 0xFFA500 the shifts yield 0xFF and 0xFFA5, leaving 255,
      // 165 and 0.
      out = Color::FromRGBA8(static_cast<uint8_t>(n.rgb >> 16), static_cast<uint8_t>(n.rgb >> 8),
                             static_cast<uint8_t>(n.rgb));
      return true;
    }
  return false;
}

std::vector<StyledChar> ParseRichText(std::u32string_view text, bool richText, Color baseColor,
                                      bool baseBold) {
  std::vector<StyledChar> out;
  out.reserve(text.size());
  // The bottom entries of colors and sizes hold the base style and are not popped, so back() stays
  // valid in emit; a closing tag without an opener is swallowed without effect.
  std::vector<Color> colors{baseColor};
  std::vector<SizeSpec> sizes{SizeSpec{}};
  std::vector<float> alphas;  // alpha overrides, kept across colour changes
  int boldDepth = 0;

  auto emit = [&](char32_t cp) {
    StyledChar c;
    c.cp = cp;
    c.color = colors.back();
    // An open alpha tag overrides the alpha of the current colour, even of one opened after it.
    if (!alphas.empty()) c.color.a = alphas.back();
    c.sizeScale = sizes.back().scale;
    c.sizeOffset = sizes.back().offset;
    c.richSize = sizes.size() > 1;
    c.bold = baseBold || boldDepth > 0;
    out.push_back(c);
  };

  // Applies the tag text between '<' and '>'; false when it is not a tag of ours.
  auto applyTag = [&](std::u32string_view tag) -> bool {
    bool closing = !tag.empty() && tag[0] == U'/';
    if (closing) tag.remove_prefix(1);
    size_t eq = tag.find(U'=');
    std::u32string_view name = tag.substr(0, eq), value;
    if (eq != std::u32string_view::npos) value = Unquote(tag.substr(eq + 1));
    if (closing) {
      if (eq != std::u32string_view::npos) return false;
      if (EqualsNoCase(name, U"color")) {
        if (colors.size() > 1) colors.pop_back();
      } else if (EqualsNoCase(name, U"size")) {
        if (sizes.size() > 1) sizes.pop_back();
      } else if (EqualsNoCase(name, U"b")) {
        if (boldDepth > 0) --boldDepth;
      } else if (EqualsNoCase(name, U"alpha")) {
        if (!alphas.empty()) alphas.pop_back();
      } else {
        return false;
      }
      return true;
    }
    if (EqualsNoCase(name, U"b") && eq == std::u32string_view::npos) {
      ++boldDepth;
      return true;
    }
    if (eq == std::u32string_view::npos) return false;
    if (EqualsNoCase(name, U"color")) {
      Color c;
      if (auto hex = ParseHexColor(value)) {
        c = *hex;
      } else if (!NamedColor(value, c)) {
        return false;
      }
      colors.push_back(c);
      return true;
    }
    if (EqualsNoCase(name, U"size")) {
      auto s = ParseSize(value, sizes.back());
      if (!s) return false;
      sizes.push_back(*s);
      return true;
    }
    if (EqualsNoCase(name, U"alpha")) {
      // The value must be # and two hex digits: "#80" gives 128 / 255, about 0.5.
      if (value.size() != 3 || value[0] != U'#' || Hex(value[1]) < 0 || Hex(value[2]) < 0)
        return false;
      alphas.push_back(static_cast<float>(Hex(value[1]) * 16 + Hex(value[2])) / 255.0f);
      return true;
    }
    return false;
  };

  for (size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    if (richText && c == U'<') {
      size_t close = text.find(U'>', i + 1);
      size_t nextOpen = text.find(U'<', i + 1);
      // An opening bracket followed by another one before the next closing bracket is literal
      // text, and the later one gets its own try. With no further opening bracket nextOpen is
      // npos, the largest value, so the comparison holds.
      if (close != std::u32string_view::npos && close < nextOpen &&
          applyTag(text.substr(i + 1, close - i - 1))) {
        i = close;
        continue;
      }
    }
    emit(c);
  }
  return out;
}

}  // namespace engine::text
