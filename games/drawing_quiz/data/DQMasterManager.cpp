/*
 * Finds the master holder through the frame's MasterDataManager and loads replies into it. A reply
 * replaces the held master only after it has passed every check.
 */
#include "games/drawing_quiz/data/DQMasterManager.h"

#include "engine/Json.h"
#include "engine/Log.h"
#include "frame/data/MasterDataManager.h"

namespace drawing_quiz {

DQMasterManager* DQMasterManager::Instance() {
  auto* masters = common::MasterDataManager::Instance();
  return masters ? &masters->GetMasterManager<DQMasterManager>() : nullptr;
}

bool DQMasterManager::SetData(std::string_view json) {
  engine::Log::Info("マスターのセット");
  auto parsed = engine::json::Parse(json);
  if (!parsed || !parsed->is_object()) {
    engine::Log::Warning("DQMasterManager: the master reply is not a JSON object");
    return false;
  }
  const nlohmann::json* value = &*parsed;
  if (auto it = parsed->find(RecordKey); it != parsed->end()) value = &*it;
  if (!value->is_object()) return false;
  // Read into a fresh record, so members absent from the reply take their defaults rather than
  // values of the earlier master.
  DQMaster next;
  from_json(*value, next);
  if (next.genre_data.empty()) {
    engine::Log::Warning("DQMasterManager: the master offers no genre");
    return false;
  }
  _masterData = std::move(next);
  return true;
}

}  // namespace drawing_quiz
