#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/Event.h"
#include "engine/Object.h"
#include "frame/SingletonMonoBehaviour.h"
#include "games/buzzer_quiz/data/BQGameData.h"

namespace engine {
class GameObject;
}
class BQMyScoreInfoView;

namespace buzzer_quiz {

class BQPlayerBadge;

// The bar of player icons in ranking order, and the own-score panel; follows every merged
// record and animates the change of places after a judged answer.
class BQPlayerIconManager : public SingletonMonoBehaviour<BQPlayerIconManager> {
 public:
  static constexpr const char* ClearAtOneColor = "#F8D34F";
  static constexpr float IconSize = 132;
  static constexpr float IconSpacing = 150;
  static constexpr float RankChangeSeconds = 0.6f;

  // (user id, change of place); positive moved towards the front.
  using RankChange = std::pair<int32_t, int32_t>;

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

  bool Initialized() const { return _initialized; }
  bool IsShown() const;
  // The icons in row order.
  std::vector<BQPlayerBadge*> Icons() const;
  BQMyScoreInfoView* ScoreInfoView() const { return _scoreInfoView.Get(); }
  // The lists of the last rank-change animation that played.
  const std::vector<RankChange>& LastFocus() const { return _lastFocus; }
  const std::vector<RankChange>& LastMove() const { return _lastMove; }

 protected:
  void OnDestroy() override;

 private:
  void updateIcons(const BQGameData& data);
  void updateIconsStatus(const BQGameData& data);
  void updateMyScoreInfo(const BQGameData& data);
  void onChangeGameData(const BQGameData& data);
  void RemoveAllIcons();

  engine::Ref<engine::GameObject> _iconView;
  engine::Ref<BQMyScoreInfoView> _scoreInfoView;
  std::vector<engine::Ref<BQPlayerBadge>> _icons;
  engine::Connection _gameDataConnection;
  bool _initialized = false;
  std::vector<RankChange> _lastFocus;
  std::vector<RankChange> _lastMove;
};

}  // namespace buzzer_quiz
