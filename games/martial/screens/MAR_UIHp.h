#pragma once
#include <cstdint>

#include "engine/Object.h"
#include "games/martial/world/MAR_HpBar.h"

namespace engine::ui {
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui

namespace martial {

// The hit-point and earn bar over a puppet. It stages the puppet's hit points in the room
// ("php" + role) so that a client back from the background can restore them.
class MAR_UIHp : public MAR_HpBar {
 public:
  static constexpr const char* TemplateName = "MAR_UIHp";
  static constexpr float OffsetY = 3;

  // The world's puppet, followed through the controller's binding of it.
  void Init(MAR_Puppet* puppet, int hp, uint8_t team) override;
  // puppet: the object the bar follows (its position and vertical scale).
  void InitWith(engine::GameObject* puppet, int roleIndex, int hp, uint8_t team);
  void SetHp(float hp, float duration) override;
  void Damage(int damage) override;
  void UpdateEarn(int earn, float duration) override;
  float GetHp() const override { return _hp; }
  int GetEarnNum() const override { return _earn; }
  void SetActive(bool on) override;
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
