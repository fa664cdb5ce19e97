#pragma once
#include <cstdint>
#include <functional>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/render/Sprite.h"
#include "engine/ui/EventInterfaces.h"
#include "games/martial/screens/MAR_UIRoleView.h"

namespace engine::ui {
class Image;
class RectTransform;
}  // namespace engine::ui

namespace martial {

class MAR_UIPlayerIcon;

// One quarter ring of the HUD with which the local player fires a limb: a press gives the
// direction from the ring's corner and a power from the distance to it.
class MAR_UILimbArc : public engine::Behaviour, public engine::ui::IPointerDownHandler {
 public:
  static constexpr const char* TemplateName = "MAR_UILimbArc";
  static constexpr float PressInterval = 0.2f;
  static constexpr float RadiusRatioMin = 0.3f;
  static constexpr float RadiusRatioMax = 0.85f;
  using PressedCallback = std::function<void(uint8_t limbId, int angle, int power)>;

  void Init(uint8_t limbId, PressedCallback pressed);
  void InitIconPosition(engine::ui::RectTransform* rect) const;
  // local: whether the local player fires this limb (every limb offline).
  void SetRole(const MAR_UIRoleView& role, bool local);
  engine::Vec2 GetLocalPoint(engine::Vec2 screenPoint) const;
  // A press at a point of the arc's own rectangle; false when it was ignored.
  bool Press(engine::Vec2 localPoint);
  void ShowPressedPoint(engine::Vec2 point);
  void HidePressedPoint();
  void OnPointerDown(engine::ui::PointerEventData& eventData) override;

  // The angle a limb sends for a raw direction from its corner.
  static int FitAngle(uint8_t limbId, int rawAngle);

  static engine::GameObject* Build(engine::GameObject* parent);

  engine::Ref<engine::ui::Image> body;
  engine::Ref<engine::ui::Image> handFootIcon;
  engine::Ref<engine::ui::RectTransform> outline;
  engine::render::SpritePtr iconHand;
  engine::render::SpritePtr iconFoot;
  engine::Ref<engine::ui::Image> pressedPoint1;
  engine::Ref<engine::ui::Image> pressedPoint2;
  uint8_t _limbId = 0;
  PressedCallback _pressed;
  engine::Vec2 zeroPos{0, 0};
  float radius = 0;
  engine::Ref<MAR_UIPlayerIcon> playerIcon;
  int power = 0;
  float interval = 0;

 protected:
  void Update() override;
};

}  // namespace martial
