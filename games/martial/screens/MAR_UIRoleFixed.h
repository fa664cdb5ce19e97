#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "games/martial/flow/MAR_FlowScreens.h"
#include "games/martial/screens/MAR_UIBase.h"
#include "games/martial/screens/MAR_UIRoleView.h"

namespace engine::ui {
class Text;
}

namespace martial {

class MAR_Role;
class MAR_UIHeader;
class MAR_UILimbPlayerIndicator;
class MAR_UIPuppet;

// Tells each player which puppet it plays: the team's name, the puppet's figure rising from
// below in a random pose, and a line from each limb to the player who fires it.
class MAR_UIRoleFixed : public MAR_UIRoleFixedScreen {
 public:
  static constexpr const char* TemplateName = "MAR_UIRoleFixed";
  static constexpr float IndicatorDistance = 70;
  static constexpr float HoldSeconds = 2;
  static constexpr float PuppetScale = 3;
  static constexpr float IndicatorScale = 1.5f;

  void Reset(const MAR_UIRoleView& role, bool climbDown);
  void Reset(const MAR_Role& role);
  void Reset(MAR_Role* localRole) override {
    if (localRole) Reset(*localRole);
  }
  engine::Vec2 GetDefaultPuppetPos() const;
  void AddLimbPlayerIndicator(uint8_t limbId, float rotationZ);
  void Show(std::function<void()> action, float duration) override;
  void Hide(std::function<void()> action, float duration) override;

  static engine::GameObject* Build(engine::GameObject* parent);

  engine::Ref<MAR_UIHeader> uiHeader;
  engine::Ref<engine::GameObject> puppetRoot;
  engine::Ref<engine::GameObject> indicators;
  engine::Ref<engine::ui::Text> teamLabel;
  engine::Ref<MAR_UIPuppet> puppet;
  MAR_UIRoleView _role;
  bool _climbDown = false;
  std::vector<engine::Ref<MAR_UILimbPlayerIndicator>> indicatorList;
};

}  // namespace martial
