/*
 * Parses colour codes in two separate ways: text starting with '#' goes to ParseHex and is not
 * tried as a name, while other text is lowercased and looked up in kNames. TryParseHtmlColor does
 * the work; ToColor adds the warning and the transparent fallback.
 */
#include "frame/util/StringExtensions.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/Log.h"

namespace {
// Gives 0 to 15, or -1 for a character that is no hex digit, which ParseHex detects by the sign.
int Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

struct Named {
  const char* name;
  uint8_t r, g, b, a;
};
// The colour names of HTML colour codes as the engine's parser knows them.
constexpr Named kNames[] = {
    {"red", 255, 0, 0, 255},       {"cyan", 0, 255, 255, 255},        {"blue", 0, 0, 255, 255},
    {"darkblue", 0, 0, 160, 255},  {"lightblue", 173, 216, 230, 255}, {"purple", 128, 0, 128, 255},
    {"yellow", 255, 255, 0, 255},  {"lime", 0, 255, 0, 255},          {"fuchsia", 255, 0, 255, 255},
    {"white", 255, 255, 255, 255}, {"silver", 192, 192, 192, 255},    {"grey", 128, 128, 128, 255},
    {"black", 0, 0, 0, 255},       {"orange", 255, 165, 0, 255},      {"brown", 165, 42, 42, 255},
    {"maroon", 128, 0, 0, 255},    {"green", 0, 128, 0, 255},         {"olive", 128, 128, 0, 255},
    {"navy", 0, 0, 128, 255},      {"teal", 0, 128, 128, 255},        {"aqua", 0, 255, 255, 255},
    {"magenta", 255, 0, 255, 255},
};

bool ParseHex(std::string_view digits, engine::Color& out) {
  const size_t n = digits.size();
  // Also rejects a bare "#", whose digits are empty, and keeps n within the eight slots of v.
  if (n != 3 && n != 4 && n != 6 && n != 8) return false;
  int v[8] = {};
  for (size_t i = 0; i < n; ++i)
    if ((v[i] = Hex(digits[i])) < 0) return false;
  // Alpha starts at 255, so the forms without an alpha digit come out opaque.
  uint8_t c[4] = {0, 0, 0, 255};
  if (n <= 4) {
    // Times 17 doubles a digit: 8 becomes 136 (0x88) and f becomes 255, so "#f80" equals
    // "#ff8800".
    for (size_t i = 0; i < n; ++i) c[i] = static_cast<uint8_t>(v[i] * 17);
  } else {
    for (size_t i = 0; i < n / 2; ++i) c[i] = static_cast<uint8_t>(v[2 * i] * 16 + v[2 * i + 1]);
  }
  out = engine::Color::FromRGBA8(c[0], c[1], c[2], c[3]);
  return true;
}
}  // namespace

engine::Color StringExtensions::ToColor(std::string_view code) {
  if (auto color = TryParseHtmlColor(code)) return *color;
  engine::Log::Warning("Unknown color code... " + std::string(code));
  return engine::Color(0, 0, 0, 0);
}

std::optional<engine::Color> StringExtensions::TryParseHtmlColor(std::string_view code) {
  engine::Color out;
  if (!code.empty() && code.front() == '#') {
    if (ParseHex(code.substr(1), out)) return out;
  } else {
    std::string lower(code);
    // The parameter is unsigned char because std::tolower is undefined for the negative values a
    // non-ASCII byte can have as plain char.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char ch) { return std::tolower(ch); });
    for (const auto& n : kNames)
      if (lower == n.name) return engine::Color::FromRGBA8(n.r, n.g, n.b, n.a);
  }
  return std::nullopt;
}
