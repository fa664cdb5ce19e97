/*
 * Starts each SDL library on first request and caches the outcome, so later calls only read it.
 * The video, image and font libraries start the core first; when that fails they return false and
 * stay marked as not tried.
 */
#include "engine/render/SdlRuntime.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <string>

#include "engine/Log.h"

namespace engine::render {

namespace {
// Cached outcome per library: 0 not tried, 1 up, -1 failed.
int g_core = 0, g_video = 0, g_image = 0, g_ttf = 0;

bool Remember(int& state, bool ok, const char* what) {
  state = ok ? 1 : -1;
  if (!ok) Log::Error(std::string("SDL: ") + what + " failed: " + SDL_GetError());
  return ok;
}
}  // namespace

bool SdlRuntime::EnsureCore() {
  if (g_core) return g_core > 0;
  // Tells SDL that the program has its own main; it has to come before SDL_Init.
  SDL_SetMainReady();
  return Remember(g_core, SDL_Init(0) == 0, "SDL_Init");
}

bool SdlRuntime::EnsureVideo() {
  if (g_video) return g_video > 0;
  if (!EnsureCore()) return false;
  return Remember(g_video, SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0, "video");
}

bool SdlRuntime::EnsureImage() {
  if (g_image) return g_image > 0;
  if (!EnsureCore()) return false;
  // IMG_Init returns the formats that are ready, so both bits must be there: PNG without JPEG
  // counts as failed.
  int want = IMG_INIT_PNG | IMG_INIT_JPG;
  return Remember(g_image, (IMG_Init(want) & want) == want, "IMG_Init");
}

bool SdlRuntime::EnsureTtf() {
  if (g_ttf) return g_ttf > 0;
  if (!EnsureCore()) return false;
  return Remember(g_ttf, TTF_Init() == 0, "TTF_Init");
}

}  // namespace engine::render
