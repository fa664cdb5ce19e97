#pragma once
#include <functional>
#include <string>

#include "engine/Math.h"
#include "engine/Object.h"
#include "games/martial/flow/MAR_FlowScreens.h"
#include "games/martial/screens/MAR_UIBase.h"

namespace engine::ui {
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui

namespace martial {

class MAR_Role;
class MAR_UIHeader;
class MAR_UIPuppet;
class MAR_UIScoreButtons;

// The end of a climb-down round: the metres the puppet got down, a comment on the number, the
// puppet's figure with its players, and the master's Continue.
class MAR_UIScoreOne : public MAR_UIScoreOneScreen {
 public:
  static constexpr const char* TemplateName = "MAR_UIScoreOne";
  static constexpr const char* MeterSuffix = "<size=36>m</size>";
  static constexpr float PuppetScale = 3;

  // The comment's key for n metres by its digits: empty for none.
  static std::string DigitCommentKey(int n);
  // The comment's text: an entry for the exact number, else the digits' rule.
  static std::string CommentText(int n);

  void ResetLocalize() override;
  void Reset(const MAR_Role& role);
  void Reset(MAR_Role* localRole) override {
    if (localRole) Reset(*localRole);
  }
  engine::Vec2 GetDefaultPuppetPos() const;
  void Show(std::function<void()> action, float duration) override;
  void Hide(std::function<void()> action, float duration) override;

  static engine::GameObject* Build(engine::GameObject* parent);

  engine::Ref<engine::ui::RectTransform> messageBox;
  engine::Ref<engine::ui::Text> messageLabel;
  engine::Ref<MAR_UIHeader> uiHeader;
  engine::Ref<engine::ui::Text> scoreLabel;
  engine::Ref<engine::ui::RectTransform> main;
  engine::Ref<engine::ui::Image> pattern;
  engine::Ref<engine::ui::Text> memberLabel;
  engine::Ref<engine::GameObject> playerIcons;
  engine::Ref<MAR_UIScoreButtons> scoreButtons;
  engine::Ref<engine::GameObject> puppetRoot;
  engine::Ref<MAR_UIPuppet> puppet;
};

}  // namespace martial
