#pragma once
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "games/zorbek/data/Constants.h"
#include "games/zorbek/data/ZBKGameData.h"
#include "server/GameDataManagerBase.h"

namespace zorbek {

class ZBKMasterDataManager;

// Every client's copy of the barrel game's record; on the owner's client also the game's
// decisions: turn order, losing holes, swords, themes and the next player.
class ZBKGameDataManager : public common::GameDataManagerBase<ZBKGameData, ZBKGameDataManager> {
 public:
  static constexpr const char* ResourcePath = "Resident/GameData/ZBKGameDataManager";

  // Why a set-up was refused; the record is then unchanged.
  enum class SetUpResult { Done, BadCounts, NoGenre, TooFewThemes };

  ZBKGameData& Data() { return _gameData; }

  bool IsGameDataCreated() const { return true; }
  bool isRuleCreated() const {
    return _gameData.NumberOfHoles() > 0 && _gameData.NumberOfLosses() > 0;
  }
  bool IsMyTurn() const;
  ZBKGameHoleDataArray& HoleData() { return _gameData.HoleData(); }
  const std::vector<ZBKGameHoleData>& HoleDataList() const { return _gameData.HoleDataList(); }
  ZBKGameSwordDataArray& SwordData() { return _gameData.SwordData(); }
  const std::vector<ZBKGameSwordData>& SwordDataList() const { return _gameData.SwordDataList(); }
  ZBKGameThemeDataArray& ThemeData() { return _gameData.ThemeData(); }
  const std::vector<ZBKGameThemeData>& ThemeDataList() const { return _gameData.ThemeDataList(); }
  ZBKGameModeRuleData& ModeRuleData() { return _gameData.ModeRuleData(); }
  ZBKGameResultData& ResultData() { return _gameData.ResultData(); }
  int32_t CurrentOrder() const { return _gameData.CurrentOrder(); }
  void SetCurrentOrder(int32_t index) { _gameData.SetCurrentOrder(index); }
  bool IsStabbedHole(int32_t holeID) const { return _gameData.IsStabbedHole(holeID); }
  bool IsGameThemeUsed(int32_t themeID) const { return _gameData.ThemeData().GetUsed(themeID); }
  bool ShouldZorbek() const;
  static bool IsGenreRandom(int32_t genreID) { return genreID == Constants::RandomGenreID; }

  void Initialize() {}
  // A record from the owner; refused (false, nothing changed) when empty, unreadable or
  // answering another client's request.
  bool SetGameData(std::string_view json);
  void AddReadyUser(int32_t userID);
  void AddUser(int32_t userID);

  // The owner's set-up of a new game on a record with empty lists. A set-up the master cannot
  // serve changes nothing.
  SetUpResult SetGameData(ZBKGameData& record, Constants::GameMode mode, int32_t holes,
                          int32_t losses, int32_t genreID);
  void NextOrder() { NextOrder(_gameData); }
  void SetNextSword() { SetNextSword(_gameData); }

  // The order's next player still in the game; the current index when nobody else is left.
  static int32_t GetNextOrderIndex(const ZBKGameData& record);
  static int32_t GetNextOrderUserID(const ZBKGameData& record);
  // From `index`, cyclically, the first position whose player is still in the game; none when
  // nobody of the order is left.
  static std::optional<int32_t> GetOrderIndex(const ZBKGameData& record,
                                              const std::vector<int32_t>& order, int32_t index);
  static void NextOrder(ZBKGameData& record);
  static void SetNextSword(ZBKGameData& record);

  // The owner's draws, on the engine's general generator (seeded in tests).
  static std::vector<int32_t> CreateOrder(const ZBKGameData& record, std::mt19937& random,
                                          int32_t* startIndex);
  // L distinct losing holes of N, each equally likely.
  static std::vector<int32_t> DrawLoseHoles(int32_t holes, int32_t losses, std::mt19937& random);
  // A genre other than the random one with at least `minThemes` themes; 0 when none has.
  static int32_t GetGenreIDByRandom(const ZBKMasterDataManager& master, size_t minThemes,
                                    std::mt19937& random);
  static int32_t GetThemeIDByRandom(const ZBKMasterDataManager& master, int32_t genreID,
                                    std::mt19937& random);
};

}  // namespace zorbek
