#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/Tween.h"
#include "games/martial/screens/MAR_UIBase.h"
#include "games/martial/screens/MAR_UIRoleView.h"

namespace engine::ui {
class HorizontalLayoutGroup;
class Image;
class ParticleSystem;
class RectTransform;
class Text;
}  // namespace engine::ui

namespace martial {

class MAR_UIButton;

// The last screen of a versus match: the winners crowned under a shining title (or everyone
// clapping under a draw), the server's mission and reward texts, and the owner's Continue when
// the server allows another match.
class MAR_UIMatchResult : public MAR_UIBase {
 public:
  static constexpr const char* TemplateName = "MAR_UIMatchResult";
  static constexpr float LoserScale = 0.5f;

  void Init() override;
  void ResetLocalize();
  // From the game controller's roles.
  void Reset(uint8_t winTeam, bool showContinueButton, const std::string& missionStr,
             const std::string& presentStr);
  void Reset(const std::vector<MAR_UIRoleView>& roles, uint8_t winTeam, bool showContinueButton,
             const std::string& missionStr, const std::string& presentStr);
  void Show(std::function<void()> action, float duration) override;
  void Hide(std::function<void()> action, float duration) override;
  void OnContinue();
  // What the box shows for a mission and a reward text.
  static std::string BoxText(const std::string& missionStr, const std::string& presentStr);

  static engine::GameObject* Build(engine::GameObject* parent);

  engine::Ref<engine::ui::RectTransform> winners;
  engine::Ref<engine::ui::RectTransform> losers;
  engine::Ref<engine::ui::HorizontalLayoutGroup> losersLayout;
  engine::Ref<engine::ui::Image> crown;
  // The shines: a narrow window sweeping over a light copy of the crown and of the title, so
  // that only the shape it crosses lights up.
  engine::Ref<engine::ui::RectTransform> crownHighlight;
  engine::Ref<engine::ui::RectTransform> crownShine;
  engine::Ref<engine::ui::Text> resultLabel;
  engine::Ref<engine::ui::RectTransform> resultHighlight;
  engine::Ref<engine::ui::Text> resultShine;
  engine::Ref<engine::ui::RectTransform> mission;
  engine::Ref<engine::ui::Image> giftRibbonTR;
  engine::Ref<engine::ui::Image> giftRibbonBL;
  engine::Ref<engine::ui::Text> missionLabel;
  engine::Ref<MAR_UIButton> continueButton;
  uint8_t _winTeam = 0;
  bool _showContinueButton = false;
  engine::Ref<engine::ui::ParticleSystem> twinkleParticle;
  std::function<void()> OnContinueListener;

  int WinnerCount() const;

 private:
  void ScaleAll(float to, float d, std::function<void()> whenLosersScaled);
};

}  // namespace martial
