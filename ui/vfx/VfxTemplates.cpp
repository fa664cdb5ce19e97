/*
 * Builds the fade and banner effects from rectangles, images, text and tween components, and
 * registers the builders by template name. Each effect's root starts at alpha 0, so it stays
 * invisible until a tween fades it in. The order in which the tweens are added is part of the
 * contract: the fades are picked by index, and the banner's sequence plays its three one after
 * another.
 */
#include "ui/vfx/VfxTemplates.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frame/scenes/Template.h"
#include "frame/tween/UITweenAnimation.h"
#include "frame/tween/UITweenSequence.h"

namespace common {

namespace {

constexpr float kReferenceWidth = 1080;
constexpr float kBandHeight = 360;

// Anchors at opposite corners with a size delta of zero give the rectangle its parent's size and
// make it follow later changes.
engine::ui::RectTransform* Stretch(engine::GameObject* o) {
  auto* rt = engine::ui::RectTransform::Ensure(o);
  rt->SetAnchors({0, 0}, {1, 1});
  rt->SetSizeDelta({0, 0});
  rt->SetAnchoredPosition({0, 0});
  return rt;
}

}  // namespace

engine::GameObject* BuildFadeVfx(engine::GameObject* parent) {
  engine::GameObject* o = engine::GameObject::Create("FadeVfx", parent);
  Stretch(o);
  o->AddComponent<engine::ui::Image>()->SetColor(engine::Color::Black());
  o->AddComponent<engine::ui::CanvasGroup>()->alpha = 0;
  // Tween 0 covers the screen (fade-out), tween 1 uncovers it (fade-in).
  auto* cover = o->AddComponent<UITweenAnimation>();
  cover->SetDuration(VfxTimings::kFade);
  cover->SetEaseType(engine::Ease::Linear);
  cover->SetFade(true, false);
  // This has to stay the second UITweenAnimation added: VfxManager picks it by kFadeInTween, which
  // is 1.
  auto* uncover = o->AddComponent<UITweenAnimation>();
  uncover->SetDuration(VfxTimings::kFade);
  uncover->SetEaseType(engine::Ease::Linear);
  uncover->SetFade(false, true);
  return o;
}

// The finish flag decides the band's colour and nothing else; the object name and the text come
// from the caller.
engine::GameObject* BuildBannerVfx(engine::GameObject* parent, std::string_view name,
                                   std::string_view text, bool finish) {
  engine::GameObject* o = engine::GameObject::Create(std::string(name), parent);
  Stretch(o);
  o->AddComponent<engine::ui::CanvasGroup>()->alpha = 0;

  engine::GameObject* band = engine::GameObject::Create("Band", o);
  auto* bandRect = engine::ui::RectTransform::Ensure(band);
  bandRect->SetAnchors({0, 0.5f}, {1, 0.5f});
  // Both anchors lie at half the parent's height, so the vertical size delta is the height itself,
  // 360, while the width follows the parent.
  bandRect->SetSizeDelta({0, kBandHeight});
  const engine::Color bandColor = finish ? engine::Color::FromRGBA8(0xE5, 0x3E, 0x4A)
                                         : engine::Color::FromRGBA8(0xF5, 0xB7, 0x1E);
  band->AddComponent<engine::ui::Image>()->SetColor(bandColor);
  // The offsets are 360 / 2 - 18 = 162 and -162. With a centred pivot a rim 12 high covers 156 to
  // 168 from the middle, which leaves 12 of the band's colour outside it.
  for (float y : {kBandHeight / 2 - 18, -kBandHeight / 2 + 18}) {  // white rims
    engine::GameObject* rim = engine::GameObject::Create("Rim", band);
    auto* rimRect = engine::ui::RectTransform::Ensure(rim);
    rimRect->SetAnchors({0, 0.5f}, {1, 0.5f});
    rimRect->SetSizeDelta({0, 12});
    rimRect->SetAnchoredPosition({0, y});
    rim->AddComponent<engine::ui::Image>()->SetColor(engine::Color::White());
  }
  engine::GameObject* label = engine::GameObject::Create("Text", band);
  Stretch(label);
  auto* t = label->AddComponent<engine::ui::Text>();
  t->SetFontSize(180);
  t->SetBold(true);
  t->SetColor(engine::Color::White());
  t->SetHorizontalAlignment(engine::text::HAlign::Center);
  t->SetVerticalAlignment(engine::text::VAlign::Middle);
  t->SetText(std::string(text));

  // In from the left, a pause, out to the right: played one after another by the sequence.
  o->AddComponent<UITweenSequence>();
  // The three parts last 0.35 + 0.8 + 0.35 = 1.5 seconds together. A caller that waits on
  // VfxTimings relies on these same constants.
  auto* in = o->AddComponent<UITweenAnimation>();
  in->SetMovePositions({-kReferenceWidth, 0, 0}, {0, 0, 0}, VfxTimings::kBannerIn, false,
                       engine::Ease::OutCubic);
  in->SetFade(true, false);
  // It has a duration but neither a move nor a fade, so the banner rests in the middle while the
  // sequence waits for it.
  auto* hold = o->AddComponent<UITweenAnimation>();
  hold->SetDuration(VfxTimings::kBannerHold);
  auto* out = o->AddComponent<UITweenAnimation>();
  out->SetMovePositions({0, 0, 0}, {kReferenceWidth, 0, 0}, VfxTimings::kBannerOut, false,
                        engine::Ease::InCubic);
  out->SetFade(false, true);
  return o;
}

// The names registered here lack the "Vfx/" prefix and the ".prefab" ending that VfxManager's
// addresses carry.
void RegisterVfxTemplates() {
  TemplateRegistry::Register("FadeVfx", [](engine::GameObject* p) { return BuildFadeVfx(p); });
  TemplateRegistry::Register("StartVfx", [](engine::GameObject* p) {
    return BuildBannerVfx(p, "StartVfx", "START!", false);
  });
  TemplateRegistry::Register("FinishVfx", [](engine::GameObject* p) {
    return BuildBannerVfx(p, "FinishVfx", "FINISH!", true);
  });
}

}  // namespace common
