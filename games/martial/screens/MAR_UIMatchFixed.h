#pragma once
#include <functional>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Tween.h"
#include "games/martial/screens/MAR_UIBase.h"
#include "games/martial/screens/MAR_UIRoleView.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace martial {

class MAR_UIMatchPattern;
class MAR_UIPuppet;
class MAR_UIRule;

// The versus introduction: each team's puppets fly in over its drifting pattern, the versus
// mark spins in and lands with a burst, and the points that win the match are shown.
class MAR_UIMatchFixed : public MAR_UIBase {
 public:
  static constexpr const char* TemplateName = "MAR_UIMatchFixed";
  static constexpr int PuppetMargin = 80;
  static constexpr int Puppet21Margin = 60;
  static constexpr int Puppet22Margin = 100;
  static constexpr int TeamListCount = 5;

  void Init() override;
  // From the game controller's roles.
  void Reset();
  void Reset(const std::vector<MAR_UIRoleView>& roles);
  void Show(std::function<void()> action, float duration) override;
  void Hide(std::function<void()> action, float duration) override;
  // Where the first two puppets of a team of `teamSize` at place idx of teamCnt teams stand.
  static std::vector<engine::Vec2> PuppetPositions(int teamSize, int idx, int teamCnt);

  static engine::GameObject* Build(engine::GameObject* parent);

  engine::Ref<engine::GameObject> patterns;
  engine::Ref<engine::GameObject> puppets;
  engine::Ref<engine::ui::Image> burst;
  engine::Ref<engine::ui::Text> vLabel;
  engine::Ref<engine::ui::Text> sLabel;
  engine::Ref<MAR_UIRule> uiRule;
  std::vector<engine::Ref<MAR_UIMatchPattern>> matchPatternList;
  std::vector<std::vector<engine::Ref<MAR_UIPuppet>>> teamPuppetList;
  engine::Vec2 vLabelAnchoredPos{0, 0};
  engine::Vec2 sLabelAnchoredPos{0, 0};
  // The mode of the match and the points that win it; the flow sets them.
  uint8_t mode = 0;
  int versusPointsNeededToWin = 3;
  // The puppets' home positions by team, as the layout placed them.
  std::vector<std::vector<engine::Vec2>> homePositions;

 private:
  void EnterPuppets(float duration);
  void Clear();
  engine::Sequence _seq;
};

}  // namespace martial
