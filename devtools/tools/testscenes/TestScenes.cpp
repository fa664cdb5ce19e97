/*
 * Builds four small component scenes and registers them by name together with the scenes that
 * bring their own Register. Registering only hands over builder functions; no scene is built by
 * it. Each builder lays out a page, adds the component under test and then fills its public
 * references, which the component's Start and button handlers read. The file also decides by name
 * which scenes need a game server session.
 */
#include "devtools/tools/testscenes/TestScenes.h"

#include <string>

#include "devtools/martial/MARDevScenes.h"
#include "devtools/tools/matching/MATMainScene.h"
#include "devtools/tools/testscenes/EllipsisTest.h"
#include "devtools/tools/testscenes/NativeShareTest.h"
#include "devtools/tools/testscenes/ReactiveTimerTest.h"
#include "devtools/tools/testscenes/SPDStateTest.h"
#include "devtools/tools/testscenes/TestSceneKit.h"
#include "devtools/tools/testscenes/UITestScene.h"
#include "devtools/tools/testscenes/UITimerSliderTest.h"
#include "devtools/tools/testscenes/VfxTest.h"
#include "devtools/tools/testscenes/WebSocketTest.h"
#include "devtools/tools/testscenes/WebViewAudio.h"
#include "devtools/tools/testscenes/ZBKLoseTest.h"
#include "devtools/tools/testscenes/ZBKTest.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "games/martial/screens/MAR_PromoScenes.h"
#include "frame/time/RxUnixTimeTimer.h"
#include "ui/widgets/UITimerSlider.h"
#include "ui/widgets/WidgetTemplates.h"

using engine::Color;
using engine::GameObject;

namespace devtools {

namespace {

using namespace testscenes;

void BuildUITest(engine::Scene& scene) {
  GameObject* canvas = Stage(scene, "UITestScene", "Ellipsis by measuring");
  // The label is 900 wide, three times the 300 of kWidth, so the shortening seen on screen comes
  // from the measuring and not from the label's own box.
  auto* text = Line(canvas, "Text", {0, 200}, {900, 90}, 48);
  // The box the text is cut to, drawn behind it.
  GameObject* box = GameObject::Create("Box", canvas);
  // The bar takes its width from the same constant as the cut, so it keeps showing the limit when
  // kWidth changes.
  ui::Place(box, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 60}, {UITestScene::kWidth, 8});
  ui::Panel(box, kButton);
  auto* test = canvas->AddComponent<UITestScene>();
  test->m_Text = text;
  test->_go = text->gameObject();
}

void BuildEllipsisTest(engine::Scene& scene) {
  GameObject* canvas = Stage(scene, "EllipsisTest", "Ellipsis label");
  auto* text = Line(canvas, "Text", {0, 200}, {300, 90}, 48);
  auto* label = text->gameObject()->AddComponent<common::AdjustEllipsisText>();
  label->SetTargetText(text);
  // The same 300 as the width of the label's box above; change the two together.
  label->SetEllipsisTextWidth(300);
  canvas->AddComponent<EllipsisTest>()->_adjustEllipsisText = label;
}

void BuildReactiveTimerTest(engine::Scene& scene) {
  GameObject* canvas = Stage(scene, "ReactiveTimerTest", "Per-frame stream");
  Line(canvas, "Hint", {0, 200}, {900, 90}, 40)->SetText("onNext every frame until Stop");
  auto* test = canvas->AddComponent<ReactiveTimerTest>();
  Button(canvas, "Stop", {0, -200}, test, [](ReactiveTimerTest& t) { t.Stop(); });
}

void BuildTimerSliderTest(engine::Scene& scene) {
  GameObject* canvas = Stage(scene, "UITimerSliderTest", "Timer slider");
  GameObject* sliderObject = common::WidgetTemplates::BuildUITimerSlider(canvas);
  engine::ui::RectTransform::Of(sliderObject)->SetAnchoredPosition({0, 300});
  // The component sits on the slider's own object because its alert animation scales the object it
  // belongs to, and so the slider with it.
  auto* test = sliderObject->AddComponent<test::UITimerSliderTest>();
  test->_slider = sliderObject->GetComponentInChildren<common::ui::UITimerSlider>(true);
  // The timer has an object of its own: Destroy removes that object alone, and the slider, the
  // label and the buttons stay. A Start after that finds no timer and returns.
  test->_timer = GameObject::Create("Timer", canvas)->AddComponent<RxUnixTimeTimer>();
  test->_text = Line(canvas, "Seconds", {0, 100}, {400, 140}, 96);
  Button(canvas, "Start", {0, -150}, test, [](test::UITimerSliderTest& t) { t.TimerStart(); });
  Button(canvas, "Stop", {0, -300}, test, [](test::UITimerSliderTest& t) { t.OnClickStop(); });
  Button(canvas, "Destroy", {0, -450}, test,
         [](test::UITimerSliderTest& t) { t.OnClickDestroy(); });
}

}  // namespace

// Scenes with a builder above are registered here directly. The others go through their own
// Register, which may add more than the scene: VfxTest also registers effect templates, and
// ZBKLoseTest its banner.
void RegisterTestScenes() {
  engine::SceneRegistry::Register(std::string(kUITestSceneName), BuildUITest);
  engine::SceneRegistry::Register(std::string(kEllipsisTestSceneName), BuildEllipsisTest);
  engine::SceneRegistry::Register(std::string(kReactiveTimerTestSceneName), BuildReactiveTimerTest);
  engine::SceneRegistry::Register(std::string(kTimerSliderTestSceneName), BuildTimerSliderTest);
  VfxTest::Register();
  ZBKLoseTest::Register();
  ZBKTest::Register();
  NativeShareTest::Register();
  WebViewAudio::Register();
  WebSocketTest::Register();
  SPDStateTest::Register();
  matching_test::MATMainScene::Register();
  martial::RegisterDevScenes();
  martial::MAR_PromoScenes::Register();
}

// Compares names only, so the WebSocket scene counts as needing the session even when the setting
// gives it another address. A name that is not listed yields false, so a new scene that talks to
// the game server has to be added here.
bool NeedsHandOver(std::string_view scene) {
  return scene == kWebSocketTestSceneName || scene == kSPDStateTestSceneName ||
         scene == kMatchingTestSceneName || scene == martial::kMartialRoomMatchingDevSceneName;
}

}  // namespace devtools
