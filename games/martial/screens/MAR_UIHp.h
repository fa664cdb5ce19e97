#pragma once
#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/Object.h"

namespace engine::ui {
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui

namespace martial {

// The hit-point and earn bar over a puppet. It stages the puppet's hit points in the room
// ("php" + role) so that a client back from the background can restore them.
class MAR_UIHp : public engine::Behaviour {
 public:
  static constexpr const char* TemplateName = "MAR_UIHp";
  static constexpr float OffsetY = 3;

  // puppet: the object the bar follows (its position and vertical scale).
  void Init(engine::GameObject* puppet, int roleIndex, int hp, uint8_t team);
  void SetHp(float hp, float duration);
  void Damage(int damage);
  void UpdateEarn(int earn, float duration);
  float GetHp() const { return _hp; }
  int GetEarnNum() const { return _earn; }
  void UpdatePosition();

  static engine::GameObject* Build(engine::GameObject* parent);

  engine::Ref<engine::ui::RectTransform> fill;
  engine::Ref<engine::ui::Image> fillPattern;
  engine::Ref<engine::ui::Image> earnIcon;
  engine::Ref<engine::ui::Text> earnLabel;
  engine::Ref<engine::GameObject> _puppet;
  int _roleIndex = 0;
  float _maxHp = 0;
  float _hp = 0;
  int _earn = 0;
  float fillWidth = 0;

 protected:
  void LateUpdate() override { UpdatePosition(); }
};

}  // namespace martial
