// Downloaded pictures (backgrounds, icons, drawings): PNG and JPEG decoding.
#include <SDL2/SDL.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/Log.h"
#include "engine/render/SdlRuntime.h"
#include "engine/render/Texture.h"

// SDL_image's JPEG reader loses 16 bytes inside SDL on some damaged frame headers; that leak
// is the library's, not ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libSDL2-2.0.so"; }

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::SetEnabled(false);
  engine::render::SdlRuntime::EnsureImage();
  SDL_SetError("ready");  // SDL's per-thread error buffer is made once, here, not during a run
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<uint8_t> bytes(data, data + size);
  auto tex = engine::render::Texture::DecodeImage(bytes);
  if (tex && (tex->Width() <= 0 ||
              tex->Pixels().size() != static_cast<size_t>(tex->Width()) * tex->Height() * 4))
    __builtin_trap();
  return 0;
}
