#pragma once
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "games/drawing_quiz/data/DQGameData.h"
#include "server/GameDataManagerBase.h"

namespace drawing_quiz {

// The resident holder of the live record: merges every received record in place and answers
// the screens' questions about it. It also keeps the play order of the game.
class DQGameDataManager : public common::GameDataManagerBase<DQGameData, DQGameDataManager> {
 public:
  static constexpr std::string_view RecordKey = "drawing_quiz";

  // Merges the member "drawing_quiz" of a received text. False, and nothing changed or told,
  // for an empty text, one that is not JSON, or one without that member (an event push).
  bool SetGameData(std::string_view json);
  // A new empty record, and the play order forgotten so that the next game builds its own.
  void ClearGameData();

  bool IsGameDataCreated() const { return true; }
  static bool IsThemeDecided(int32_t themeID) { return themeID > 0; }
  // The themes offered to a player, in theme_data order; none without an offer for them.
  std::optional<std::vector<DQThemeData>> GetSelectableThemes(int32_t userID) const;
  // The drawers' ids in play order; none until a record with orders has been merged.
  const std::optional<std::vector<int32_t>>& OrderUSerID() const { return _orderUserID; }

  bool IsRuleCreated() const { return _gameData.IsRuleCreated(); }
  bool IsSelectingTheme() const { return _gameData.IsSelectingTheme(); }
  bool IsDrawing() const { return _gameData.IsDrawing(); }
  bool IsAnswering() const { return _gameData.IsAnswering(); }
  bool IsResult() const { return _gameData.IsResult(); }
  bool IsFinished() const { return _gameData.IsFinished(); }
  int32_t ThemeLanguage() const { return _gameData.ThemeLanguage(); }
  const DQOrderData* CurrentOrderData() const { return _gameData.CurrentOrderData(); }
  bool IsQuestioner(int32_t userID) const { return _gameData.IsQuestioner(userID); }
  bool IsAllPlayerAnswered() const { return _gameData.IsAllPlayerAnswered(); }
  std::optional<std::vector<DQGamePlayerDataWithRank>> GetRanking() const {
    return _gameData.GetRanking();
  }
  std::optional<std::vector<DQGamePlayerDataWithRank>> RankingDataWithRank() const {
    return GetRanking();
  }

 private:
  std::optional<std::vector<int32_t>> _orderUserID;
};

}  // namespace drawing_quiz
