/*
 * Feeds pointer events into the world and checks what touch reading, dragging, the camera's field
 * of view and waiting on a tween make of them. TouchWorld supplies a 1080 by 1920 screen and a
 * tagged main camera. An injected event is seen only after the next Step, so tests inject, step
 * and then look; a frame without an event counts as holding still. The tween tests need no camera
 * and use the plain frame world.
 */
#include <gtest/gtest.h>

#include "FrameTestWorld.h"
#include "engine/Screen.h"
#include "engine/Tween.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "frame/scenes/CameraFixFOV.h"
#include "frame/tween/WaitForTween.h"
#include "frame/util/LeanDragTranslate.h"
#include "frame/util/TouchUtil.h"

using common::TouchUtil;
using engine::Vec2;
using engine::input::PointerInput;
using Phase = PointerInput::Phase;

namespace {

struct TouchWorld : FrameTestWorld {
  engine::render::Camera* camera = nullptr;
  TouchWorld() {
    engine::Screen::SetSize(1080, 1920);
    auto* go = engine::GameObject::Create("Main Camera");
    // The drag component finds its camera through this tag when none is set on it.
    go->Tag = "MainCamera";
    camera = go->AddComponent<engine::render::Camera>();
  }
  // Fingers use id 1 by default, because id 0 stands for the mouse in these tests.
  void Finger(Phase phase, Vec2 at, int id = 1) {
    engine::ui::EventSystem::Current().InjectPointer(PointerInput{id, phase, at, {}});
  }
};

using TouchUtilTest = TouchWorld;

TEST_F(TouchUtilTest, FirstFingerPhasesFollowTheFrames) {
  EXPECT_EQ(TouchUtil::GetTouch(), -1);
  EXPECT_EQ(TouchUtil::GetTouchPosition(), (engine::Vec3{0, 0, 0}));
  EXPECT_EQ(TouchUtil::GetTouchWorldPosition(camera), (engine::Vec3{0, 0, 0}));

  // GetTouch answers 0 for down, 1 for moved, 2 for held still, 3 for lifted, 4 for cancelled and
  // -1 for no touch. Cases that inject nothing ignore their phase and position.
  struct Case {
    const char* what;
    bool inject;
    Phase phase;
    Vec2 at;
    int expected;
  };
  const Case cases[] = {
      {"down", true, Phase::Down, {540, 960}, 0},  {"held", false, Phase::Move, {}, 2},
      {"moved", true, Phase::Move, {600, 960}, 1}, {"held again", false, Phase::Move, {}, 2},
      {"lifted", true, Phase::Up, {600, 960}, 3},  {"gone", false, Phase::Move, {}, -1},
  };
  for (const Case& c : cases) {
    if (c.inject) Finger(c.phase, c.at);
    Step();
    EXPECT_EQ(TouchUtil::GetTouch(), c.expected) << c.what;
  }

  Finger(Phase::Down, {540, 960 + 192});
  Step();
  EXPECT_EQ(TouchUtil::GetTouchPosition(), (engine::Vec3{540, 1152, 0}));
  // 1920 pixels span 10 world units: 192 pixels above the centre is one unit up.
  engine::Vec3 w = TouchUtil::GetTouchWorldPosition(camera, 2);
  // The finger is at x 540, the middle of the screen, so the world x is 0. The 2 passed in comes
  // back as z.
  EXPECT_NEAR(w.x, 0, 1e-4);
  EXPECT_NEAR(w.y, 1, 1e-4);
  EXPECT_NEAR(w.z, 2, 1e-4);
  EXPECT_FALSE(TouchUtil::IsPointerOverGameObject());
}

TEST_F(TouchUtilTest, AHeldMouseButtonCountsAsTheFirstFingerWhileNoFingerTouches) {
  auto mouse = [](Phase phase, Vec2 at) {
    engine::ui::EventSystem::Current().InjectPointer(PointerInput{0, phase, at, {}});
  };
  mouse(Phase::Move, {300, 900});
  Step();
  EXPECT_EQ(TouchUtil::GetTouch(), -1) << "hovering is no touch";
  mouse(Phase::Down, {300, 900});
  Step();
  EXPECT_EQ(TouchUtil::GetTouch(), 0);
  mouse(Phase::Move, {360, 900});
  Step();
  EXPECT_EQ(TouchUtil::GetTouch(), 1);
  EXPECT_EQ(TouchUtil::GetTouchPosition(), (engine::Vec3{360, 900, 0}));
  Step();
  EXPECT_EQ(TouchUtil::GetTouch(), 2);
  // A finger takes precedence over the held button.
  Finger(Phase::Down, {700, 400});
  Step();
  EXPECT_EQ(TouchUtil::GetTouchPosition(), (engine::Vec3{700, 400, 0}));
  Finger(Phase::Up, {700, 400});
  // The first step shows the lifted finger, the second lets it disappear, leaving the mouse button
  // that is still held.
  Step();
  Step();
  // A finger reports 3 for one frame when lifted, but a released button is no touch at all in the
  // next frame.
  mouse(Phase::Up, {360, 900});
  Step();
  EXPECT_EQ(TouchUtil::GetTouch(), -1);
  EXPECT_EQ(TouchUtil::GetTouchPosition(), (engine::Vec3{0, 0, 0}));
}

TEST_F(TouchUtilTest, ACancelledFingerReportsCancelledOnce) {
  Finger(Phase::Down, {10, 10});
  Step();
  Finger(Phase::Cancel, {10, 10});
  Step();
  EXPECT_EQ(TouchUtil::GetTouch(), 4);
  Step();
  EXPECT_EQ(TouchUtil::GetTouch(), -1);
}

using DragTest = TouchWorld;

TEST_F(DragTest, ExtensionClampsToItsRectangleOrTheScreen) {
  auto* go = engine::GameObject::Create("piece");
  auto* drag = go->AddComponent<LeanDragTranslateExtension>();
  drag->SetMinPosition({100, 100});
  drag->SetMaxPosition({700, 1200});
  Step();
  // Centre of the screen is (540, 960); drag 1000 pixels right and 100 up.
  Finger(Phase::Down, {540, 960});
  Step();
  // The piece starts at the world origin, which is the screen centre. The drag would take it to
  // (1540, 1060): x is cut to the maximum of 700, while y lies between 100 and 1200 and stays.
  Finger(Phase::Move, {1540, 1060});
  Step();
  Vec2 screen = camera->WorldToScreenPoint(go->transform().Position());
  EXPECT_NEAR(screen.x, 700, 0.01);
  EXPECT_NEAR(screen.y, 1060, 0.01);

  drag->_dragLimitToScreenSize = true;
  Finger(Phase::Move, {3540, 9060});
  Step();
  screen = camera->WorldToScreenPoint(go->transform().Position());
  // With the flag on, the rectangle no longer counts. The limit is the screen width across, but
  // twice its height upwards: 2 * 1920 = 3840.
  EXPECT_NEAR(screen.x, 1080, 0.01);
  EXPECT_NEAR(screen.y, 2 * 1920, 0.01);
}

TEST_F(DragTest, NoCameraLogsAndMovesNothing) {
  engine::Destroy(camera->gameObject());
  // Destroying takes effect with a step, so the camera is really gone before the drag component
  // looks for one.
  Step();
  auto* go = engine::GameObject::Create("piece");
  go->AddComponent<LeanDragTranslateExtension>();
  Finger(Phase::Down, {540, 960});
  Step();
  Finger(Phase::Move, {600, 960});
  Step();
  EXPECT_EQ(go->transform().Position(), (engine::Vec3{0, 0, 0}));
  EXPECT_TRUE(
      Logged("Failed to find camera. Either tag your camera as MainCamera, or set one in this "
             "component."));
}

using CameraFixFOVTest = TouchWorld;

TEST_F(CameraFixFOVTest, FieldOfViewScalesWithAspectWhenARatioIsSet) {
  auto* fix = camera->gameObject()->AddComponent<CameraFixFOV>();
  fix->_fieldOfView = 60;
  fix->_ratio = 0.5625f;
  Step();
  // 60 / (1080 / 1920) * 0.5625 = 60.
  EXPECT_NEAR(camera->fieldOfView, 60, 1e-3);
  // The same formula on another angle: 30 / 0.5625 * 0.5625 = 30.
  EXPECT_NEAR(fix->CalcFieldOfView(30), 30, 1e-3);

  engine::Screen::SetSize(1080, 2400);
  auto* other = engine::GameObject::Create("cam2")->AddComponent<engine::render::Camera>();
  other->fieldOfView = 45;
  // Applying the formula with a ratio of 0 would give an angle of 0, so the unchanged 45 shows
  // that it was skipped.
  other->gameObject()->AddComponent<CameraFixFOV>();  // ratio 0: left alone
  Step();
  EXPECT_FLOAT_EQ(other->fieldOfView, 45);
}

using WaitForTweenTest = FrameTestWorld;

// The tween is taken by value, so the suspended routine keeps its own handle. The counter is only
// pointed to and must outlive the routine.
engine::Routine WaitThenMark(engine::Tween tween, int* resumed) {
  auto wait = WaitForTween(tween);
  co_await wait;
  ++*resumed;
}

TEST_F(WaitForTweenTest, ResumesOnCompletionReplacingTheOldActionAndEndsOnKill) {
  auto* owner = engine::GameObject::Create("owner")->AddComponent<engine::Behaviour>();
  float value = 0;
  bool oldAction = false;
  auto tween = engine::Tween::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.5f);
  tween.OnComplete([&] { oldAction = true; });
  int resumed = 0;
  owner->StartRoutine(WaitThenMark(tween, &resumed));
  // The tween lasts 0.5 seconds, or 15 frames at 30 a second, so after 10 frames the routine must
  // still be waiting.
  Step(10);
  EXPECT_EQ(resumed, 0);
  EXPECT_TRUE(StepUntil([&] { return resumed == 1; }, 30));
  EXPECT_FLOAT_EQ(value, 1.0f);
  // Waiting takes over the tween's completion action, so the one set before it never runs.
  EXPECT_FALSE(oldAction);

  // Five seconds are 150 frames. After 3 of them the tween is far from complete, so only Kill can
  // have resumed the routine.
  auto killed = engine::Tween::To([&] { return value; }, [&](float v) { value = v; }, 0.0f, 5.0f);
  int after = 0;
  owner->StartRoutine(WaitThenMark(killed, &after));
  Step(3);
  killed.Kill();
  Step(2);
  EXPECT_EQ(after, 1);
}

}  // namespace
