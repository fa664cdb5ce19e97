/*
 * Decodes UTF-8 one sequence at a time: the lead byte gives the length, and a sequence that is cut
 * short or broken yields U+FFFD, after which decoding resumes at the very next byte.
 */
#include "devtools/server/buzzer_quiz/CodePoints.h"

namespace devserver::buzzer_quiz {

namespace {

// Continuation bytes after a lead byte, or -1 for a byte that cannot start a sequence.
int ExtraBytes(unsigned char b) {
  if (b < 0x80) return 0;
  if ((b >> 5) == 0x6) return 1;
  if ((b >> 4) == 0xE) return 2;
  if ((b >> 3) == 0x1E) return 3;
  return -1;
}

}  // namespace

std::u32string CodePoints(std::string_view s) {
  std::u32string out;
  std::size_t i = 0;
  while (i < s.size()) {
    auto b = static_cast<unsigned char>(s[i]);
    int extra = ExtraBytes(b);
    bool ok = extra >= 0 && i + static_cast<std::size_t>(extra) < s.size();
    // The mask keeps the lead byte's payload: for 0xE3, extra is 2 and 0x7F >> 2 is 0x1F, so 0x03
    // remains.
    char32_t cp = ok ? static_cast<char32_t>(b & (0x7F >> extra)) : 0;
    for (int k = 1; ok && k <= extra; ++k) {
      auto c = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
      ok = (c & 0xC0) == 0x80;
      cp = (cp << 6) | (c & 0x3F);
    }
    if (!ok) {
      out.push_back(U'\uFFFD');
      ++i;
      continue;
    }
    out.push_back(cp);
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

}  // namespace devserver::buzzer_quiz
