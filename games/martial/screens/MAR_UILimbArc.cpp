/*
 * Turns a press on a quarter ring into a limb number, an angle and a power for the callback given
 * to Init. Init mirrors the same pictures into one of four corners and derives the radius and the
 * corner point that Press measures from. SetRole shows either the local player's hand or foot icon
 * or another player's icon, and Press takes the first one's visibility as permission. An accepted
 * press starts an interval that Update counts down, and further presses are refused until it ends.
 * Init must run before SetRole, which uses the stored limb number.
 */
#include "games/martial/screens/MAR_UILimbArc.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UITween.h"
#include "games/martial/core/MAR_Util.h"
#include "games/martial/screens/MAR_ScreenArt.h"
#include "games/martial/screens/MAR_UIController.h"
#include "games/martial/screens/MAR_UIPlayerIcon.h"
#include "ui/kit/UiKit.h"

namespace martial {

namespace {
using engine::Ease;
using engine::ui::RectTransform;
using engine::ui::UITween;
constexpr engine::Color kOtherLimb{0.1f, 0.1f, 0.1f, 0.5f};
constexpr float kIconInset = 6;
}  // namespace

void MAR_UILimbArc::Init(uint8_t limbId, PressedCallback pressed) {
  _limbId = limbId;
  _pressed = std::move(pressed);
  handFootIcon->SetSprite(limbId < 2 ? iconHand : iconFoot);
  const float sx = (limbId == 0 || limbId == 2) ? 1.0f : -1.0f;
  const float sy = limbId < 2 ? 1.0f : -1.0f;
  for (engine::GameObject* part :
       {handFootIcon->gameObject(), outline->gameObject(), body->gameObject()})
    part->transform().SetLocalScale({sx, sy, 1});
  handFootIcon->gameObject()->transform().SetLocalEulerAngles({0, 0, -45 * sx * sy});
  // Needs the scales set above: InitIconPosition reads the outline's signs to shift the icon 6
  // units towards the corner.
  InitIconPosition(RectTransform::Of(handFootIcon->gameObject()));
  radius = outline->rect().width;
  // The corner that distances and angles start from: with a radius of 300, limb 0 gets (150, -150)
  // and limb 3 gets (-150, 150).
  zeroPos = {sx * radius / 2, -sy * radius / 2};
  HidePressedPoint();
}

void MAR_UILimbArc::InitIconPosition(RectTransform* rect) const {
  engine::Vec3 scale = outline->gameObject()->transform().LocalScale();
  rect->SetAnchoredPosition({kIconInset * scale.x, -kIconInset * scale.y});
}

void MAR_UILimbArc::SetRole(const MAR_UIRoleView& role, bool local) {
  gameObject()->SetActive(true);
  outline->gameObject()->SetActive(local);
  handFootIcon->gameObject()->SetActive(local);
  handFootIcon->SetColor(MAR_UIController::GetTeamColor(role.team));
  body->SetColor(local ? handFootIcon->color() : kOtherLimb);
  // The player icon is made once, for the first role that is not local; after that only its
  // visibility changes.
  if (playerIcon) {
    playerIcon->SetActive(!local);
    return;
  }
  if (local) return;
  MAR_UIController* ui = MAR_UIController::Instance();
  MAR_UIPlayerIcon* icon = ui ? ui->InstantiatePlayerIcon(gameObject()) : nullptr;
  if (!icon) return;
  playerIcon = icon;
  InitIconPosition(RectTransform::Of(icon->gameObject()));
  icon->gameObject()->SetAsFirstSibling();
  icon->SetActorNumber(role.limbActorNumbers[_limbId]);
  icon->SetNameActive(false);
  icon->SetActive(true);
  icon->gameObject()->transform().SetLocalScale({0.8f, 0.8f, 1});
}

engine::Vec2 MAR_UILimbArc::GetLocalPoint(engine::Vec2 screenPoint) const {
  engine::Vec2 local;
  engine::ui::RectTransformUtility::ScreenPointToLocalPointInRectangle(
      *RectTransform::Of(gameObject()), screenPoint, nullptr, local);
  return local;
}

// Brings the four quarters to one scale where 0 is level and 90 or -90 is vertical. Limb 0 turns
// 135 into -45 and limb 2 turns -135 into 45, while limbs 1 and 3 are only clamped.
int MAR_UILimbArc::FitAngle(uint8_t limbId, int a) {
  switch (limbId) {
    case 0:
      return std::clamp(a, 90, 180) - 180;
    case 1:
      return std::clamp(a, 0, 90);
    case 2:
      // 180 and -180 are the same direction; left as 180 it would clamp to -90 and come out as 90
      // instead of 0.
      if (a == 180) a = -180;
      return std::clamp(a, -180, -90) + 180;
    default:
      return std::clamp(a, -90, 0);
  }
}

bool MAR_UILimbArc::Press(engine::Vec2 localPoint) {
  if (!handFootIcon->gameObject()->ActiveSelf() || interval > 0) return false;
  const float half = radius / 2;
  engine::Vec2 p{std::clamp(localPoint.x, -half, half), std::clamp(localPoint.y, -half, half)};
  const float d = (p - zeroPos).Length();
  // With a radius of 300 and limb 0, a press at (-150, 150) is about 424 from the corner and is
  // refused, while (-150, -150) is exactly 300 away and counts. A refused press starts no
  // interval, so the next one is tried at once.
  if (d > radius || d < RadiusRatioMin * radius) {
    power = 0;
    return false;
  }
  // Distance is counted from the inner limit, so power starts at 0 there; from RadiusRatioMax
  // outwards it is full.
  const float t = d >= RadiusRatioMax * radius
                      ? 1.0f
                      : (d - RadiusRatioMin * radius) / (radius - RadiusRatioMin * radius);
  power = MAR_Util::ToHInt(t);
  ShowPressedPoint(p);
  const int angle = FitAngle(_limbId, MAR_Util::GetAngle(zeroPos, p));
  if (_pressed) _pressed(_limbId, angle, power);
  interval = PressInterval;
  engine::Tween::KillTweensOf(body.Get());
  body->SetColor(engine::Color::White());
  // Only a local limb gets here, and SetRole gave its body this same colour, so the flash ends
  // where it began.
  UITween::ColorTo(body.Get(), handFootIcon->color(), 0.2f).SetEase(Ease::InQuad);
  MAR_UIController::PlaySE("Se_Tap");
  return true;
}

void MAR_UILimbArc::OnPointerDown(engine::ui::PointerEventData& eventData) {
  Press(GetLocalPoint(eventData.position));
}

void MAR_UILimbArc::ShowPressedPoint(engine::Vec2 point) {
  engine::GameObject* one = pressedPoint1->gameObject();
  engine::GameObject* two = pressedPoint2->gameObject();
  // The previous marks may still be animating; left running, the old ring's completion could hide
  // the new ones early.
  engine::Tween::KillTweensOf(one);
  engine::Tween::KillTweensOf(two);
  engine::Tween::KillTweensOf(pressedPoint2.Get());
  one->transform().SetLocalScale({1, 1, 1});
  two->transform().SetLocalScale({0, 0, 1});
  RectTransform::Of(one)->SetAnchoredPosition(point);
  RectTransform::Of(two)->SetAnchoredPosition(point);
  pressedPoint2->SetColor(pressedPoint2->color().WithAlpha(0.6f));
  one->SetActive(true);
  two->SetActive(true);
  engine::Tween::Scale(one, 0.0f, 0.2f).SetEase(Ease::InQuad);
  UITween::Fade(pressedPoint2.Get(), 0, 0.5f).SetEase(Ease::OutQuad);
  engine::Ref<MAR_UILimbArc> self(this);
  // The ring's 0.5 seconds outlast the disc's 0.2, so its end can hide both.
  engine::Tween::Scale(two, 1.0f, 0.5f).SetEase(Ease::OutQuad).OnComplete([self] {
    if (self) self->HidePressedPoint();
  });
}

void MAR_UILimbArc::HidePressedPoint() {
  pressedPoint1->gameObject()->SetActive(false);
  pressedPoint2->gameObject()->SetActive(false);
}

void MAR_UILimbArc::Update() {
  if (playerIcon && playerIcon->gameObject()->ActiveInHierarchy()) {
    // Upright on screen while the arcs turn with the puppet.
    engine::Transform& t = playerIcon->gameObject()->transform();
    t.SetEulerAngles({0, 0, 0});
  }
  // This may end slightly below 0, so Press tests for more than 0 rather than for equality.
  if (interval > 0) interval -= static_cast<float>(engine::Time::deltaTime());
}

engine::GameObject* MAR_UILimbArc::Build(engine::GameObject* parent) {
  namespace kit = common::kit;
  // Init reads the radius from the outline, so this one size also sets the reach of a press.
  constexpr float r = 300;
  engine::GameObject* root = kit::Node(parent, TemplateName, {0, 0}, {r, r});
  auto* arc = root->AddComponent<MAR_UILimbArc>();
  // The ring's corner is the square's corner: the picture's own corner sits at its bottom left.
  engine::GameObject* bodyObject = kit::Node(root, "Body", {0, 0}, {r, r});
  arc->body = kit::Panel(bodyObject, engine::Color::White(), true);
  arc->body->SetSprite(MAR_ScreenArt::QuarterRing());
  engine::GameObject* outlineObject = kit::Node(root, "Outline", {0, 0}, {r, r});
  auto* ring = kit::Panel(outlineObject, engine::Color::White().WithAlpha(0.9f));
  ring->SetSprite(MAR_ScreenArt::QuarterRingOutline());
  outlineObject->transform().SetLocalPosition({0, 0, 0});
  arc->outline = RectTransform::Of(outlineObject);
  engine::GameObject* iconObject = kit::Node(root, "HandFootIcon", {0, 0}, {80, 80});
  arc->handFootIcon = kit::Panel(iconObject, engine::Color::White());
  // Both sprites are kept because the limb number that picks one arrives only with Init.
  arc->iconHand = MAR_ScreenArt::Hand();
  arc->iconFoot = MAR_ScreenArt::Foot();
  for (int i = 0; i < 2; ++i) {
    engine::GameObject* mark = kit::Node(root, i == 0 ? "PressedPoint1" : "PressedPoint2",
                                         {0, 0}, {i == 0 ? 50.0f : 140.0f, i == 0 ? 50.0f : 140.0f});
    auto* picture = kit::Panel(mark, engine::Color::White());
    picture->SetSprite(i == 0 ? MAR_ScreenArt::Disc() : MAR_ScreenArt::Ring(10));
    (i == 0 ? arc->pressedPoint1 : arc->pressedPoint2) = picture;
  }
  return root;
}

}  // namespace martial
