/*
 * Loads the master record from a server reply and hands out parts of it. A reply passes through
 * parsing, the choice of the object to read and the check for choices before it replaces the held
 * record. Until one is loaded, the getters return an empty list or null.
 */
#include "games/buzzer_quiz/data/BQMasterManager.h"

#include <string>

#include "engine/Json.h"
#include "engine/Log.h"
#include "frame/data/MasterDataManager.h"

namespace buzzer_quiz {

BQMasterManager* BQMasterManager::Instance() {
  auto* masters = common::MasterDataManager::Instance();
  return masters ? &masters->GetMasterManager<BQMasterManager>() : nullptr;
}

bool BQMasterManager::SetData(std::string_view json) {
  engine::Log::Info("マスターのセット");
  auto parsed = engine::json::Parse(json);
  if (!parsed || !parsed->is_object()) {
    engine::Log::Warning("BQMasterManager: the master reply is not a JSON object");
    return false;
  }
  const nlohmann::json* value = &*parsed;
  if (auto it = parsed->find(RecordKey); it != parsed->end()) value = &*it;
  // Filled apart from _bqMaster, so a reply refused below cannot leave a half-read record behind.
  BQMaster next;
  if (!value->is_object()) {
    engine::Log::Warning("BQMasterManager: buzzer_quiz_master is not an object");
    return false;
  }
  from_json(*value, next);
  if (!next.HasChoices()) {
    engine::Log::Warning("BQMasterManager: the master offers no question counts or scores");
    return false;
  }
  _bqMaster = std::move(next);
  return true;
}

std::vector<BQGenreData> BQMasterManager::GetGenreDataAll() const {
  return _bqMaster ? _bqMaster->genre_data : std::vector<BQGenreData>{};
}

// The pointer leads into the held record; do not keep it across SetData or SetDummyData, which
// replace that record.
const BQGenreData* BQMasterManager::GetGenreData(int32_t id) const {
  return _bqMaster ? _bqMaster->GetGenreData(id) : nullptr;
}

void BQMasterManager::SetQuizLimitTime(int32_t seconds) {
  if (_bqMaster) _bqMaster->quiz_limit_time = seconds;
}

}  // namespace buzzer_quiz
