#pragma once
#include <cstdint>
#include <vector>

#include "frame/data/JsonRecord.h"

namespace speed {

// The master under "speed_master": the pile counts offered per player count, and how long the
// game waits without a pushed record before it asks for one.
struct SPDMaster {
  struct SPDDefaultFieldCardTableData {
    int32_t number_of_players = 0;
    int32_t default_number_of_cards = 0;  // carried, not read
    std::vector<int32_t> number_of_cards_table;
  };

  std::vector<SPDDefaultFieldCardTableData> default_field_card_table;
  int32_t get_information_interval = 0;  // seconds
};
KESTRONA_JSON_RECORD(SPDMaster::SPDDefaultFieldCardTableData, number_of_players,
                     default_number_of_cards, number_of_cards_table)
KESTRONA_JSON_RECORD(SPDMaster, default_field_card_table, get_information_interval)

// The built-in master, held whenever the server's cannot be read.
struct SPDMasterDummy : SPDMaster {
  SPDMasterDummy();
};

}  // namespace speed
