/*
 * Ranks the ready players by the cards they took and fills the result view with one row each. Init
 * stores the three callbacks, collects the scores from the game data, passes them through Ranking,
 * instantiates the rows in that order and then connects the buttons, whose presses reach the
 * stored callbacks through the OnClick methods. Rows are appended without clearing earlier ones,
 * so Init should run once per view.
 */
#include "games/memory_game/views/MGGameResult.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "frame/content/AssetManager.h"
#include "games/memory_game/data/MGGameDataManager.h"

namespace memorygame {

std::vector<MGGameResult::RankRow> MGGameResult::Ranking(
    const std::vector<std::pair<int32_t, int>>& scores) {
  std::vector<std::pair<int32_t, int>> sorted = scores;
  // The sort has to be stable, or players with equal scores could lose their given order.
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const auto& a, const auto& b) { return a.second > b.second; });
  std::vector<RankRow> rows;
  // The start value must lie above the top score, so that the first row passes the test below and
  // gets rank 1.
  int previous = 99999, rank = 0;
  for (size_t p = 0; p < sorted.size(); ++p) {
    // The rank changes only when the score drops, and then becomes the position: 7, 4, 4, 2 give
    // ranks 1, 2, 2, 4.
    if (sorted[p].second < previous) rank = static_cast<int>(p) + 1;
    previous = sorted[p].second;
    rows.push_back({sorted[p].first, rank, sorted[p].second});
  }
  return rows;
}

void MGGameResult::Init(std::function<void(const common::ShareController::Param&)> onClickShare,
                        std::function<void()> onClickPlayAgain,
                        std::function<void()> onClickPlayOtherGames) {
  _onClickShare = std::move(onClickShare);
  _onClickPlayAgain = std::move(onClickPlayAgain);
  _onClickPlayOtherGames = std::move(onClickPlayOtherGames);
  MGGameDataManager* data = MGGameDataManager::Instance();
  std::vector<std::pair<int32_t, int>> scores;
  if (data)
    for (int32_t id : data->ReadyUserIDs()) scores.emplace_back(id, data->GetAcquiredCardNum(id));
  for (const RankRow& row : Ranking(scores)) {
    engine::GameObject* go =
        common::AssetManager::InstantiateByName(UserItemTemplate, _userItemRoot.Get());
    auto* item = go ? go->GetComponent<MGResultUserItem>() : nullptr;
    // A row that can't be made is skipped; the ranks are already settled, so the others keep
    // theirs.
    if (!item) continue;
    item->Init(row.userID, row.rank, row.score);
    _items.emplace_back(item);
  }
  engine::Ref<MGGameResult> self(this);
  if (_shareButton)
    _share = _shareButton->onClick.Connect([self] {
      if (self) self->OnClickShare();
    });
  if (_playAgainButton)
    _again = _playAgainButton->onClick.Connect([self] {
      if (self) self->OnClickPlayAgain();
    });
  if (_playOtherGamesButton)
    _others = _playOtherGamesButton->onClick.Connect([self] {
      if (self) self->OnClickPlayOtherGames();
    });
}

void MGGameResult::OnClickShare() {
  if (!_onClickShare) return;
  common::ShareController::Param param;
  param._shareObj = _shareRoot.Get();
  _onClickShare(param);
}

void MGGameResult::OnClickPlayAgain() {
  if (_onClickPlayAgain) _onClickPlayAgain();
}

void MGGameResult::OnClickPlayOtherGames() {
  if (_onClickPlayOtherGames) _onClickPlayOtherGames();
}

void MGGameResult::HideButton() {
  if (_buttonObject) _buttonObject->SetActive(false);
}

}  // namespace memorygame
