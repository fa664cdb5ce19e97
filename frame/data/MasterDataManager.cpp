/*
 * Turns JSON replies into typed records kept in memory and answers questions about them. Both
 * setters convert into a local record and replace the stored one only when the conversion
 * succeeds, so a failed reply leaves the earlier data in use. The memory game's record is
 * optional, and its getters supply fallbacks until one is stored.
 */
#include "frame/data/MasterDataManager.h"

#include "engine/Json.h"
#include "frame/data/FileManager.h"
#include "frame/data/MobileDataIO.h"

namespace common {

void MasterDataManager::SetLoomLetMaster(const std::string& json) {
  auto root = engine::json::ParseObject(json);
  const nlohmann::json* member = engine::json::GetMember(root, "loomlet_master");
  if (!member) return;
  LoomLetMaster record;
  if (engine::json::TryGet(*member, record)) _loomLetMaster = std::move(record);
}

void MasterDataManager::SetMemoryGameMaster(const std::string& json) {
  auto root = engine::json::Parse(json);
  if (!root || !root->is_object()) return;  // a reply that is no record changes nothing
  const nlohmann::json* member = engine::json::GetMember(*root, "memory_game_master");
  MemoryGameMaster record;
  if (engine::json::TryGet(member ? *member : *root, record)) _memoryGameMaster = std::move(record);
}

int MasterDataManager::DefaultNumberOfCards() const {
  return _memoryGameMaster ? _memoryGameMaster->default_number_of_cards : 0;
}

std::vector<int32_t> MasterDataManager::NumberOfCards() const {
  // The fallback applies only while no record is stored; a stored record with an empty list
  // returns that empty list.
  return _memoryGameMaster ? _memoryGameMaster->number_of_cards : std::vector<int32_t>{0, 1, 2};
}

void MasterDataManager::Delete() { FileManager::Delete(MobileDataIO::DataDirectory()); }

}  // namespace common
