/*
 * Copies a format text to the output in one pass, replacing valid places with arguments and
 * undoubling braces. When a place fails a check, only its opening brace is copied and the scan
 * goes on right behind it. Inserted arguments are not scanned again, so braces inside them stay as
 * they are.
 */
#include "ui/text/CompositeFormat.h"

#include <cstdlib>

#include "engine/text/Utf8.h"

namespace common {

namespace {
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Pads to `width` characters: right-aligned for a positive width, left-aligned for a negative.
std::string Pad(const std::string& text, long width) {
  size_t chars = engine::text::DecodeUtf8(text).size();
  size_t want = static_cast<size_t>(width < 0 ? -width : width);
  if (want > 1024 || chars >= want) return text;
  std::string fill(want - chars, ' ');
  // "ab" with width 5 becomes three spaces and "ab"; with -5 the spaces come after it.
  return width < 0 ? text + fill : fill + text;
}
}  // namespace

std::string CompositeFormat::Format(std::string_view format, const std::vector<std::string>& args) {
  std::string out;
  out.reserve(format.size());
  size_t i = 0;
  while (i < format.size()) {
    char c = format[i];
    if (c == '}' && i + 1 < format.size() && format[i + 1] == '}') {
      out.push_back('}');
      i += 2;
      continue;
    }
    if (c != '{') {
      out.push_back(c);
      ++i;
      continue;
    }
    if (i + 1 < format.size() && format[i + 1] == '{') {
      out.push_back('{');
      i += 2;
      continue;
    }
    size_t close = format.find('}', i + 1);
    std::string_view inner =
        close == std::string_view::npos ? std::string_view{} : format.substr(i + 1, close - i - 1);
    // At most six digits are read, which keeps the index from overflowing; a seventh digit makes
    // the place invalid.
    size_t digits = 0;
    while (digits < inner.size() && digits < 6 && IsDigit(inner[digits])) ++digits;
    bool valid =
        digits > 0 && (digits == inner.size() || inner[digits] == ',' || inner[digits] == ':');
    size_t index =
        valid ? std::strtoul(std::string(inner.substr(0, digits)).c_str(), nullptr, 10) : 0;
    if (!valid || index >= args.size()) {
      out.push_back(c);
      ++i;
      continue;
    }
    std::string value = args[index];
    if (digits < inner.size() && inner[digits] == ',') {
      std::string_view spec = inner.substr(digits + 1);
      // For "{0,8:N2}" the spec is "8:N2" here and is cut to "8"; without a colon it stays whole.
      spec = spec.substr(0, spec.find(':'));
      value = Pad(value, std::strtol(std::string(spec).c_str(), nullptr, 10));
    }
    out += value;
    i = close + 1;
  }
  return out;
}

}  // namespace common
