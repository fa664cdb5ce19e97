#pragma once
#include <functional>
#include <optional>
#include <vector>

#include "engine/Object.h"
#include "games/martial/flow/MAR_FlowScreens.h"
#include "games/martial/screens/MAR_UIBase.h"
#include "games/martial/screens/MAR_UIPuppet.h"

namespace engine::ui {
class RectTransform;
}

namespace martial {

class MAR_UIScoreButtons;
class MAR_UITeamScore;

// The running totals after each round: a row per team, the round's points flying into the
// totals, the rows re-sorting, and the figures celebrating, waving or standing by the standings.
class MAR_UIScoreBoard : public MAR_UIScoreBoardScreen {
 public:
  static constexpr const char* TemplateName = "MAR_UIScoreBoard";
  using Motion = MAR_UIPuppet::Motion;

  // One figure a row, rows sorted by total: Grad, Bye or Idle for each.
  static std::vector<Motion> RowMotions(const std::vector<int>& sortedTotals);
  // The new totals from the totals before the round and each team's round score.
  static int AddedTotal(int total, int add) { return std::max(0, total + add); }

  void ResetLocalize() override;
  void Reset() override;
  void Show(std::function<void()> action, float duration) override;
  void Hide(std::function<void()> action, float duration) override;
  void AddScores(std::function<void()> action, float duration);
  void SortScores(std::function<void()> action, float duration);
  void ResetScorePositions(std::function<void()> action, float duration);
  void ShowPuppets(std::function<void()> action, float duration);
  void ResetPuppetMotion(size_t teamScoreIdx, size_t puppetIdx, Motion status);

  static engine::GameObject* Build(engine::GameObject* parent);

  engine::Ref<engine::ui::RectTransform> puppets;
  engine::Ref<engine::ui::RectTransform> teamScores;
  engine::Ref<MAR_UIScoreButtons> scoreButtons;
  std::vector<engine::Ref<MAR_UIPuppet>> puppetList;
  std::vector<engine::Ref<MAR_UITeamScore>> teamScoreList;
  bool _built = false;
};

}  // namespace martial
