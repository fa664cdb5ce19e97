/*
 * Opens an SDL window on a small title screen and runs it until the user quits or a screenshot has
 * been taken. The argument parser decides whether the window is wanted at all; the run function
 * then makes the world current, builds the scene and loops over input, world frame and drawing.
 * The scene builder hands its timer, text and sound components to one behaviour, which animates
 * them from the world's time and counts button taps. The panel and ring pictures are drawn pixel
 * by pixel in code, so the demo loads no image files.
 */
#include "WindowDemo.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/WindowRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;
using namespace engine::ui;

namespace {
// Counted in world frames: the picture is taken once `frame + 1` reaches 45, so 44 frames have
// been presented by then. At 16 ms a frame that is about 0.7 seconds, enough for the ring and the
// typed text to show some progress.
constexpr int kScreenshotFrames = 45;
constexpr Uint32 kFrameMillis = 16;

// Sets the whole layout of an object in one call. With the two anchors apart, callers give `size`
// as a difference from the anchored area: {0, 0} fills the parent, {-80, -80} leaves a margin.
// With the anchors together it is the plain size.
RectTransform* Place(GameObject* go, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 pos,
                     Vec2 size) {
  RectTransform* rt = RectTransform::Ensure(go);
  rt->SetAnchors(anchorMin, anchorMax);
  rt->SetPivot(pivot);
  rt->SetAnchoredPosition(pos);
  rt->SetSizeDelta(size);
  return rt;
}

// Puts the text on a child of its own that fills the parent and centres it there, so a label
// follows the parent's size and needs no position from the caller.
Text* Label(GameObject* parent, const std::string& s, float size, Color color) {
  GameObject* go = GameObject::Create("label", parent);
  Place(go, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  Text* t = go->AddComponent<Text>();
  t->SetFontSize(size);
  t->SetColor(color);
  t->SetHorizontalAlignment(text::HAlign::Center);
  t->SetVerticalAlignment(text::VAlign::Middle);
  t->SetText(s);
  return t;
}

// A rounded-looking panel: a small texture with a light border, nine-sliced.
render::SpritePtr PanelSprite() {
  auto tex = std::make_shared<render::Texture>(48, 48, Color::White());
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 48; ++x) {
      // Distance to the nearest side of the 48-pixel square. Pixel (2, 20) gives min(2, 20, 45,
      // 27) = 2 and is tinted; from 4 inwards the pixels stay white, which makes a border four
      // pixels wide.
      int edge = std::min({x, y, 47 - x, 47 - y});
      if (edge < 4) tex->SetPixel(x, y, Color(0.85f, 0.85f, 0.95f, 1));
    }
  // Cut the corners so that the panel reads as rounded.
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 6 - y; ++x)
      for (auto [px, py] : {std::pair{x, y}, {47 - x, y}, {x, 47 - y}, {47 - x, 47 - y}})
        tex->SetPixel(px, py, Color::Clear());
  auto s = render::Sprite::FromTexture(tex, "panel");
  // The slice margin has to cover both the 4-pixel border and the 6-pixel corner cut, or
  // stretching would distort them. With 12 on each side, a plain 24-pixel middle is left to
  // stretch.
  s->left = s->right = s->top = s->bottom = 12;
  return s;
}

// A ring, anti-aliased by coverage at its edges.
render::SpritePtr RingSprite(int size, float thickness) {
  auto tex = std::make_shared<render::Texture>(size, size, Color{1, 1, 1, 0});
  // For size 256 and thickness 36 the centre is 127.5, the outer radius 127 and the inner one 91.
  // The pixel taken off the outer radius leaves room for the soft edge inside the texture.
  float c = (size - 1) / 2.0f, outer = size / 2.0f - 1, inner = outer - thickness;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float d = std::hypot(x - c, y - c);
      // Each factor is a ramp one pixel wide around its radius. With the outer radius at 127, a
      // distance of 126.5 gives 1, 127 gives 0.5 and 127.5 gives 0; the second factor does the
      // same at the inner radius, and their product is the ring.
      float a = std::clamp(outer - d + 0.5f, 0.0f, 1.0f) * std::clamp(d - inner + 0.5f, 0.0f, 1.0f);
      // Colour stays white and coverage goes into alpha alone, so one sprite can serve images of
      // different tints.
      tex->SetPixel(x, y, Color{1, 1, 1, a});
    }
  return render::Sprite::FromTexture(tex, "ring");
}

// Fills the timer ring and types the welcome text out as time passes; counts taps.
class DemoScreen : public Behaviour {
 public:
  // BuildScene fills these pointers before the first frame runs. Update uses `timer` and `typed`
  // without a check, and Tap does the same with `taps`; `click` alone may stay null.
  Image* timer = nullptr;
  Text* typed = nullptr;
  Text* taps = nullptr;
  audio::AudioSource* click = nullptr;
  int count = 0;

  void Tap() {
    ++count;
    taps->SetText("タップ回数: " + std::to_string(count));
    if (click) click->Play();
  }

 protected:
  void Update() override {
    double t = world().time().time;
    // The fraction runs from 0 to 1 every three seconds and starts over: at t = 7.5, 7.5 / 3 is
    // 2.5 and the ring is half full.
    timer->SetFillAmount(static_cast<float>(std::fmod(t / 3.0, 1.0)));
    // Twenty characters a second, taken from the total time rather than added up per frame, so the
    // typing speed does not depend on the frame rate.
    typed->SetMaxVisibleCharacters(static_cast<int>(t * 20));
  }
};

// Needs the world to be current, since the objects are created without naming one. `screen` is an
// output: it receives the behaviour that sits on the canvas, and the later steps store their
// components in it.
void BuildScene(World& world, DemoScreen*& screen) {
  GameObject* camObj = GameObject::Create("Main Camera");
  auto* cam = camObj->AddComponent<render::Camera>();
  cam->backgroundColor = Color::FromRGBA8(24, 28, 64);

  GameObject* canvas = GameObject::Create("Canvas");
  RectTransform::Ensure(canvas);
  canvas->AddComponent<Canvas>();
  auto* scaler = canvas->AddComponent<CanvasScaler>();
  scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
  // The positions and sizes below are in these units. The default 540x960 window is exactly half
  // of the reference in both directions, so the 900-unit panel appears 450 pixels wide.
  scaler->referenceResolution = {1080, 1920};
  screen = canvas->AddComponent<DemoScreen>();

  // Header with the title.
  GameObject* header = GameObject::Create("header", canvas);
  Place(header, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 260});
  header->AddComponent<Image>()->SetColor(Color::FromRGBA8(230, 57, 70));
  Text* title = Label(header, "Kestrona パーティーゲーム", 72, Color::White());
  text::TextStyle titleStyle;
  titleStyle.outlineWidth = 4;
  titleStyle.outlineColor = Color::FromRGBA8(120, 20, 30);
  titleStyle.shadow = true;
  titleStyle.shadowOffset = {6, -6};
  title->SetStyle(titleStyle);

  // A sliced panel with a wrapped, typed-out Japanese paragraph.
  auto panelSprite = PanelSprite();
  GameObject* panel = GameObject::Create("panel", canvas);
  Place(panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 260}, {900, 560});
  Image* panelImage = panel->AddComponent<Image>();
  panelImage->SetSprite(panelSprite);
  panelImage->SetType(Image::Type::Sliced);
  panelImage->SetColor(Color::FromRGBA8(250, 250, 255));
  GameObject* body = GameObject::Create("body", panel);
  // Stretched over the panel with 80 units less each way, which leaves a 40-unit margin on each
  // side and a text area of 820 by 480.
  Place(body, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-80, -80});
  Text* typed = body->AddComponent<Text>();
  typed->SetFontSize(48);
  typed->SetColor(Color::FromRGBA8(40, 40, 60));
  typed->SetLineSpacing(12);
  typed->SetText(
      "みんなで遊べるパーティーゲームへようこそ！<color=#E63946>早押しクイズ</"
      "color>、お絵かき、投票ゲームなど、"
      "トークルームの仲間と一緒に楽しもう。");
  screen->typed = typed;

  // A timer ring filled radially.
  GameObject* ringBack = GameObject::Create("ring", canvas);
  Place(ringBack, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -220}, {260, 260});
  // Shared by two images: a faint full ring as the track, and on top of it the coloured one whose
  // fill amount changes.
  auto ringSprite = RingSprite(256, 36);
  Image* ringImage = ringBack->AddComponent<Image>();
  ringImage->SetSprite(ringSprite);
  ringImage->SetColor(Color(1, 1, 1, 0.15f));
  GameObject* ring = GameObject::Create("fill", ringBack);
  Place(ring, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  Image* fill = ring->AddComponent<Image>();
  fill->SetSprite(ringSprite);
  fill->SetColor(Color::FromRGBA8(255, 209, 102));
  fill->SetType(Image::Type::Filled);
  fill->SetFillMethod(Image::FillMethod::Radial360);
  fill->SetFillOrigin(static_cast<int>(Image::Origin360::Top));
  screen->timer = fill;

  // Start button and a tap counter.
  GameObject* button = GameObject::Create("start", canvas);
  Place(button, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 260}, {640, 180});
  Image* buttonImage = button->AddComponent<Image>();
  buttonImage->SetSprite(panelSprite);
  buttonImage->SetType(Image::Type::Sliced);
  buttonImage->SetColor(Color::FromRGBA8(42, 157, 143));
  auto* b = button->AddComponent<Button>();
  b->targetGraphic = buttonImage;
  Label(button, "スタート", 64, Color::White());
  GameObject* counter = GameObject::Create("taps", canvas);
  // Covers the heights 80 to 200 above the bottom edge, clear of the button, which begins at 260.
  Place(counter, {0, 0}, {1, 0}, {0.5f, 0}, {0, 80}, {0, 120});
  screen->taps = Label(counter, "タップ回数: 0", 44, Color(1, 1, 1, 0.8f));

  auto* click = button->AddComponent<audio::AudioSource>();
  click->clip =
      audio::AudioClip::GenerateTone(880, 0.08f, 0.3f, audio::Waveform::Triangle, "click");
  screen->click = click;
  // The handler keeps a raw pointer. It relies on `screen` living on the canvas, which is the
  // button's own parent.
  b->onClick.Connect([screen] { screen->Tap(); }).Release();
  (void)world;
}
}  // namespace

// Either flag selects the window, so --screenshot alone is enough. Arguments it does not know are
// passed over, and so is a --screenshot with no file name after it.
std::optional<WindowDemoOptions> ParseWindowDemoArgs(int argc, char** argv) {
  std::optional<WindowDemoOptions> out;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--window") == 0) {
      if (!out) out.emplace();
    } else if (std::strcmp(argv[i], "--screenshot") == 0 && i + 1 < argc) {
      if (!out) out.emplace();
      // Steps over the file name as well, so the name is not examined as a flag in the next round.
      out->screenshot = argv[++i];
    }
  }
  return out;
}

// Gives 0 when the user quits or the screenshot was written, 1 when no window opened or the
// picture could not be saved. The locals are destroyed in reverse order: window, scope, world and
// last the clock.
int RunWindowDemo(const WindowDemoOptions& options) {
  SystemClock clock;
  World world(clock, "window-demo");
  World::Scope scope(world);
  render::WindowRenderer window("Kestrona demo", options.width, options.height);
  if (!window.Ok()) {
    std::fprintf(stderr, "demo: no window could be opened\n");
    return 1;
  }
  DemoScreen* screen = nullptr;
  BuildScene(world, screen);
  std::printf("demo: window %dx%d (%s)\n", window.Width(), window.Height(), window.RendererName());
  for (int frame = 0; !window.QuitRequested(); ++frame) {
    Uint32 start = SDL_GetTicks();
    window.PollEvents(world);
    world.Frame();
    // Checked after the world's frame and before Present, so the picture shows the state just
    // computed.
    if (!options.screenshot.empty() && frame + 1 >= kScreenshotFrames) {
      bool ok = window.SaveScreenshot(world, options.screenshot);
      std::printf("demo: %s %s\n", ok ? "screenshot written to" : "could not write",
                  options.screenshot.c_str());
      return ok ? 0 : 1;
    }
    window.Present(world);
    Uint32 spent = SDL_GetTicks() - start;
    // The comparison guards the subtraction: both values are unsigned, and a frame of 20 ms would
    // otherwise wrap round to an enormous delay. A frame that took 9 ms sleeps for 7.
    if (spent < kFrameMillis) SDL_Delay(kFrameMillis - spent);  // the app paces itself
  }
  return 0;
}
