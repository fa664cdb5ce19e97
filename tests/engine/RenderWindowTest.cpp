/*
 * Checks how SDL events become the engine's pointer input, first in the translator alone and then
 * through a real window object. The translator tests hand built events straight to Translate; it
 * remembers held buttons and fingers, so the order of the calls is part of each test. The window
 * tests put events on SDL's queue and let PollEvents deliver them to a sink or on to a button.
 * Event positions count from the top left in window units, engine positions from the bottom left
 * in pixels.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/SdlPointerInput.h"
#include "engine/render/WindowRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using namespace engine;
using namespace engine::render;
using Phase = input::PointerInput::Phase;

namespace {
// SDL_Event is a union, so only the member that belongs to the type may be filled in; the button
// is ignored for motion. Passing SDL_TOUCH_MOUSEID as the source marks an event that SDL made from
// a touch.
SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x, e.motion.y = y, e.motion.which = which;
  } else {
    e.button.x = x, e.button.y = y, e.button.button = button, e.button.which = which;
  }
  return e;
}
// SDL reports finger positions as fractions of the window, 0 to 1, not in points.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x, e.tfinger.y = y;
  return e;
}
}  // namespace

TEST(RenderPointerInput, MouseSamplesAreFlippedToABottomLeftOriginAndScaled) {
  SdlPointerInput in;
  Vec2 window{540, 960}, screen{1080, 1920};  // a dense display: two pixels a point
  auto down = in.Translate(Mouse(SDL_MOUSEBUTTONDOWN, 100, 60), window, screen);
  ASSERT_TRUE(down);
  EXPECT_EQ(down->phase, Phase::Down);
  EXPECT_EQ(down->pointerId, 0);
  // Scaled by two, then flipped: x is 100 * 2 = 200, and y is 1920 - 60 * 2 = 1800.
  EXPECT_EQ(down->position, (Vec2{200, 1920 - 120}));
  auto move = in.Translate(Mouse(SDL_MOUSEMOTION, 110, 60), window, screen);
  ASSERT_TRUE(move);
  EXPECT_EQ(move->phase, Phase::Move);
  EXPECT_EQ(move->position.x, 220);
  EXPECT_FALSE(
      in.Translate(Mouse(SDL_MOUSEBUTTONDOWN, 110, 60), window, screen));  // repeated press
  // Only the left button acts as a pointer.
  EXPECT_FALSE(in.Translate(Mouse(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_RIGHT), window, screen));
  auto up = in.Translate(Mouse(SDL_MOUSEBUTTONUP, 110, 70), window, screen);
  ASSERT_TRUE(up);
  EXPECT_EQ(up->phase, Phase::Up);
  EXPECT_FALSE(in.Translate(Mouse(SDL_MOUSEBUTTONUP, 110, 70), window, screen));  // no press left

  // The wheel needs no button held. Its position is scaled and flipped like a click, (10 * 2, 1920
  // - 10 * 2), while the scroll amount passes through unscaled.
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.preciseY = 1;
  wheel.wheel.mouseX = 10, wheel.wheel.mouseY = 10;
  auto scroll = in.Translate(wheel, window, screen);
  ASSERT_TRUE(scroll);
  EXPECT_EQ(scroll->phase, Phase::Scroll);
  EXPECT_EQ(scroll->scrollDelta, (Vec2{0, 1}));
  EXPECT_EQ(scroll->position, (Vec2{20, 1900}));
}

TEST(RenderPointerInput, FingersGetTheSmallestFreeIdAndMadeUpMouseEventsAreDropped) {
  SdlPointerInput in;
  Vec2 size{1080, 1920};
  auto a = in.Translate(Finger(SDL_FINGERDOWN, 9001, 0.5f, 0.25f), size, size);
  auto b = in.Translate(Finger(SDL_FINGERDOWN, 42, 0.1f, 0.1f), size, size);
  ASSERT_TRUE(a && b);
  // Fingers count from 1 because 0 is the mouse; SDL's own finger ids can be any number.
  EXPECT_EQ(a->pointerId, 1);
  EXPECT_EQ(b->pointerId, 2);
  // x is 0.5 * 1080 = 540, and y is (1 - 0.25) * 1920 = 1440.
  EXPECT_EQ(a->position, (Vec2{540, 1440}));
  // SDL can add a mouse event to each touch. Letting it through would report one tap twice.
  EXPECT_FALSE(in.Translate(
      Mouse(SDL_MOUSEBUTTONDOWN, 540, 480, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID), size, size));
  auto upA = in.Translate(Finger(SDL_FINGERUP, 9001, 0.5f, 0.25f), size, size);
  ASSERT_TRUE(upA);
  EXPECT_EQ(upA->pointerId, 1);
  EXPECT_EQ(in.ActiveTouches(), 1);
  auto c = in.Translate(Finger(SDL_FINGERDOWN, 7, 0, 0), size, size);
  ASSERT_TRUE(c);
  EXPECT_EQ(c->pointerId, 1);  // freed by the first finger
  auto moveB = in.Translate(Finger(SDL_FINGERMOTION, 42, 0.2f, 0.1f), size, size);
  ASSERT_TRUE(moveB);
  EXPECT_EQ(moveB->pointerId, 2);
  EXPECT_EQ(moveB->phase, Phase::Move);
  EXPECT_FALSE(in.Translate(Finger(SDL_FINGERMOTION, 555, 0, 0), size, size));  // never went down
}

TEST(RenderWindow, OpensOnTheDummyDriverShowsTheWorldAndReportsEvents) {
  ManualClock clock;
  World world(clock, "window");
  World::Scope scope(world);
  WindowRenderer::Options options;
  options.vsync = false;
  WindowRenderer window("test", 320, 240, options);
  ASSERT_TRUE(window.Ok());
  Camera* cam = GameObject::Create("cam")->AddComponent<Camera>();
  cam->backgroundColor = Color(0, 1, 0, 1);
  // Capture also publishes the window's size to Screen, which the checks below rely on.
  TexturePtr shot = window.Capture(world);
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(shot->Width(), window.Width());
  EXPECT_EQ(Screen::width(), window.Width());
  EXPECT_EQ(Screen::height(), window.Height());
  Color c = shot->GetPixel(shot->Width() / 2, shot->Height() / 2);
  EXPECT_NEAR(c.g, 1, 0.02);
  EXPECT_NEAR(c.r, 0, 0.02);

  std::vector<input::PointerInput> seen;
  window.SetPointerSink([&](World&, const input::PointerInput& p) { seen.push_back(p); });
  SDL_Event down = Mouse(SDL_MOUSEBUTTONDOWN, 10, 20);
  SDL_PushEvent(&down);
  // The quit event raises a flag and never reaches the sink, so one pointer sample is expected
  // from two events.
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  window.PollEvents(world);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].phase, Phase::Down);
  // The click is 20 of 240 points from the top, converted to pixels and flipped. With one pixel a
  // point that is 240 - 20 = 220.
  EXPECT_NEAR(seen[0].position.y, window.Height() - 20.0f * window.Height() / 240, 0.01);
  EXPECT_TRUE(window.QuitRequested());

  SDL_SetWindowSize(window.Window(), 400, 300);
  // Polling first lets the window take in the resize before Present draws and passes the new size
  // to Screen.
  window.PollEvents(world);
  window.Present(world);
  EXPECT_EQ(Screen::width(), window.Width());
  EXPECT_EQ(window.Width(), 400);
}

TEST(RenderWindow, WindowClicksReachAButtonThroughTheEventSystem) {
  ManualClock clock;
  World world(clock, "window");
  World::Scope scope(world);
  WindowRenderer::Options options;
  options.vsync = false;
  WindowRenderer window("click", 200, 200, options);
  ASSERT_TRUE(window.Ok());
  GameObject* canvas = GameObject::Create("Canvas");
  ui::RectTransform::Ensure(canvas);
  canvas->AddComponent<ui::Canvas>();
  GameObject* go = GameObject::Create("button", canvas);
  ui::RectTransform* rt = ui::RectTransform::Ensure(go);
  rt->SetAnchors({0, 0}, {0, 0});
  rt->SetPivot({0, 0});
  rt->SetSizeDelta({100, 50});  // the bottom-left corner of the window
  go->AddComponent<ui::Image>();
  auto* button = go->AddComponent<ui::Button>();
  int clicks = 0;
  // The handler holds the counter by reference, so the counter must outlive every frame run below.
  auto c = button->onClick.Connect([&] { ++clicks; });
  // Presenting sets the screen size, so it comes before the first click.
  window.Present(world);

  float sy = 200.0f / window.Height();  // window points per pixel
  // Press and release are queued together and read by one poll; the frame that follows must turn
  // the pair into a click. No sink is set, so the input goes to the world's own event system.
  auto press = [&](int yDown) {
    SDL_Event down = Mouse(SDL_MOUSEBUTTONDOWN, 20, yDown),
              up = Mouse(SDL_MOUSEBUTTONUP, 20, yDown);
    SDL_PushEvent(&down);
    SDL_PushEvent(&up);
    window.PollEvents(world);
    clock.Advance(0.1);
    world.Frame();
  };
  // With one pixel a point, 190 from the top is 10 above the bottom, inside the 50-high button; 20
  // from the top is 180 up, far above it.
  press(static_cast<int>(190 * sy));  // near the bottom edge: on the button
  EXPECT_EQ(clicks, 1);
  press(static_cast<int>(20 * sy));  // near the top: nothing there
  EXPECT_EQ(clicks, 1);
}
