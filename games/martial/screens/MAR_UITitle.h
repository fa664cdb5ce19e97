#pragma once
#include <functional>
#include <string>

#include "engine/Object.h"
#include "games/martial/screens/MAR_UIBase.h"

namespace engine::ui {
class RectTransform;
class Text;
}  // namespace engine::ui

namespace martial {

class MAR_UIButton;
class MAR_UILogo;

// The first screen of a friend match and the waiting screen before every round: the logo, the
// room's player count, one line of information and, for the master, the Enter button.
class MAR_UITitle : public MAR_UIBase {
 public:
  static constexpr const char* TemplateName = "MAR_UITitle";

  void Init() override;
  void Show(std::function<void()> action, float duration) override;
  void Hide(std::function<void()> action, float duration) override;
  void ShowAndHide(std::function<void()> action);
  void SetInfoLabel(const std::string& str);
  void ShowInfoLabel(std::function<void()> action, float duration, float delay);
  void HideInfoLabel(std::function<void()> action, float duration);
  void ShowPlayerCount(std::function<void()> action, float duration);
  void HidePlayerCount(std::function<void()> action, float duration);
  void SetEnterButtonActive(bool on, float duration);
  void ResetPlayerCountLabel();
  void UpdatePlayerCount();
  void OnOk();

  static engine::GameObject* Build(engine::GameObject* parent);

  engine::Ref<MAR_UILogo> uiLogo;
  engine::Ref<engine::ui::Text> infoLabel;
  engine::Ref<engine::ui::RectTransform> playerCount;
  engine::Ref<engine::ui::Text> playerCountLabel;
  engine::Ref<MAR_UIButton> okButton;
  int playerCnt = 0;
};

}  // namespace martial
