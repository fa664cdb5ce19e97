// Texts from the server and other players (names, questions, answers) laid out as labels:
// UTF-8 decoding, rich-text tags, Japanese line breaking, overflow modes and auto size.
#include <SDL2/SDL.h>

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/Log.h"
#include "engine/text/TextLayout.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::SetEnabled(false);
  engine::text::Layout("あa", engine::text::TextSettings{});  // opens the fonts once
  SDL_SetError("ready");  // SDL's per-thread error buffer is made once, here, not during a run
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4) return 0;
  engine::text::TextSettings s;
  // The first bytes choose the settings; the rest is the text.
  s.extents = {static_cast<float>(data[0] * 4), static_cast<float>(data[1] * 2)};
  s.fontSize = 8 + data[2] % 64;
  s.overflow = static_cast<engine::text::Overflow>(data[3] % 3);
  s.wrap = (data[3] & 4) != 0;
  s.autoSize = (data[3] & 8) != 0;
  s.hAlign = static_cast<engine::text::HAlign>((data[3] >> 4) % 4);
  s.maxVisibleCharacters = (data[3] & 64) ? data[0] % 16 : -1;
  if (data[3] & 128) s.style.outlineWidth = 2;
  std::string_view text(reinterpret_cast<const char*>(data + 4), size - 4);
  engine::text::TextLayoutResult r = engine::text::Layout(text, s);
  if (r.characterCount < 0 || r.lineCount < 0) __builtin_trap();
  return 0;
}
