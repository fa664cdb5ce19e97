#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/Event.h"
#include "engine/Object.h"
#include "frame/scenes/SingletonMonoBehaviour.h"
#include "games/buzzer_quiz/data/BQGameData.h"
#include "ui/icons/PlayerIconScrollView.h"

namespace engine {
class GameObject;
}
class BQMyScoreInfoView;

namespace buzzer_quiz {

// The bar of player icons in ranking order, and the own-score panel; follows every merged
// record and animates the change of places after a judged answer.
class BQPlayerIconManager : public SingletonMonoBehaviour<BQPlayerIconManager> {
 public:
  static constexpr const char* ClearAtOneColor = "#F8D34F";
  static constexpr const char* IconViewTemplate = "PlayerIconScrollView";
  static constexpr float IconScale = 0.96f;
  // The bar's band at the top of the screen, in reference units.
  static constexpr float BarHeight = 280;

  using ChangeIconsParam = common::PlayerIconScrollView::ChangeIconsParam;

  engine::Ref<engine::GameObject> _uiRoot;

  void Init(const BQGameData& data);
  void UpdateUI(const BQGameData& data);
  void Show();
  void Hide();
  void Clear();
  void Answer(const BQGameData& before, const BQGameData& after);
  void PlayRankChangeAnimation(const std::vector<BQGamePlayerData>& before,
                               const std::vector<BQGamePlayerData>& after, bool isRankUp,
                               std::function<void()> onComplete);
  void UpdateScore(int32_t userID, int32_t score);
  void ChangeIconPosition(int32_t userID1, int32_t userID2);

  bool Initialized() const { return _initialized; }
  bool IsShown() const;
  common::PlayerIconScrollView* IconView() const { return _iconView.Get(); }
  // The icons in row order.
  std::vector<common::PlayerIconWithScore*> Icons() const;
  BQMyScoreInfoView* ScoreInfoView() const { return _scoreInfoView.Get(); }
  // The lists of the last rank-change animation that played.
  const ChangeIconsParam& LastRankChange() const { return _lastRankChange; }

 protected:
  void OnDestroy() override;

 private:
  void updateIcons(const BQGameData& data);
  void updateIconsStatus(const BQGameData& data);
  void updateMyScoreInfo(const BQGameData& data);
  void onChangeGameData(const BQGameData& data);
  void RemoveAllIcons();
  void createIconView();
  // A row narrower than the bar sits in its middle; a wider one starts at the leaders.
  void placeRow();

  engine::Ref<common::PlayerIconScrollView> _iconView;
  engine::Ref<BQMyScoreInfoView> _scoreInfoView;
  engine::Connection _gameDataConnection;
  bool _initialized = false;
  ChangeIconsParam _lastRankChange;
};

}  // namespace buzzer_quiz
