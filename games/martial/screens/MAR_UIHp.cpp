/*
 * Shows a puppet's hit points as a fill whose width follows the remaining share, with a star and
 * number for the earn count. Init reduces the puppet to an object and a role index for InitWith,
 * which sets the maximum and the look, then uses SetHp and UpdateEarn for the starting values.
 * Later hit-point changes, Damage included, pass through SetHp, which clamps, writes to the room
 * and resizes the fill. UpdatePosition runs in each LateUpdate to keep the bar over the puppet.
 */
#include "games/martial/screens/MAR_UIHp.h"

#include <algorithm>
#include <string>

#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransformUtility.h"
#include "frame/scenes/MainCamera.h"
#include "engine/ui/UITween.h"
#include "games/martial/core/MAR_RoomProperties.h"
#include "games/martial/screens/MAR_ScreenArt.h"
#include "games/martial/screens/MAR_UIController.h"
#include "games/martial/world/MAR_Puppet.h"
#include "games/martial/world/MAR_Role.h"
#include "ui/kit/UiKit.h"

namespace martial {

void MAR_UIHp::Init(MAR_Puppet* puppet, int hp, uint8_t team) {
  engine::GameObject* object = puppet ? puppet->gameObject() : nullptr;
  // A missing puppet or role falls back to index 0; without an object UpdatePosition leaves the
  // bar where it is.
  const int roleIndex = puppet && puppet->role ? puppet->role->idx : 0;
  InitWith(object, roleIndex, hp, team);
}

void MAR_UIHp::SetActive(bool on) {
  // Moved first, so the bar does not appear at the place where it was hidden.
  if (on) UpdatePosition();
  gameObject()->SetActive(on);
}

void MAR_UIHp::InitWith(engine::GameObject* puppet, int roleIndex, int hp, uint8_t team) {
  _puppet = puppet;
  _roleIndex = roleIndex;
  _maxHp = _hp = static_cast<float>(hp);
  MAR_UIController* ui = MAR_UIController::Instance();
  if (fillPattern) {
    fillPattern->SetSprite(ui ? ui->GetTeamPatternSprite(team) : MAR_ScreenArt::TeamPattern(team));
    fillPattern->SetType(engine::ui::Image::Type::Tiled);
    fillPattern->SetPixelsPerUnitMultiplier(4);
  }
  if (auto* solid = fill->gameObject()->GetComponent<engine::ui::Image>())
    solid->SetColor(MAR_UIController::GetTeamColor(team));
  // SetHp scales from this width, so it is measured while the fill is at full size, before the
  // SetHp below.
  fillWidth = fill->rect().width;
  auto style = earnLabel->style();
  style.outlineColor = style.outlineColor.WithAlpha(0);
  earnLabel->SetStyle(style);
  SetHp(_maxHp, 0);
  UpdateEarn(0, 0);
}

void MAR_UIHp::SetHp(float hp, float duration) {
  _hp = std::clamp(hp, 0.0f, _maxHp);
  MAR_UIController* ui = MAR_UIController::Instance();
  if (MAR_RoomProperties* room = ui ? ui->roomProperties() : nullptr) {
    room->SetPuppetHp(_roleIndex, _hp);
    // A duration of 0, as InitWith uses, leaves the value staged without a save.
    if (duration > 0) room->Save();
  }
  // With a full width of 154 and 30 of 40 hit points left, the fill is 115.5 wide. A maximum of 0
  // gives an empty bar instead of a division by zero.
  const float width = _maxHp > 0 ? _hp / _maxHp * fillWidth : 0;
  engine::Tween::KillTweensOf(fill.Get());
  if (duration > 0)
    engine::ui::UITween::SizeDelta(fill.Get(), {width, fill->sizeDelta().y}, duration);
  else
    fill->SetSizeDelta({width, fill->sizeDelta().y});
}

// Counts from the stored value, not from the width still animating, so quick hits add up; 30
// damage at 20 hit points ends at 0.
void MAR_UIHp::Damage(int damage) { SetHp(_hp - static_cast<float>(damage), 0.2f); }

void MAR_UIHp::UpdateEarn(int earn, float duration) {
  _earn = earn;
  earnIcon->gameObject()->SetActive(earn > 0);
  earnLabel->SetText(std::to_string(earn));
  engine::GameObject* iconObject = earnIcon->gameObject();
  engine::Tween::KillTweensOf(iconObject);
  // A punch cut short can leave the icon at an odd scale, and the next one has to start from 1.
  iconObject->transform().SetLocalScale({1, 1, 1});
  if (duration > 0) engine::Tween::PunchScale(iconObject, {0.1f, 0.1f, 0.1f}, duration, 10, 1);
}

void MAR_UIHp::UpdatePosition() {
  if (!_puppet) return;
  const engine::Transform& t = _puppet->transform();
  engine::Vec3 at = t.Position();
  // The gap grows with the puppet: at a vertical scale of 2 the bar sits 6 units above its
  // position.
  at.y += OffsetY * t.LocalScale().y;
  // The puppet lives in the world, the bar on the HUD's canvas: through the camera to the
  // screen, then into the parent's rectangle.
  engine::render::Camera* camera = FindMainCamera(gameObject()->world());
  const engine::Vec2 screen = camera ? camera->WorldToScreenPoint(at) : engine::Vec2{at.x, at.y};
  auto* parent = engine::ui::RectTransform::Of(gameObject())->parentRect();
  engine::Vec2 local = screen;
  if (parent)
    engine::ui::RectTransformUtility::ScreenPointToLocalPointInRectangle(*parent, screen, nullptr,
                                                                         local);
  engine::ui::RectTransform::Of(gameObject())->SetAnchoredPosition(local);
}

engine::GameObject* MAR_UIHp::Build(engine::GameObject* parent) {
  namespace kit = common::kit;
  engine::GameObject* root = kit::Node(parent, TemplateName, {0, 0}, {160, 44});
  auto* bar = root->AddComponent<MAR_UIHp>();
  engine::GameObject* frame = kit::Node(root, "Frame", {0, 0}, {160, 26});
  kit::Panel(frame, {0.08f, 0.08f, 0.1f, 0.85f});
  // The fill grows from the left edge.
  engine::GameObject* fillObject =
      kit::Rect("Fill", frame, {0, 0.5f}, {0, 0.5f}, {3, 0}, {154, 20});
  // With the pivot on the left, SetHp's width changes move only the right edge.
  engine::ui::RectTransform::Of(fillObject)->SetPivot({0, 0.5f});
  kit::Panel(fillObject, MAR_ScreenArt::TeamColor(0));
  bar->fill = engine::ui::RectTransform::Of(fillObject);
  // As a child stretched over the fill, the pattern shrinks along with it.
  engine::GameObject* pattern = kit::Fill("Pattern", fillObject);
  bar->fillPattern = kit::Panel(pattern, engine::Color::White());
  engine::GameObject* star = kit::Node(root, "EarnIcon", {-100, 0}, {44, 44});
  bar->earnIcon = kit::Panel(star, {1, 0.85f, 0.2f, 1});
  bar->earnIcon->SetSprite(MAR_ScreenArt::Star());
  bar->earnLabel = kit::Label("EarnLabel", star, {0, -2}, {44, 44}, "0", 24, {0.2f, 0.12f, 0, 1});
  return root;
}

}  // namespace martial
