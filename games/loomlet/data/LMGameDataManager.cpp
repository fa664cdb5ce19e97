/*
 * Merges JSON text into the live game record, announcing the update only when the merge succeeds,
 * and falls back to the record's default draw times without a master.
 */
#include "games/loomlet/data/LMGameDataManager.h"

#include "frame/data/MasterDataManager.h"

namespace loomlet {

bool LMGameDataManager::SetGameData(std::string_view json) {
  if (!FromJsonOverwrite(json)) return false;
  SendUpdatedGameData();
  return true;
}

std::vector<int32_t> LMGameDataManager::DrawTimeTbl() const {
  common::MasterDataManager* master = common::MasterDataManager::Instance();
  return master ? master->GetLoomLetMaster().draw_times : LoomLetMaster{}.draw_times;
}

}  // namespace loomlet
