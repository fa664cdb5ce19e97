/*
 * Holds the state of one animated line: its full length, its limb id, the icon at its end and the
 * pending automatic hide. Init has to come before Show, since it sets the length that Show grows
 * the line to.
 */
#pragma once
#include <cstdint>
#include <functional>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Tween.h"

namespace martial {

class MAR_UIPlayerIcon;

// A line from a figure's limb to the icon of the player who fires that limb.
class MAR_UILimbPlayerIndicator : public engine::Behaviour {
 public:
  static constexpr const char* TemplateName = "MAR_UILimbPlayerIndicator";
  static constexpr float LineWidth = 2;

  void Init(int actorNumber, float distance);
  uint8_t limbId() const { return _limbId; }
  void SetLimbId(uint8_t id) { _limbId = id; }
  void SetPosition(engine::Vec3 worldPosition);
  void SetRotation(float z);
  void Show(std::function<void()> action, float duration);
  void Hide(std::function<void()> action, float duration);
  void ShowAndHide(std::function<void()> action, float duration, float delay);

  static engine::GameObject* Build(engine::GameObject* parent);

  engine::Ref<engine::GameObject> iconBox;
  uint8_t _limbId = 0;
  float _distance = 0;
  engine::Ref<MAR_UIPlayerIcon> playerIcon;
  // The pending hide of ShowAndHide, kept so that a later Show or Hide can cancel it.
  engine::Tween twShowAndHide;

 private:
  void KillAll();
};

}  // namespace martial
