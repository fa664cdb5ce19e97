/*
 * Merges received texts into the held game record and then tells the listeners. The play order is
 * taken from the first merged record that has orders and stays fixed until ClearGameData, even if
 * later records list the orders differently.
 */
#include "games/drawing_quiz/data/DQGameDataManager.h"

#include <algorithm>

namespace drawing_quiz {

bool DQGameDataManager::SetGameData(std::string_view json) {
  if (json.empty()) return false;
  auto parsed = engine::json::Parse(json);
  if (!parsed || !parsed->is_object()) return false;
  auto it = parsed->find(RecordKey);
  if (it == parsed->end() || !FromJsonOverwrite(*it)) return false;
  // Filled before the listeners run, so that they already see the order of this record.
  if (!_orderUserID && !_gameData.orders.empty()) {
    // Sorted on a copy, so the record keeps its own list order. Entries with order 2 for user 7
    // and order 1 for user 9 give the ids 9, 7.
    std::vector<DQOrderData> sorted = _gameData.orders;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& a, const auto& b) { return a.order < b.order; });
    std::vector<int32_t> ids;
    for (const auto& entry : sorted) ids.push_back(entry.user_id);
    _orderUserID = std::move(ids);
  }
  SendUpdatedGameData();
  return true;
}

void DQGameDataManager::ClearGameData() {
  GameDataManagerBase::ClearGameData();
  _orderUserID.reset();
}

std::optional<std::vector<DQThemeData>> DQGameDataManager::GetSelectableThemes(
    int32_t userID) const {
  // The search does not stop at a match, so the last entry counts if a player is listed twice.
  const DQPlayerThemeData* offer = nullptr;
  for (const auto& entry : _gameData.player_theme_data)
    if (entry.user_id == userID) offer = &entry;
  if (!offer) return std::nullopt;
  std::vector<DQThemeData> out;
  for (const auto& theme : _gameData.theme_data)
    if (std::find(offer->selectable.begin(), offer->selectable.end(), theme.id) !=
        offer->selectable.end())
      out.push_back(theme);
  return out;
}

}  // namespace drawing_quiz
