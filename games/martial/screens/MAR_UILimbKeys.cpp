/*
 * Turns key presses into presses on the HUD's limb arcs. While the component is enabled, a
 * key-down event is mapped to a limb, the pointer's offset from the own puppet on screen becomes a
 * point on that limb's arc, and the arc's Press decides whether it counts. Nothing is pressed for
 * another letter, or when the HUD, an active arc or the puppet's screen point is missing.
 */
#include "games/martial/screens/MAR_UILimbKeys.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/input/Keys.h"
#include "engine/render/Camera.h"
#include "frame/scenes/MainCamera.h"
#include "games/martial/screens/MAR_UIGame.h"
#include "games/martial/screens/MAR_UILimbArc.h"
#include "games/martial/world/MAR_GameController.h"
#include "games/martial/world/MAR_Puppet.h"

namespace martial {

namespace {
constexpr float kPi = 3.14159265358979f;
// The middle of each limb's quarter, in degrees: hands up and out, feet down and out.
constexpr float kQuarterMiddle[4] = {135, 45, -135, -45};
}  // namespace

std::optional<uint8_t> MAR_UILimbKeys::LimbOfKey(char letter) {
  switch (letter) {
    case 'q':
      return 0;
    case 'e':
      return 1;
    case 'z':
      return 2;
    case 'c':
      return 3;
    default:
      return std::nullopt;
  }
}

engine::Vec2 MAR_UILimbKeys::ArcPoint(uint8_t limbId, engine::Vec2 zeroPos, float radius,
                                      engine::Vec2 offset, float screenHeight) {
  const float middle = kQuarterMiddle[limbId & 3];
  // A pointer exactly on the puppet has no direction, so the middle of the quarter stands in for
  // it.
  float angle = offset.Length() > 0 ? std::atan2(offset.y, offset.x) * 180 / kPi : middle;
  // Wraps the difference into -180 to 180 so that the clamp picks the nearer edge of the quarter.
  // For limb 0 and a pointer at -170 degrees, -170 - 135 + 540 = 235 and 235 - 180 = 55, clamped
  // to 45, which gives 180.
  float delta = std::fmod(angle - middle + 540.0f, 360.0f) - 180.0f;
  angle = middle + std::clamp(delta, -45.0f, 45.0f);
  const float reach = std::max(1.0f, FullPowerReach * screenHeight);
  const float t = std::clamp(offset.Length() / reach, 0.0f, 1.0f);
  // From just inside the inner edge to the edge where the power is full.
  const float inner = MAR_UILimbArc::RadiusRatioMin, outer = MAR_UILimbArc::RadiusRatioMax;
  // t = 0 gives 0.301 of the radius and t = 1 gives 0.851, so the point lies just past either edge
  // and not on it.
  const float d = radius * (inner + 0.001f + t * (outer - inner));
  const float rad = angle * kPi / 180;
  return {zeroPos.x + d * std::cos(rad), zeroPos.y + d * std::sin(rad)};
}

std::optional<engine::Vec2> MAR_UILimbKeys::OwnPuppetScreenPoint() const {
  if (ownPuppetScreenPoint) return ownPuppetScreenPoint();
  MAR_GameController* game = MAR_GameController::Instance();
  if (!game || !game->myPuppet) return std::nullopt;
  engine::render::Camera* camera = FindMainCamera(gameObject()->world());
  if (!camera) return std::nullopt;
  return camera->WorldToScreenPoint(game->myPuppet->transform().Position());
}

bool MAR_UILimbKeys::PressToward(uint8_t limbId, engine::Vec2 pointer) {
  // Limb ids above 3 are refused here because the id indexes limbArcList.
  if (!hud || limbId > 3) return false;
  MAR_UILimbArc* arc = hud->limbArcList[limbId].Get();
  if (!arc || !arc->gameObject()->ActiveInHierarchy()) return false;
  const std::optional<engine::Vec2> puppet = OwnPuppetScreenPoint();
  if (!puppet) return false;
  const float height = static_cast<float>(engine::Screen::height());
  return arc->Press(ArcPoint(limbId, arc->zeroPos, arc->radius, pointer - *puppet, height));
}

void MAR_UILimbKeys::OnEnable() {
  engine::Ref<MAR_UILimbKeys> self(this);
  engine::input::Keys& keys = engine::input::Keys::Of(gameObject()->world());
  _keys = keys.OnKeyDown().Connect([self, &keys](char letter) {
    if (!self) return;
    if (std::optional<uint8_t> limb = LimbOfKey(letter)) self->PressToward(*limb, keys.Pointer());
  });
}

void MAR_UILimbKeys::OnDisable() { _keys = {}; }

}  // namespace martial
