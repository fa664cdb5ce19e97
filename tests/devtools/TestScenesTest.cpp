/*
 * Opens single test scenes in a SceneWorld, drives their components directly and checks the
 * resulting text, scale and log lines. Time moves only through Step, so the frame counts in the
 * tests decide how far a timer has run. SceneWorld has already stepped two frames when its
 * constructor returns, and its log keeps growing through a test, so the order of the log checks
 * matters.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "TestSceneWorld.h"
#include "devtools/tools/testscenes/EllipsisTest.h"
#include "devtools/tools/testscenes/ReactiveTimerTest.h"
#include "devtools/tools/testscenes/TestScenes.h"
#include "devtools/tools/testscenes/UITestScene.h"
#include "devtools/tools/testscenes/UITimerSliderTest.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/text/Utf8.h"
#include "engine/ui/Text.h"
#include "frame/time/RxUnixTimeTimer.h"
#include "ui/widgets/UITimerSlider.h"

namespace {

TEST(UITestSceneScene, CutsWithAnEllipsisWhereTheNextCharacterWouldNoLongerFit) {
  SceneWorld w(devtools::kUITestSceneName);
  auto* scene = w.Find<devtools::UITestScene>();
  ASSERT_NE(scene, nullptr);
  // The scene's own run on the real font: cut, and logged.
  EXPECT_NE(scene->m_Text->text(), devtools::UITestScene::kSampleText);
  EXPECT_TRUE(w.LoggedContaining("break:"));
  w.Screenshot("test_ui.png");

  // Every character 40 wide, in a box of 300: 7 would fit, so 6 and the ellipsis.
  scene->measurer = [](engine::ui::Text*, const std::string& s) {
    return 40.0f * static_cast<float>(engine::text::DecodeUtf8(s).size());
  };
  struct Case {
    const char* text;
    const char* expected;
  };
  // Around the limit of 300, seven characters measure 280 and stay whole, while eight measure 320
  // and are cut. Empty text stays empty and gets no ellipsis.
  for (const Case& c : {Case{"あいうえおかきくけこさしすせそ", "あいうえおか..."},
                        Case{"あいうえおかき", "あいうえおかき"},  // 280: fits whole
                        Case{"あいうえおかきく", "あいうえおか..."}, Case{"", ""}}) {
    scene->m_Text->SetText(c.text);
    EXPECT_EQ(scene->test(scene->m_Text.Get(), 300), c.expected) << c.text;
  }
  EXPECT_TRUE(w.Logged("break:あいうえおか..."));
}

TEST(EllipsisTestScene, ShowsTheLatinTextCutToItsWidth) {
  SceneWorld w(devtools::kEllipsisTestSceneName);
  auto* test = w.Find<devtools::EllipsisTest>();
  ASSERT_NE(test, nullptr);
  engine::ui::Text* label = test->_adjustEllipsisText->TargetText();
  // The label keeps its full text; the ellipsis belongs to how it is drawn, which is why the
  // overflow mode is checked below.
  EXPECT_EQ(label->text(), devtools::EllipsisTest::kSampleText);
  // Wider than 300 at this size: the label is cut to the width with an ellipsis.
  ASSERT_GT(label->preferredWidth(), 300);
  EXPECT_EQ(label->overflowMode(), engine::text::Overflow::Ellipsis);
}

TEST(ReactiveTimerTestScene, LogsEveryFrameUntilStoppedThenCompletesOnce) {
  SceneWorld w(devtools::kReactiveTimerTestSceneName);
  auto* test = w.Find<devtools::ReactiveTimerTest>();
  ASSERT_NE(test, nullptr);
  auto count = [&w](const char* line) {
    int n = 0;
    for (const auto& entry : w.log) n += entry.second == line;
    return n;
  };
  // The timer has already logged during the frames SceneWorld stepped, so the test counts from
  // here: five frames add exactly five lines.
  int before = count("onNext");
  w.Step(5);
  EXPECT_EQ(count("onNext"), before + 5);
  test->Stop();
  w.Step(5);
  EXPECT_EQ(count("onNext"), before + 5);
  // Counted after five more frames, so a completion repeated on each frame would show up.
  EXPECT_EQ(count("onCompleted"), 1);
}

TEST(UITimerSliderTestScene, CountsDownOnTheClockPopsOnceNearTheEndAndStopsOnRequest) {
  SceneWorld w(devtools::kTimerSliderTestSceneName);
  auto* test = w.Find<test::UITimerSliderTest>();
  ASSERT_NE(test, nullptr);
  test->_time = 5.7f;  // whole seconds only: five
  test->TimerStart();
  w.Step(31);
  EXPECT_EQ(test->_text->text(), "03");
  EXPECT_GT(test->_slider->Value(), 0);
  EXPECT_LT(test->_slider->Value(), test->_slider->MaxValue());
  // Taken before the last three seconds, as the size the pop is compared with.
  engine::Vec3 before = test->gameObject()->transform().LocalScale();
  w.Step(40);  // inside the last three seconds: the pop has run
  engine::Vec3 popped = test->gameObject()->transform().LocalScale();
  EXPECT_GT(popped.x, before.x);
  EXPECT_NEAR(popped.x, 1.2f, 1e-3);
  w.Screenshot("test_timer_slider.png");
  w.Step(90);
  EXPECT_TRUE(w.Logged("timeup"));
  // Running out and being stopped log different lines. This has to be checked before the second
  // run, which adds "forceStop" to the same log.
  EXPECT_FALSE(w.Logged("forceStop"));

  // A second run stopped by the button.
  test->_time = 30;
  test->TimerStart();
  w.Step(3);
  test->OnClickStop();
  w.Step(3);
  EXPECT_TRUE(w.Logged("forceStop"));
  EXPECT_FALSE(test->_timer->IsRunning());
}

}  // namespace
