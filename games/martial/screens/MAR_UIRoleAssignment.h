#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/Object.h"
#include "games/martial/flow/MAR_FlowScreens.h"
#include "games/martial/screens/MAR_UIBase.h"

namespace engine::ui {
class GridLayoutGroup;
class RectTransform;
class Text;
}  // namespace engine::ui

namespace martial {

struct MAR_ModeData;
class MAR_UIButton;
class MAR_UIHeader;
class MAR_UIPlayerIcon;
class MAR_UITeam;

// The friend match's member assignment: one box per puppet with the icons of its players. The
// master swaps two players by tapping them, shuffles everybody or confirms; the others watch.
class MAR_UIRoleAssignment : public MAR_UIRoleAssignmentScreen {
 public:
  static constexpr const char* TemplateName = "MAR_UIRoleAssignment";
  static constexpr uint8_t EventCodeRoleReset = 11;
  static constexpr uint8_t EventCodeRoleSubstitution = 12;

  void Init() override;
  void ResetLocalize() override;
  void Reset(const MAR_ModeData& modeData);
  void Reset(const MAR_ModeData* mode) override {
    if (mode) Reset(*mode);
  }
  void ResetPlayerIcons(const std::vector<int>& actorNumbers, bool refresh);
  // Without an order the icons go back to the room's.
  void ResetPlayerIcons(const std::vector<int>* actorNumbers, bool refresh) override;
  void Show(std::function<void()> action, float duration) override;
  void Hide(std::function<void()> action, float duration) override;
  void ShowMoveConfirm(float duration);
  void HideMoveConfirm(float duration);
  void OnShuffle();
  void OnOk();
  void OnPlayerIconClick(MAR_UIPlayerIcon* icon);
  void Substitution(int actorNumberA, int actorNumberB) override;

  // The boxes' sizes for `players` at `maxOnPuppet` a puppet (0 or less counts as 1).
  static std::vector<int> BoxSizes(int players, int maxOnPuppet);
  // The icons' actors in icon order.
  std::vector<int> IconActorNumbers() const;

  static engine::GameObject* Build(engine::GameObject* parent);

  engine::Ref<MAR_UIHeader> uiHeader;
  engine::Ref<engine::ui::Text> hintLabel;
  engine::Ref<engine::ui::GridLayoutGroup> teams;
  engine::Ref<engine::ui::Text> infoLabel;
  engine::Ref<MAR_UIButton> shuffleButton;
  engine::Ref<MAR_UIButton> okButton;
  engine::Ref<engine::ui::RectTransform> moveConfirm;
  engine::Ref<engine::ui::Text> moveConfirmLabel;

  std::optional<std::vector<engine::Ref<MAR_UITeam>>> teamList;
  std::vector<engine::Ref<MAR_UIPlayerIcon>> playerIconList;
  engine::Ref<MAR_UIPlayerIcon> selectedPlayerIcon;
};

}  // namespace martial
