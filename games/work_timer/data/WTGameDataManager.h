#pragma once
#include <string_view>

#include "games/work_timer/data/WTGameData.h"
#include "server/GameDataManagerBase.h"

namespace work_timer {

// The resident holder of the live timer record; every reply and push is merged into it.
class WTGameDataManager : public common::GameDataManagerBase<WTGameData, WTGameDataManager> {
 public:
  static constexpr std::string_view RecordKey = "work_timer";
  static constexpr const char* Resource = "Resident/GameData/WTGameDataManager";

  // Merges the member "work_timer" of a JSON text and raises the update listener; false, and
  // nothing changed, for an empty text or one without that member.
  bool SetGameData(std::string_view json);
  WTGameData& MutableGameData() { return _gameData; }

 protected:
  bool FromJsonOverwrite(const nlohmann::json& value) override;
  using GameDataManagerBase::FromJsonOverwrite;
};

}  // namespace work_timer
