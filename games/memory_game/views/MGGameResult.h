#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "games/memory_game/views/MGResultUserItem.h"
#include "ui/share/ShareController.h"

namespace memorygame {

// The result: the ranking by pairs taken, and share, play again and other games.
class MGGameResult : public engine::Behaviour {
 public:
  static constexpr const char* UserItemTemplate = "MGResultUserItem";
  struct RankRow {
    int32_t userID;
    int rank;
    int score;
  };

  engine::Ref<engine::GameObject> _userItemRoot;
  engine::Ref<engine::GameObject> _shareRoot;
  engine::Ref<engine::GameObject> _buttonObject;
  engine::Ref<engine::ui::Button> _shareButton;
  engine::Ref<engine::ui::Button> _playAgainButton;
  engine::Ref<engine::ui::Button> _playOtherGamesButton;

  // Highest score first, equal scores in their given order sharing a rank; the next lower
  // score takes its position (5, 5, 3 rank 1, 1, 3).
  static std::vector<RankRow> Ranking(const std::vector<std::pair<int32_t, int>>& scores);

  void Init(std::function<void(const common::ShareController::Param&)> onClickShare,
            std::function<void()> onClickPlayAgain, std::function<void()> onClickPlayOtherGames);
  void OnClickShare();
  void OnClickPlayAgain();
  void OnClickPlayOtherGames();
  void HideButton();
  const std::vector<engine::Ref<MGResultUserItem>>& Items() const { return _items; }

 private:
  std::function<void(const common::ShareController::Param&)> _onClickShare;
  std::function<void()> _onClickPlayAgain;
  std::function<void()> _onClickPlayOtherGames;
  std::vector<engine::Ref<MGResultUserItem>> _items;
  engine::Connection _share, _again, _others;
};

}  // namespace memorygame
