/*
 * A record that converts to and from JSON, where an absent key gives 0 or an empty list.
 */
#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <vector>

// The memory game's master record.
struct MemoryGameMaster {
  int32_t default_number_of_cards = 0;
  std::vector<int32_t> number_of_cards;

  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(MemoryGameMaster, default_number_of_cards,
                                              number_of_cards)
};
