/*
 * Animates a figure with four limbs, where 0 and 1 are the arms, 2 and 3 the legs, and even
 * numbers are on the left. A limb is a joint that turns, a segment whose width is the limb's
 * length, and a hand or foot fixed to the segment's far end. The motions are built from Rotate,
 * Stretch and their looping forms, which first kill the tween on the part they take over, so one
 * motion can replace another midway. The figure's home position is kept in _anchoredPosition, and
 * most motions return there through ResetCommon before they start.
 */
#include "games/martial/screens/MAR_UIPuppet.h"

#include <utility>

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITween.h"
#include "games/martial/core/MAR_Util.h"
#include "games/martial/screens/MAR_ScreenArt.h"
#include "games/martial/screens/MAR_UIBase.h"
#include "games/martial/screens/MAR_UIController.h"
#include "games/martial/screens/MAR_UIPlayerIcon.h"
#include "ui/icons/IconShapes.h"
#include "ui/kit/UiKit.h"

namespace martial {

namespace {
using engine::Ease;
using engine::Tween;
using engine::ui::UITween;

// Loops of a swing there and back: two legs a loop, for ever for -1.
int Legs(int loop) { return loop < 0 ? -1 : 2 * loop; }

Tween RotateZ(engine::GameObject* go, float z, float d) {
  return Tween::LocalRotate(go, {0, 0, z}, d);
}
}  // namespace

engine::ui::RectTransform* MAR_UIPuppet::rect() const {
  return engine::ui::RectTransform::Of(gameObject());
}

float MAR_UIPuppet::RandomRange(float from, float to) {
  return std::uniform_real_distribution<float>(from, to)(_random);
}

// The standard distribution includes both ends, hence the - 1: RandomInt(-60, 0) gives -60 to -1.
// The upper bound must be greater than the lower one.
int MAR_UIPuppet::RandomInt(int from, int toExclusive) {
  return std::uniform_int_distribution<int>(from, toExclusive - 1)(_random);
}

// Changes the picture and the colour but not the pose, the place or any running motion. The
// picture is that of the actor on limb 0, and it stays as it was if no sprite is found.
void MAR_UIPuppet::Reset(const MAR_UIRoleView& role) {
  _role = role;
  MAR_Util* util = MAR_Util::Instance();
  engine::render::SpritePtr sprite = util ? util->GetPlayerIcon(role.limbActorNumbers[0]) : nullptr;
  MAR_UIPlayerIcon::ShowCovering(icon.Get(), iconMask.Get(), sprite);
  SetColor(MAR_UIController::GetTeamColor(role.team));
}

void MAR_UIPuppet::SetColor(engine::Color color) {
  if (body) body->SetColor(color);
  for (auto& hand : handFootList)
    if (hand) hand->SetColor(color);
}

// Turns and scales run on the game object and moves on its RectTransform, so both are cleared.
// This also stops tweens that other code has put on the figure, but not those on its limbs.
void MAR_UIPuppet::KillOwnTweens() {
  Tween::KillTweensOf(gameObject());
  Tween::KillTweensOf(rect());
}

void MAR_UIPuppet::DOAnchorPos(engine::Vec2 pos, Action action, float d) {
  // The new home counts at once, even while the move is still running, so a motion that cuts the
  // move short puts the figure at its destination.
  _anchoredPosition = pos;
  KillOwnTweens();
  if (d > 0) {
    UITween::AnchorPos(rect(), pos, d).SetEase(Ease::OutQuad).OnComplete(
        [action = std::move(action)] { Run(action); });
    return;
  }
  rect()->SetAnchoredPosition(pos);
  Run(action);
}

// With d at zero or below, the angle is set directly and the action runs before the call returns.
// Stretch and DOAnchorPos treat d the same way.
void MAR_UIPuppet::Rotate(int limbId, float rotationZ, float d, Action action) {
  engine::GameObject* joint = rotatePartList[limbId]->gameObject();
  Tween::KillTweensOf(joint);
  if (d > 0) {
    RotateZ(joint, rotationZ, d).SetEase(Ease::OutBack).OnComplete(
        [action = std::move(action)] { Run(action); });
    return;
  }
  joint->transform().SetLocalEulerAngles({0, 0, rotationZ});
  Run(action);
}

// Changes the segment's width and keeps its thickness. The pivot set in Build lies at the joint,
// so the limb grows outwards.
void MAR_UIPuppet::Stretch(int limbId, float stretchX, float d, Action action) {
  engine::ui::RectTransform* segment = stretchPartList[limbId].Get();
  Tween::KillTweensOf(segment);
  if (d > 0) {
    UITween::SizeDelta(segment, {stretchX, segment->sizeDelta().y}, d)
        .SetEase(Ease::OutQuad)
        .OnComplete([action = std::move(action)] { Run(action); });
    return;
  }
  segment->SetSizeDelta({stretchX, segment->sizeDelta().y});
  Run(action);
}

// Swings between the joint's current angle and rotationZ, so the starting angle has to be set
// first. A loop of 2 makes four legs and ends where it began, while -1 swings on without reaching
// its action.
void MAR_UIPuppet::LoopRotate(int limbId, float rotationZ, float d, int loop, Action action) {
  engine::GameObject* joint = rotatePartList[limbId]->gameObject();
  Tween::KillTweensOf(joint);
  RotateZ(joint, rotationZ, d)
      .SetEase(Ease::InOutQuad)
      .SetLoops(Legs(loop), engine::LoopType::Yoyo)
      .OnComplete([action = std::move(action)] { Run(action); });
}

void MAR_UIPuppet::LoopStretchArm(int limbId, float stretchX, float d, int loop, Action action) {
  engine::ui::RectTransform* segment = stretchPartList[limbId].Get();
  Tween::KillTweensOf(segment);
  UITween::SizeDelta(segment, {stretchX, segment->sizeDelta().y}, d)
      .SetEase(Ease::InOutQuad)
      .SetLoops(Legs(loop), engine::LoopType::Yoyo)
      .OnComplete([action = std::move(action)] { Run(action); });
}

// Brings the figure upright to its home with its legs at rest. The arms are left alone, and the
// motions that call this set both arms themselves.
void MAR_UIPuppet::ResetCommon(float d) {
  // The dance sequence also moves and tilts the whole figure, so it has to stop before those
  // values are reset.
  seq.Kill();
  KillOwnTweens();
  gameObject()->transform().SetLocalEulerAngles({0, 0, 0});
  rect()->SetAnchoredPosition(_anchoredPosition);
  Rotate(2, 90, d, nullptr);
  Rotate(3, -90, d, nullptr);
  Stretch(2, StretchMin, d, nullptr);
  Stretch(3, StretchMin, d, nullptr);
}

// Gives the point halfway between joint and hand, so (0, 0) and (10, 4) give (5, 2).
engine::Vec2 MAR_UIPuppet::GetArmLegPosition(int limbId) const {
  engine::Vec3 joint = rotatePartList[limbId]->transform().Position();
  engine::Vec3 hand = handFootList[limbId]->gameObject()->transform().Position();
  return {(joint.x + hand.x) / 2, (joint.y + hand.y) / 2};
}

float MAR_UIPuppet::GetRotationZ(int limbId) const {
  return stretchPartList[limbId]->transform().Rotation().z;
}

// Measured relative to the figure, so a tilt of the whole body isn't included.
float MAR_UIPuppet::JointRotation(int limbId) const {
  return rotatePartList[limbId]->transform().LocalEulerAngles().z;
}

float MAR_UIPuppet::LimbLength(int limbId) const { return stretchPartList[limbId]->sizeDelta().x; }

void MAR_UIPuppet::ReturnAndHide(engine::Vec2 home, float d) {
  engine::Ref<MAR_UIPuppet> self(this);
  DOAnchorPos(
      home,
      [self] {
        if (!self) return;
        // Stops any looping limbs before the object is switched off, so the figure is in its rest
        // pose when it next appears.
        self->Idle(nullptr, 0);
        self->gameObject()->SetActive(false);
      },
      d);
}

void MAR_UIPuppet::Idle(Action action, float d) {
  _motion = Motion::Idle;
  ResetCommon(0);
  // One limb carries the action so that it runs once; all four tweens here share the same
  // duration. Legs, tilt and position snap at once whatever d is.
  Rotate(0, 70, d, std::move(action));
  Rotate(1, -70, d, nullptr);
  Stretch(0, StretchArmMax, d, nullptr);
  Stretch(1, StretchArmMax, d, nullptr);
}

// Leaves out ResetCommon on purpose of its use during a move: position, tilt and scale are
// untouched, so the caller can move and grow the figure meanwhile.
void MAR_UIPuppet::Wriggle(Action action, int loop, float d) {
  _motion = Motion::Default;
  const std::array<float, 4> lengths{StretchArmMax, StretchArmMax, StretchLegMax, StretchLegMax};
  const std::array<float, 4> from{-60, 60, 30, -30}, to{-30, 30, 60, -60};
  // Sets the starting pose without a tween, because the swings below begin from the current
  // angles. Arm 0 then goes between -60 and -30 while arm 1 mirrors it between 60 and 30.
  for (int limb = 0; limb < 4; ++limb) {
    Stretch(limb, lengths[limb], 0, nullptr);
    Rotate(limb, from[limb], 0, nullptr);
  }
  LoopRotate(0, to[0], d, loop, std::move(action));
  for (int limb = 1; limb < 4; ++limb) LoopRotate(limb, to[limb], d, loop, nullptr);
}

void MAR_UIPuppet::RandomPose(float stretchMaxRatio, Action action, float d) {
  _motion = Motion::Default;
  Rotate(0, static_cast<float>(RandomInt(-60, 0)), d, std::move(action));
  Rotate(1, static_cast<float>(RandomInt(0, 60)), d, nullptr);
  Rotate(2, static_cast<float>(RandomInt(30, 90)), d, nullptr);
  Rotate(3, static_cast<float>(RandomInt(-90, -30)), d, nullptr);
  for (int limb = 0; limb < 4; ++limb) {
    // A small ratio could push the upper limit below StretchMin, and the random range needs its
    // bounds in order.
    float max = (limb < 2 ? StretchArmMax : StretchLegMax) * stretchMaxRatio;
    Stretch(limb, RandomRange(StretchMin, std::max<float>(StretchMin, max)), d, nullptr);
  }
}

void MAR_UIPuppet::Bye(int limbId, Action action, int loop, float d) {
  _motion = Motion::Bye;
  ResetCommon(0);
  // A random start of up to 0.2 s keeps several figures from moving in perfect step.
  const float t = RandomRange(0, 0.2f);
  gameObject()->transform().SetLocalEulerAngles({0, 0, 5});
  RotateZ(gameObject(), -5, 0.3f)
      .SetEase(Ease::InOutQuad)
      .SetDelay(t)
      .SetLoops(-1, engine::LoopType::Yoyo);
  // The arms reach in opposite directions, so the same signed angle raises the waving arm and
  // lowers the other. Any limbId but 1 waves arm 0.
  const float dir = limbId == 1 ? 1.0f : -1.0f;
  const int waving = limbId == 1 ? 1 : 0, other = limbId == 1 ? 0 : 1;
  Stretch(other, 50, d, nullptr);
  Rotate(other, dir * 60, d, nullptr);
  Stretch(waving, 50, 0, nullptr);
  engine::Ref<MAR_UIPuppet> self(this);
  // The swing starts once the arm is up, then goes between 60 and 30 degrees with the sign of dir.
  Rotate(waving, dir * 60, t, [self, waving, dir, d, loop, action = std::move(action)] {
    if (self) self->LoopRotate(waving, dir * 30, d, loop, action);
  });
}

void MAR_UIPuppet::Grad(Action action, int loop, float d) {
  _motion = Motion::Grad;
  ResetCommon(0);
  const float t = RandomRange(0, 0.2f);
  gameObject()->transform().SetLocalEulerAngles({0, 0, 10});
  // Hops 10 units from home back to home every 0.3 s. It runs on the RectTransform, so the sway on
  // the game object below can run beside it at its own pace.
  UITween::JumpAnchorPos(rect(), _anchoredPosition, 10, 1, 0.3f)
      .SetDelay(t)
      .SetLoops(-1, engine::LoopType::Restart);
  RotateZ(gameObject(), -10, 0.5f)
      .SetEase(Ease::InOutQuad)
      .SetDelay(t)
      .SetLoops(-1, engine::LoopType::Yoyo);
  engine::Ref<MAR_UIPuppet> self(this);
  Rotate(0, -60, t, nullptr);
  // Arm 0 starts short and reaches out while arm 1 starts long and draws in, so the raised arms
  // pump in turn.
  Stretch(0, StretchMin, t, [self, d, loop, action = std::move(action)] {
    if (self) self->LoopStretchArm(0, StretchArmMax, d, loop, action);
  });
  Rotate(1, 60, t, nullptr);
  Stretch(1, StretchArmMax, t, [self, d, loop] {
    if (self) self->LoopStretchArm(1, StretchMin, d, loop, nullptr);
  });
}

void MAR_UIPuppet::Clap(Action action, int loop, float d) {
  _motion = Motion::Clap;
  ResetCommon(0);
  const float t = RandomRange(0, 0.2f);
  Stretch(0, 50, 0, nullptr);
  Stretch(1, 50, 0, nullptr);
  engine::Ref<MAR_UIPuppet> self(this);
  // At 95 degrees an arm leans 5 degrees inwards past upright, and at 75 it leans 15 outwards.
  // Both arms share t, so they swing together.
  Rotate(0, -95, t, [self, d, loop, action = std::move(action)] {
    if (self) self->LoopRotate(0, -75, d, loop, action);
  });
  Rotate(1, 95, t, [self, d, loop] {
    if (self) self->LoopRotate(1, 75, d, loop, nullptr);
  });
}

// Builds a round of two mirrored halves, each lasting 4 * d. Unlike in the other motions, the
// action runs at the end of each half, so twice a round, and loop counts whole rounds.
void MAR_UIPuppet::Dance(Action action, int loop, float d) {
  _motion = Motion::Dance;
  ResetCommon(0);
  engine::Ref<MAR_UIPuppet> self(this);
  // Sets the limbs for one half; passing false mirrors the pose left to right.
  auto pose = [self, d](bool a) {
    if (!self) return;
    self->Stretch(2, a ? 68.0f : 60.0f, 2 * d, nullptr);
    self->Rotate(2, a ? 20.0f : 90.0f, 2 * d, nullptr);
    self->Stretch(3, a ? 60.0f : 68.0f, 2 * d, nullptr);
    self->Rotate(3, a ? -90.0f : -20.0f, 2 * d, nullptr);
    const float arm0Length = a ? 35.0f : 85.0f, arm0 = a ? 20.0f : -80.0f;
    const float arm0Swing = a ? 40.0f : -60.0f;
    const float arm1Length = a ? 85.0f : 35.0f, arm1 = a ? 80.0f : -20.0f;
    const float arm1Swing = a ? 60.0f : -40.0f;
    self->Stretch(0, arm0Length, d, nullptr);
    // Reaching the pose takes d and the two swings 4 * d, which is longer than the half. The next
    // pose cuts the swing off through Rotate.
    self->Rotate(0, arm0, d, [self, arm0Swing, d] {
      if (self) self->LoopRotate(0, arm0Swing, d, 2, nullptr);
    });
    self->Stretch(1, arm1Length, d, nullptr);
    self->Rotate(1, arm1, d, [self, arm1Swing, d] {
      if (self) self->LoopRotate(1, arm1Swing, d, 2, nullptr);
    });
  };
  const float home = _anchoredPosition.y;
  // Scales the hop with the figure, so a scale of 0.8 gives 24 units. Home and scale are read once
  // here, and later changes need a new Dance.
  const float up = home + 30 * gameObject()->transform().LocalScale().y;
  seq = engine::Sequence::Create();
  seq.SetTarget(engine::Ref<engine::Object>(gameObject()));
  for (int half = 0; half < 2; ++half) {
    // For d = 0.2142 the halves start at 0 and 0.8568 s.
    const float at = 4 * d * static_cast<float>(half);
    seq.InsertCallback(at, [pose, half] { pose(half == 0); });
    // The four legs go up, home, up, home, which makes two hops in a half and ends it at home.
    for (int leg = 0; leg < 4; ++leg)
      seq.Insert(at + d * static_cast<float>(leg),
                 UITween::AnchorPosY(rect(), leg % 2 == 0 ? up : home, d));
    seq.Insert(at, RotateZ(gameObject(), half == 0 ? -10.0f : 10.0f, d).SetEase(Ease::OutQuad));
    seq.InsertCallback(at + 4 * d, [action] { Run(action); });
  }
  seq.SetLoops(loop < 0 ? -1 : loop, engine::LoopType::Restart);
}

// Builds the limbs and the body in their rest pose and returns the root object. A caller still has
// to use Reset to give the figure its picture and team colour.
engine::GameObject* MAR_UIPuppet::Build(engine::GameObject* parent) {
  namespace kit = common::kit;
  engine::GameObject* root = kit::Node(parent, TemplateName, {0, 0}, {120, 120});
  auto* puppet = root->AddComponent<MAR_UIPuppet>();
  // Joints: arms at the body's sides, legs under it; limbs 0 and 2 reach along -x.
  const std::array<engine::Vec2, 4> joints{engine::Vec2{-42, 8}, engine::Vec2{42, 8},
                                           engine::Vec2{-24, -44}, engine::Vec2{24, -44}};
  const engine::Color limbInk{0.16f, 0.16f, 0.2f, 1};
  for (int limb = 0; limb < 4; ++limb) {
    const bool left = limb == 0 || limb == 2;
    engine::GameObject* joint = kit::Node(root, "Joint" + std::to_string(limb), joints[limb], {0, 0});
    puppet->rotatePartList[limb] = engine::ui::RectTransform::Of(joint);
    engine::GameObject* segment = kit::Node(joint, "Segment", {0, 0}, {StretchMin, 14});
    auto* segmentRect = engine::ui::RectTransform::Of(segment);
    // Puts the pivot at the joint's end, right for left limbs and left for right ones. A centred
    // pivot would make Stretch push the limb through the body.
    segmentRect->SetPivot({left ? 1.0f : 0.0f, 0.5f});
    kit::Panel(segment, limbInk)->SetSprite(common::IconShapes::RoundedSquare(32, 7, engine::Color::White()));
    // Slicing keeps the rounded ends in shape when the segment is stretched.
    segment->GetComponent<engine::ui::Image>()->SetType(engine::ui::Image::Type::Sliced);
    puppet->stretchPartList[limb] = segmentRect;
    engine::GameObject* end = kit::Node(segment, "HandFoot", {0, 0}, {34, 34});
    auto* endRect = engine::ui::RectTransform::Of(end);
    // Anchors the hand or foot to the segment's far end, so it follows when the length changes.
    endRect->SetAnchors({left ? 0.0f : 1.0f, 0.5f}, {left ? 0.0f : 1.0f, 0.5f});
    auto* picture = kit::Panel(end, engine::Color::White());
    picture->SetSprite(limb < 2 ? MAR_ScreenArt::Hand() : MAR_ScreenArt::Foot());
    end->transform().SetLocalEulerAngles({0, 0, left ? 90.0f : -90.0f});
    puppet->handFootList[limb] = picture;
  }
  engine::GameObject* bodyObject = kit::Node(root, "Body", {0, 0}, {120, 120});
  puppet->body = kit::Panel(bodyObject, engine::Color::White());
  puppet->body->SetSprite(MAR_ScreenArt::Disc());
  engine::GameObject* mask = kit::Node(bodyObject, "IconMask", {0, 6}, {84, 84});
  kit::Panel(mask, engine::Color::White())->SetSprite(MAR_ScreenArt::Disc());
  mask->AddComponent<engine::ui::Mask>()->showMaskGraphic = false;
  puppet->iconMask = engine::ui::RectTransform::Of(mask);
  engine::GameObject* picture = kit::Node(mask, "Icon", {0, 0}, {84, 84});
  puppet->icon = kit::Panel(picture, engine::Color::White());
  puppet->icon->SetSprite(MAR_ScreenArt::RoundSilhouette());
  for (int limb = 0; limb < 4; ++limb) {
    // The same angles and lengths that Idle ends in, so a new figure looks at rest before any
    // motion is started.
    const std::array<float, 4> rest{70, -70, 90, -90};
    puppet->rotatePartList[limb]->transform().SetLocalEulerAngles({0, 0, rest[limb]});
    puppet->stretchPartList[limb]->SetSizeDelta(
        {limb < 2 ? static_cast<float>(StretchArmMax) : static_cast<float>(StretchMin), 14});
  }
  puppet->SetColor(MAR_ScreenArt::TeamColor(0));
  return root;
}

}  // namespace martial
