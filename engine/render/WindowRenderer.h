#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/input/PointerInput.h"
#include "engine/render/Texture.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace engine {
class World;
}

namespace engine::render {

class Camera;
class SdlDrawListRenderer;
class SdlPointerInput;
class SdlTextInput;
class WorldRenderer;

// A desktop window that shows a world through SDL's renderer (accelerated when there is one,
// else software) and feeds its mouse and touch input to the world's UI.
// The app loop drives it once per frame: PollEvents, then World::Frame, then Present.
class WindowRenderer {
 public:
  struct Options {
    bool resizable = true;
    bool vsync = true;
    bool software = false;  // force SDL's software renderer
    bool hidden = false;
    // The window's top-left corner on the desktop; negative: centred on that axis.
    int x = -1;
    int y = -1;
  };
  using PointerSink = std::function<void(World&, const input::PointerInput&)>;

  WindowRenderer(const std::string& title, int width, int height, Options options);
  WindowRenderer(const std::string& title, int width, int height)
      : WindowRenderer(title, width, height, Options{}) {}
  ~WindowRenderer();
  WindowRenderer(const WindowRenderer&) = delete;
  WindowRenderer& operator=(const WindowRenderer&) = delete;

  bool Ok() const { return _renderer != nullptr; }
  // Pixel size of the drawing surface (may differ from the window size on dense displays).
  int Width() const { return _width; }
  int Height() const { return _height; }

  // Handles pending SDL events: pointer samples go to the sink (by default the world's UI
  // event system), typed text to the world's text input, a size change updates the world's
  // screen size, a quit request is noted.
  void PollEvents(World& world);
  bool QuitRequested() const { return _quit; }
  void RequestQuit() { _quit = true; }
  void SetPointerSink(PointerSink sink) { _sink = std::move(sink); }

  // Draws the world (target cameras first, then the screen) and shows it.
  void Present(World& world);
  // Draws the world like Present, reads the picture back and shows it.
  TexturePtr Capture(World& world);
  bool SaveScreenshot(World& world, const std::string& path);
  bool RenderCamera(World& world, const Camera& camera);

  SDL_Window* Window() const { return _window; }
  const char* RendererName() const;

  // Sends a sample to the event system of the world (the default sink).
  static void InjectIntoEventSystem(World& world, const input::PointerInput& p);

 private:
  void Draw(World& world);
  void UpdateSize(World& world);
  // The texture the screen is drawn into, of the output's size; false when there is none.
  bool EnsureScreenTarget();

  SDL_Window* _window = nullptr;
  SDL_Renderer* _renderer = nullptr;
  std::unique_ptr<SdlDrawListRenderer> _drawer;
  std::unique_ptr<WorldRenderer> _world;
  std::unique_ptr<SdlPointerInput> _pointers;
  std::unique_ptr<SdlTextInput> _text;
  PointerSink _sink;
  SDL_Texture* _screenTarget = nullptr;
  bool _noScreenTarget = false;
  int _width = 0, _height = 0;
  bool _quit = false;
};

}  // namespace engine::render
