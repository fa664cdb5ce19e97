/*
 * Merges the timer's JSON record and stamps it with the phone's clock; a failed merge keeps the
 * old stamp, which belongs to the record still held.
 */
#include "games/work_timer/data/WTGameDataManager.h"

#include "games/work_timer/timer/WTRxUnixTimeTimer.h"

namespace work_timer {

bool WTGameDataManager::SetGameData(std::string_view json) {
  return SetGameDataByKey(json, RecordKey);
}

bool WTGameDataManager::FromJsonOverwrite(const nlohmann::json& value) {
  if (!GameDataManagerBase::FromJsonOverwrite(value)) return false;
  _gameData.received_at = WTRxUnixTimeTimer::PhoneNowMS();
  return true;
}

}  // namespace work_timer
