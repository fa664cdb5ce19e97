/*
 * Turns the master's JSON into the held SPDMaster and answers the rule screen and the polling from
 * it. SetData leaves a master in place whether or not the text was usable, falling back to the
 * built-in one. The getters also work before any call to SetData, each with its own default.
 */
#include "games/speed/data/SPDMasterManager.h"

#include "engine/Json.h"
#include "engine/Log.h"

namespace speed {

SPDMasterDummy::SPDMasterDummy() {
  // Each row is the player count, the default count and the counts offered: three players may
  // choose 2 or 3 piles.
  default_field_card_table = {{2, 2, {2}}, {3, 3, {2, 3}}, {4, 4, {2, 3, 4}}};
  get_information_interval = 5;
}

bool SPDMasterManager::SetData(std::string_view json) {
  auto parsed = json.empty() ? std::nullopt : engine::json::Parse(json);
  const nlohmann::json* source = parsed && parsed->is_object() ? &*parsed : nullptr;
  if (source) {
    auto inner = source->find("speed_master");
    // A member that is present but not an object counts as unreadable; only when it is absent is
    // the root object itself tried.
    if (inner != source->end()) source = inner->is_object() ? &*inner : nullptr;
  }
  if (!source || !source->contains("default_field_card_table") ||
      !(*source)["default_field_card_table"].is_array()) {
    // A reply we cannot read must not leave the rule screen without pile counts.
    engine::Log::Warning("SpeedMaster: unreadable master, the built-in one is used");
    SetDummyData();
    return false;
  }
  // Filled on the side and then moved in whole, so nothing of the previously held master carries
  // over.
  SPDMaster master;
  from_json(*source, master);
  _speedMaster = std::move(master);
  return true;
}

std::vector<int32_t> SPDMasterManager::GetNumberOfCarsTable(int32_t numberOfPlayers) const {
  if (_speedMaster) {
    for (const auto& row : _speedMaster->default_field_card_table)
      if (row.number_of_players == numberOfPlayers) return row.number_of_cards_table;
  }
  return {2, 3, 4};
}

int32_t SPDMasterManager::GetInformationInterval() const {
  if (!_speedMaster) {
    engine::Log::Warning("マスターデータがセットされていません");
    return 0;
  }
  return _speedMaster->get_information_interval;
}

}  // namespace speed
