/*
 * Builds four widgets from code and registers their builders by template name. Each builder makes
 * a centred root, adds images, labels or bars through the shared helpers, then attaches the
 * widget's behaviour; all but the loading bar also hand it the parts it works on. Shapes are drawn
 * white so that the image's colour tints them.
 */
#include "ui/widgets/WidgetTemplates.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>

#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "frame/scenes/Template.h"
#include "ui/anim/UIAnimationControllers.h"
#include "ui/anim/UILoadingBar.h"
#include "ui/icons/IconShapes.h"
#include "ui/widgets/UIIndicator.h"
#include "ui/widgets/UINumberOfSelectController.h"
#include "ui/widgets/UITimerSlider.h"
#include "ui/widgets/WidgetBuild.h"

namespace common {

namespace {

using build::AddImage;
using build::AddText;
using build::Node;
using build::Stretch;
using engine::Color;

const Color kWhite{1, 1, 1, 1};
const Color kTrack{0.12f, 0.15f, 0.25f, 0.85f};
const Color kFill{0.35f, 0.80f, 1.0f, 1};

// Half the height as corner radius rounds the ends fully: height 40 gives radius 20.
engine::render::SpritePtr Pill(int height) {
  return IconShapes::RoundedSquare(height, height / 2, kWhite);
}

// A slider whose fill spans its rectangle from the left; it is driven by code, not by touch.
engine::ui::Slider* MakeBar(engine::GameObject* root, int height, Color fill) {
  engine::GameObject* fillArea = Stretch("FillArea", root, 4);
  engine::GameObject* fillObject = engine::GameObject::Create("Fill", fillArea);
  auto* fillRect = engine::ui::RectTransform::Ensure(fillObject);
  // With no size delta the fill is exactly as large as the span of its anchors, leaving its extent
  // to the slider.
  fillRect->SetSizeDelta({0, 0});
  // The fill area loses 4 at the top and at the bottom, so a bar of 40 needs a pill of 32, with
  // radius 16.
  AddImage(fillObject, fill, Pill(height - 8));
  auto* slider = root->AddComponent<engine::ui::Slider>();
  slider->SetInteractable(false);
  slider->SetFillRect(fillRect);
  return slider;
}

// Draws twelve smooth-edged dots on a circle. For size 120 the ring radius is 43.2 and the dot
// radius 10.2, so dots reach 53.4 from the centre at 60 and stay inside the texture. The loops'
// one-pixel margin doesn't scale, so the size must be above about 18.
engine::render::SpritePtr DotRing(int size) {
  auto tex = std::make_shared<engine::render::Texture>(size, size);
  const float c = size / 2.0f, ringRadius = size * 0.36f, dot = size * 0.085f;
  for (int i = 0; i < 12; ++i) {
    // The leading dot (straight up) is opaque; the others fade behind it, clockwise.
    float angle = static_cast<float>(std::numbers::pi / 2 + i * std::numbers::pi / 6);
    float cx = c + ringRadius * std::cos(angle), cy = c - ringRadius * std::sin(angle);
    // Alpha falls evenly from 1 at the first dot to about 0.22 at the last; dot 6 has 0.575.
    float alpha = 1.0f - static_cast<float>(i) / 12.0f * 0.85f;
    for (int y = static_cast<int>(cy - dot - 1); y <= static_cast<int>(cy + dot + 1); ++y)
      for (int x = static_cast<int>(cx - dot - 1); x <= static_cast<int>(cx + dot + 1); ++x) {
        // Signed distance from the pixel's centre to the dot's edge, negative inside. Coverage is
        // full from half a pixel inside, 0.5 on the edge and zero from half a pixel outside.
        float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy) - dot;
        float cover = std::clamp(0.5f - d, 0.0f, 1.0f) * alpha;
        // The boxes of neighbouring dots overlap, so the stronger alpha wins and a box's empty
        // corner can't erase another dot.
        if (cover > tex->GetPixel(x, y).a) tex->SetPixel(x, y, kWhite.WithAlpha(cover));
      }
  }
  return engine::render::Sprite::FromTexture(tex, "Indicator");
}

UINumberOfSelectButton* MakeStepButton(engine::GameObject* parent, const char* name,
                                       const char* sign, float x) {
  engine::GameObject* root = Node(name, parent, {x, 0}, {120, 120});
  // A fully transparent image is the touch area. AddImage turns raycasts off, so they are turned
  // on again here, while the visible discs and signs stay out of it.
  engine::ui::Image* hit = AddImage(root, kWhite.WithAlpha(0));
  hit->raycastTarget = true;
  root->AddComponent<engine::ui::Button>();
  engine::GameObject* enable = Stretch("Enable", root);
  AddImage(enable, Color{0.98f, 0.55f, 0.20f, 1}, IconShapes::Disc(120, kWhite));
  AddText(Stretch("Sign", enable), sign, 72, kWhite);
  engine::GameObject* disable = Stretch("Disable", root);
  AddImage(disable, Color{0.55f, 0.57f, 0.62f, 1}, IconShapes::Disc(120, kWhite));
  AddText(Stretch("Sign", disable), sign, 72, Color{0.82f, 0.83f, 0.86f, 1});
  // The button starts in its enabled look; SetLooks takes the disabled object first.
  disable->SetActive(false);
  auto* button = root->AddComponent<UINumberOfSelectButton>();
  button->SetLooks(disable, enable);
  return button;
}

}  // namespace

void WidgetTemplates::Register() {
  TemplateRegistry::Register(std::string(LoadingBarTemplate), BuildUILoadingBar);
  TemplateRegistry::Register(std::string(TimerSliderTemplate), BuildUITimerSlider);
  TemplateRegistry::Register(std::string(IndicatorTemplate), BuildUIIndicator);
  TemplateRegistry::Register(std::string(NumberOfSelectTemplate), BuildNumberOfSelect);
}

engine::GameObject* WidgetTemplates::BuildUILoadingBar(engine::GameObject* parent) {
  engine::GameObject* root = Node(std::string(LoadingBarTemplate), parent, {0, 0}, {840, 40});
  AddImage(root, kTrack, Pill(40));
  MakeBar(root, 40, kFill);
  animation::UIAnimationControllers::Attach(root, animation::UIAnimationControllers::LoadingBar());
  root->AddComponent<UILoadingBar>();
  return root;
}

engine::GameObject* WidgetTemplates::BuildUITimerSlider(engine::GameObject* parent) {
  engine::GameObject* root = Node(std::string(TimerSliderTemplate), parent, {0, 0}, {900, 36});
  engine::ui::Image* base = AddImage(Stretch("ProgressBgBase", root), kTrack, Pill(36));
  engine::ui::Image* alert =
      AddImage(Stretch("ProgressBgAlert", root), Color{0.55f, 0.08f, 0.12f, 0.9f}, Pill(36));
  alert->SetEnabled(false);
  engine::ui::Slider* slider = MakeBar(root, 36, Color{1.0f, 0.85f, 0.25f, 1});
  slider->SetValue(1);
  auto* timer = root->AddComponent<ui::UITimerSlider>();
  timer->SetSlider(slider);
  timer->SetProgressBackgrounds(base, alert);
  return root;
}

engine::GameObject* WidgetTemplates::BuildUIIndicator(engine::GameObject* parent) {
  engine::GameObject* root = Node(std::string(IndicatorTemplate), parent, {0, 0}, {120, 120});
  engine::GameObject* mark = Stretch("Mark", root);
  engine::ui::Image* image = AddImage(mark, kWhite, DotRing(120));
  auto* indicator = root->AddComponent<UIIndicator>();
  indicator->SetIndicatorRT(engine::ui::RectTransform::Of(mark));
  indicator->SetIndicator(image);
  // One interval per dot, so twelve steps take a second.
  indicator->SetInterval(1.0f / 12);
  return root;
}

engine::GameObject* WidgetTemplates::BuildNumberOfSelect(engine::GameObject* parent) {
  engine::GameObject* root = Node("NumberOfSelect", parent, {0, 0}, {480, 120});
  // The buttons, 120 wide at -180 and 180, cover -240 to -120 and 120 to 240; the number's 220
  // spans -110 to 110, leaving gaps of 10.
  UINumberOfSelectButton* minus = MakeStepButton(root, "Minus", "−", -180);
  UINumberOfSelectButton* plus = MakeStepButton(root, "Plus", "+", 180);
  engine::ui::Text* num =
      AddText(Node("Num", root, {0, 0}, {220, 120}), "", 80, kWhite, "OdibeeSans-Regular SDF");
  auto* picker = root->AddComponent<UINumberOfSelectController>();
  picker->SetParts(minus, plus, num);
  // Both handlers capture this Ref and test it on each click, so neither calls the picker through
  // an empty reference.
  engine::Ref<UINumberOfSelectController> ref(picker);
  // The buttons' events end with the buttons, which end with the picker's object.
  minus->GetComponent<engine::ui::Button>()
      ->onClick
      .Connect([ref] {
        if (ref) ref->OnClickMinus();
      })
      .Release();
  plus->GetComponent<engine::ui::Button>()
      ->onClick
      .Connect([ref] {
        if (ref) ref->OnClickPlus();
      })
      .Release();
  return root;
}

}  // namespace common
