#pragma once
#include <array>
#include <functional>
#include <random>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Tween.h"
#include "games/martial/screens/MAR_UIRoleView.h"

namespace engine::ui {
class Image;
class RectTransform;
}  // namespace engine::ui

namespace martial {

// The flat figure of a puppet: a body with the player's picture in its head and four limbs, each
// a joint turning a stretchable segment with a hand or foot at its end, in the team's colour.
class MAR_UIPuppet : public engine::Behaviour {
 public:
  static constexpr const char* TemplateName = "MAR_UIPuppet";
  enum class Motion { Default = 0, Grad = 1, Bye = 2, Idle = 3, Dance = 4, Clap = 5 };
  static constexpr int StretchMin = 35;
  static constexpr int StretchArmMax = 85;
  static constexpr int StretchLegMax = 68;
  // The beat screens dance on.
  static constexpr float DanceDuration = 0.2142f;
  using Action = std::function<void()>;

  void Reset(const MAR_UIRoleView& role);
  void SetColor(engine::Color color);
  void DOAnchorPos(engine::Vec2 pos, Action action, float d);
  engine::Vec2 anchoredPosition() const { return _anchoredPosition; }
  void SetAnchoredPosition(engine::Vec2 pos) { DOAnchorPos(pos, nullptr, 0); }
  // Back to `home` over `d`, then idle and hidden: how a screen puts its figure away.
  void ReturnAndHide(engine::Vec2 home, float d);
  void Rotate(int limbId, float rotationZ, float d, Action action);
  void Stretch(int limbId, float stretchX, float d, Action action);
  void LoopRotate(int limbId, float rotationZ, float d, int loop, Action action);
  void LoopStretchArm(int limbId, float stretchX, float d, int loop, Action action);
  void ResetCommon(float d);
  engine::Vec2 GetArmLegPosition(int limbId) const;
  float GetRotationZ(int limbId) const;
  Motion motion() const { return _motion; }
  const MAR_UIRoleView& role() const { return _role; }

  void Idle(Action action, float d);
  void Wriggle(Action action, int loop, float d);
  void RandomPose(float stretchMaxRatio, Action action, float d);
  void Bye(int limbId, Action action, int loop, float d);
  void Grad(Action action, int loop, float d);
  void Clap(Action action, int loop, float d);
  void Dance(Action action, int loop, float d);

  float JointRotation(int limbId) const;
  float LimbLength(int limbId) const;
  void SetRandomSeed(uint32_t seed) { _random.seed(seed); }

  static engine::GameObject* Build(engine::GameObject* parent);

  engine::Ref<engine::ui::Image> icon;
  engine::Ref<engine::ui::RectTransform> iconMask;
  engine::Ref<engine::ui::Image> body;
  std::array<engine::Ref<engine::ui::RectTransform>, 4> rotatePartList;
  std::array<engine::Ref<engine::ui::RectTransform>, 4> stretchPartList;
  std::array<engine::Ref<engine::ui::Image>, 4> handFootList;
  engine::Sequence seq;

 private:
  float RandomRange(float from, float to);
  int RandomInt(int from, int toExclusive);
  void KillOwnTweens();
  engine::ui::RectTransform* rect() const;

  Motion _motion = Motion::Default;
  engine::Vec2 _anchoredPosition{0, 0};
  MAR_UIRoleView _role;
  std::minstd_rand _random{20260};
};

}  // namespace martial
