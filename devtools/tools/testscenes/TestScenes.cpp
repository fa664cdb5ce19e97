#include "devtools/tools/testscenes/TestScenes.h"

#include <string>

#include "devtools/tools/DevUi.h"
#include "devtools/tools/testscenes/EllipsisTest.h"
#include "devtools/tools/testscenes/ReactiveTimerTest.h"
#include "devtools/tools/testscenes/UITestScene.h"
#include "devtools/tools/testscenes/UITimerSliderTest.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frame/RxUnixTimeTimer.h"
#include "ui/widgets/UITimerSlider.h"
#include "ui/widgets/WidgetTemplates.h"

using engine::Color;
using engine::GameObject;

namespace devtools {

namespace {

const Color kBackground = Color::FromRGBA8(0xF4, 0xF1, 0xEA);
const Color kInk = Color::FromRGBA8(0x2B, 0x2B, 0x33);
const Color kButton = Color::FromRGBA8(0x2A, 0x6F, 0x97);

// A canvas at the reference size with a plain background and the scene's title.
GameObject* Stage(engine::Scene& scene, const std::string& name, const std::string& title) {
  GameObject* root = GameObject::Create(name, scene);
  GameObject* canvas = ui::MakeCanvas(root, "Canvas", 0);
  GameObject* background = GameObject::Create("Background", canvas);
  ui::Stretch(background);
  ui::Panel(background, kBackground);
  GameObject* heading = GameObject::Create("Title", canvas);
  ui::Place(heading, {0, 1}, {1, 1}, {0.5f, 1}, {0, -80}, {0, 100});
  ui::Label(heading, title, 56, kInk);
  return canvas;
}

engine::ui::Text* Line(GameObject* canvas, const std::string& name, engine::Vec2 pos,
                       engine::Vec2 size, float fontSize) {
  GameObject* go = GameObject::Create(name, canvas);
  ui::Place(go, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, size);
  return ui::Label(go, "", fontSize, kInk);
}

template <class T, class F>
void Button(GameObject* canvas, const std::string& label, engine::Vec2 pos, T* target, F action) {
  auto* button = ui::MakeButton(canvas, label, label, kButton);
  ui::Place(button->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, {420, 120});
  button->onClick
      .Connect([ref = engine::Ref<T>(target), action] {
        if (auto* t = ref.Get()) action(*t);
      })
      .Release();
}

void BuildUITest(engine::Scene& scene) {
  GameObject* canvas = Stage(scene, "UITestScene", "Ellipsis by measuring");
  auto* text = Line(canvas, "Text", {0, 200}, {900, 90}, 48);
  // The box the text is cut to, drawn behind it.
  GameObject* box = GameObject::Create("Box", canvas);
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
  auto* test = sliderObject->AddComponent<test::UITimerSliderTest>();
  test->_slider = sliderObject->GetComponentInChildren<common::ui::UITimerSlider>(true);
  test->_timer = GameObject::Create("Timer", canvas)->AddComponent<RxUnixTimeTimer>();
  test->_text = Line(canvas, "Seconds", {0, 100}, {400, 140}, 96);
  Button(canvas, "Start", {0, -150}, test, [](test::UITimerSliderTest& t) { t.TimerStart(); });
  Button(canvas, "Stop", {0, -300}, test, [](test::UITimerSliderTest& t) { t.OnClickStop(); });
  Button(canvas, "Destroy", {0, -450}, test,
         [](test::UITimerSliderTest& t) { t.OnClickDestroy(); });
}

}  // namespace

void RegisterTestScenes() {
  engine::SceneRegistry::Register(std::string(kUITestSceneName), BuildUITest);
  engine::SceneRegistry::Register(std::string(kEllipsisTestSceneName), BuildEllipsisTest);
  engine::SceneRegistry::Register(std::string(kReactiveTimerTestSceneName), BuildReactiveTimerTest);
  engine::SceneRegistry::Register(std::string(kTimerSliderTestSceneName), BuildTimerSliderTest);
}

}  // namespace devtools
