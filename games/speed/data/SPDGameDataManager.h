#pragma once
#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/time/GameTime.h"
#include "games/speed/data/Constants.h"
#include "games/speed/data/SPDGameData.h"
#include "server/GameDataManagerBase.h"

namespace speed {

// The live Speed record of the run: merges records in version order, keeps the record as it
// was before the last versioned update, caches the cards by id and gives each hand a seat.
class SPDGameDataManager : public common::GameDataManagerBase<SPDGameData, SPDGameDataManager> {
 public:
  using TimePoint = GameTime::TimePoint;
  using PlayerPosition = Constants::PlayerPosition;
  static constexpr std::string_view RecordKey = "speed";

  struct GameUserData {
    bool _isAlert = false;
    std::chrono::seconds _clearTimeSpan{0};
    PlayerPosition _playerPosition = PlayerPosition::Top;
    bool _hasSeat = false;
  };

  // The member "speed" of a JSON text, applied when it is newer (or carries no version).
  bool SetSpeedData(std::string_view json);
  // Seats every hand around the local player, who sits at the bottom.
  void InitPlayerPosition();
  PlayerPosition GetPlayerPosition(int32_t userID) const;
  // Hands past the four seats have none.
  bool HasSeat(int32_t userID) const;

  bool IsGameCreated() const { return !_gameData.card_all_list.empty(); }
  bool IsDealt() const { return _gameData.is_dealt; }
  bool IsGameFinished() const { return _gameData.is_finished; }
  int32_t PlayUserID() const { return _gameData.play_user_id; }
  int32_t PlayCardID() const { return _gameData.play_card_id; }
  int32_t PlayPlacementID() const { return _gameData.play_placement_id; }
  int64_t StartTime() const { return _gameData.start_time; }
  const std::optional<SPDGameData>& BefGameData() const { return _befGameData; }
  bool IsPlayStartAnimation() const { return _isPlayStartAnimation; }
  void SetIsPlayStartAnimation(bool value) { _isPlayStartAnimation = value; }

  const SPDCardData* GetCardData(int32_t cardID) const;
  // The card is known and belongs to the local player (the owner on an observing device).
  bool IsCurrentCard(int32_t cardID) const;
  const SPDFieldCardData* GetFieldCardData(int32_t placementID) const;
  int32_t GetFieldTopCardID(int32_t placementID) const;
  const SPDCardData* GetFieldTopCardData(int32_t placementID) const;
  const std::vector<SPDFieldCardData>& GetFieldCardDataAll() const { return _gameData.field_list; }
  const SPDHandCardData* GetHandCardData(int32_t userID) const;
  int32_t GetHandCardCount(int32_t userID) const { return _gameData.GetHandCardCount(userID); }
  int32_t GetHandCardIndex(int32_t userID, int32_t cardID) const;
  const std::vector<SPDHandCardData>& GetHandCardDataAll() const { return _gameData.hand_list; }
  const SPDPlayerCardData* GetDeckCardData(int32_t userID) const;
  int32_t GetDeckCardCount(int32_t userID) const { return _gameData.GetDeckCardCount(userID); }

  int32_t GetRank(int32_t userID) const { return _gameData.GetRank(userID); }
  int32_t CurrentRank() const { return GetCurrentRank(_gameData); }
  static int32_t GetCurrentRank(const SPDGameData& record);
  bool IsClearUser(int32_t userID) const { return _gameData.IsClearUser(userID); }
  int32_t GetClearPlayerNum() const { return _gameData.GetClearPlayerNum(); }
  int32_t GetRemainingPlayerNum() const { return _gameData.GetRemainingPlayerNum(); }

  void SetClearTime(int32_t userID);
  std::string GetClearTimeString(int32_t userID) const;
  std::string GetServerClearTimeString(int32_t userID) const;
  // "mm:ss" of a span: minutes within the hour, no sign.
  static std::string FormatTime(std::chrono::seconds span);

  // The clock's zero: now, or (as the game flow does) start_time + OFFSET_TIME.
  void TimerStart(bool useCurrentTime);
  void TimerStop();
  TimePoint GameStartTime() const { return _startTime; }
  double _getGameDataTimer = 0;

 private:
  std::map<int32_t, GameUserData> _gameUserDataTbl;
  std::optional<SPDGameData> _befGameData;
  std::map<int32_t, SPDCardData> _cardAllTable;
  TimePoint _startTime{};
  bool _isPlayStartAnimation = false;
};

}  // namespace speed
