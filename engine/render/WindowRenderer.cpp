/*
 * Opens an SDL window and renderer, turns SDL events into input for a world, and shows each frame
 * by way of a texture that keeps the screen between frames. PollEvents comes before the world's
 * own frame so that input and size are current; Present or Capture then goes through Draw.
 * Whenever the kept pixels no longer match the last frame, InvalidateScreen has to be called so
 * that the next one is drawn whole. If construction fails, the object can still be called, but it
 * draws nothing.
 */
#include "engine/render/WindowRenderer.h"

#include <SDL2/SDL.h>

#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "engine/input/Keys.h"
#include "engine/render/SdlDrawListRenderer.h"
#include "engine/render/SdlPointerInput.h"
#include "engine/render/SdlRuntime.h"
#include "engine/render/SdlTextInput.h"
#include "engine/render/WorldRenderer.h"
#include "engine/ui/EventSystem.h"

namespace engine::render {

// An early return leaves _renderer, _drawer and _world null. Ok() reports this, and the public
// drawing methods check _renderer before they touch the other two.
WindowRenderer::WindowRenderer(const std::string& title, int width, int height, Options options)
    : _pointers(std::make_unique<SdlPointerInput>()),
      _text(std::make_unique<SdlTextInput>()),
      _sink(&WindowRenderer::InjectIntoEventSystem) {
  if (!SdlRuntime::EnsureVideo()) return;
  Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI | (options.resizable ? SDL_WINDOW_RESIZABLE : 0) |
                 (options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
  // Each axis is decided alone: x = 0, y = -1 gives a window at the left edge, centred vertically.
  const int x = options.x >= 0 ? options.x : static_cast<int>(SDL_WINDOWPOS_CENTERED);
  const int y = options.y >= 0 ? options.y : static_cast<int>(SDL_WINDOWPOS_CENTERED);
  _window = SDL_CreateWindow(title.c_str(), x, y, width, height, flags);
  if (!_window) {
    Log::Error(std::string("Window: cannot open: ") + SDL_GetError());
    return;
  }
  // Both attempts need TARGETTEXTURE, because the screen and the target cameras are drawn into
  // textures.
  Uint32 rflags = (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0) | SDL_RENDERER_TARGETTEXTURE;
  if (!options.software)
    _renderer = SDL_CreateRenderer(_window, -1, rflags | SDL_RENDERER_ACCELERATED);
  // Reached when software was asked for and also when the accelerated renderer could not be
  // created.
  if (!_renderer)
    _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
  if (!_renderer) {
    Log::Error(std::string("Window: no renderer: ") + SDL_GetError());
    return;
  }
  SDL_GetRendererOutputSize(_renderer, &_width, &_height);
  _drawer = std::make_unique<SdlDrawListRenderer>(_renderer);
  // The world renderer draws through *_drawer, so the drawer is made first and, in the destructor,
  // released last.
  _world = std::make_unique<WorldRenderer>(*_drawer);
  Log::Info(std::string("Window: ") + std::to_string(_width) + "x" + std::to_string(_height) +
            " with " + RendererName());
}

WindowRenderer::~WindowRenderer() {
  // Destroying an SDL renderer also frees its textures, so everything that owns textures goes
  // before it, and the window goes last.
  if (_screenTarget) SDL_DestroyTexture(_screenTarget);
  _world.reset();
  _drawer.reset();
  if (_renderer) SDL_DestroyRenderer(_renderer);
  if (_window) SDL_DestroyWindow(_window);
}

const char* WindowRenderer::RendererName() const {
  SDL_RendererInfo info;
  if (_renderer && SDL_GetRendererInfo(_renderer, &info) == 0) return info.name;
  return "none";
}

// Runs in every Draw as well as on size events, so the world's ScreenState and the drawing surface
// agree.
void WindowRenderer::UpdateSize(World& world) {
  if (!_renderer) return;
  SDL_GetRendererOutputSize(_renderer, &_width, &_height);
  auto& screen = world.Service<ScreenState>();
  screen.width = _width;
  screen.height = _height;
}

void WindowRenderer::InjectIntoEventSystem(World& world, const input::PointerInput& p) {
  ui::EventSystem::Of(world).InjectPointer(p);
}

void WindowRenderer::PollEvents(World& world) {
  if (_window) _text->Sync(world);
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    // Only sets a flag; the loop goes on emptying the queue and the app reads QuitRequested.
    if (e.type == SDL_QUIT) {
      _quit = true;
      continue;
    }
    if (e.type == SDL_RENDER_TARGETS_RESET || e.type == SDL_RENDER_DEVICE_RESET) {
      if (_world) _world->InvalidateScreen();  // the screen texture's pixels are lost
      continue;
    }
    if (e.type == SDL_WINDOWEVENT) {
      // Applied at once, so a pointer event later in the same queue is already translated with the
      // new size.
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateSize(world);
      if (e.window.event == SDL_WINDOWEVENT_CLOSE) _quit = true;
      continue;
    }
    if (!_window) continue;
    // Text input has first claim: an event it handles never becomes a pointer sample.
    if (_text->Handle(e, world)) continue;
    int ww = 0, wh = 0;
    // Mouse events come in window units while drawing is in pixels. On a dense display an 800x600
    // window may have a 1600x1200 surface, so Translate gets both sizes.
    SDL_GetWindowSize(_window, &ww, &wh);
    auto p = _pointers->Translate(e, Vec2{static_cast<float>(ww), static_cast<float>(wh)},
                                  Vec2{static_cast<float>(_width), static_cast<float>(_height)});
    if (p) input::Keys::Of(world).SetPointer(p->position);
    // With an empty sink the sample stops here, though Keys has already received the position.
    if (p && _sink) {
      World::Scope scope(world);
      _sink(world, *p);
    }
  }
}

// Reuses the texture while its size matches the output; after a resize it is replaced.
bool WindowRenderer::EnsureScreenTarget() {
  int w = 0, h = 0;
  if (_screenTarget) SDL_QueryTexture(_screenTarget, nullptr, nullptr, &w, &h);
  if (_screenTarget && w == _width && h == _height) return true;
  if (_screenTarget) SDL_DestroyTexture(_screenTarget);
  _screenTarget = nullptr;
  // A new texture has undefined pixels. The call stands before the exits below, so it also covers
  // ending up without a texture.
  _world->InvalidateScreen();
  // A zero size is tried again next frame, but a failed creation is remembered in _noScreenTarget,
  // so the warning comes once.
  if (_width <= 0 || _height <= 0 || _noScreenTarget) return false;
  _screenTarget = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                    _width, _height);
  if (!_screenTarget) {
    // Drawn straight into the window, whole every frame.
    Log::Warning(std::string("Window: no screen texture, the screen is drawn whole: ") +
                 SDL_GetError());
    _noScreenTarget = true;
    return false;
  }
  // The copy must overwrite the window; blending would let the undefined back buffer show through
  // transparent pixels.
  SDL_SetTextureBlendMode(_screenTarget, SDL_BLENDMODE_NONE);
  return true;
}

// Expects a renderer, which both callers check. Target cameras go first, so the screen can show
// their new pictures.
void WindowRenderer::Draw(World& world) {
  UpdateSize(world);
  _world->RenderTargetCameras(world);
  // The screen is kept in a texture of its own, so that a frame draws only what changed and
  // shows the rest with one copy; the window's back buffer is undefined after each present.
  if (EnsureScreenTarget() && SDL_SetRenderTarget(_renderer, _screenTarget) == 0) {
    _world->DrawScreen(world, _width, _height);
    // Back to the window before the copy: the texture cannot be its own target, and Capture reads
    // from the window.
    SDL_SetRenderTarget(_renderer, nullptr);
    SDL_RenderCopy(_renderer, _screenTarget, nullptr, nullptr);
  } else {
    // The first call forces a whole picture into the undefined back buffer; the second keeps the
    // next frame from building on pixels that never reached the texture.
    _world->InvalidateScreen();
    _world->DrawScreen(world, _width, _height);
    _world->InvalidateScreen();
  }
}

void WindowRenderer::Present(World& world) {
  if (!_renderer) return;
  Draw(world);
  SDL_RenderPresent(_renderer);
  _drawer->EndFrame();
}

// Gives nullptr without a renderer or when reading fails; in the latter case the frame is still
// shown.
TexturePtr WindowRenderer::Capture(World& world) {
  if (!_renderer) return nullptr;
  Draw(world);
  auto picture = std::make_shared<Texture>(_width, _height);
  bool ok = _drawer->ReadPixels(*picture);  // before presenting: the back buffer is undefined after
  SDL_RenderPresent(_renderer);
  _drawer->EndFrame();
  return ok ? picture : nullptr;
}

bool WindowRenderer::SaveScreenshot(World& world, const std::string& path) {
  TexturePtr picture = Capture(world);
  return picture && picture->SavePNG(path);
}

bool WindowRenderer::RenderCamera(World& world, const Camera& camera) {
  return _renderer && _world->RenderCamera(world, camera);
}

}  // namespace engine::render
