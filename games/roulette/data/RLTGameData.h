#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/data/JsonRecord.h"

namespace roulette {

// The wheel's item list, in sector order (counter-clockwise from 0 degrees).
struct RLTSettingData {
  // One sector: its weight is ratio over the sum of all ratios.
  struct ItemData {
    int32_t id = 0;
    int32_t ratio = 1;
    std::string text;
    int32_t colorID = 0;  // id modulo 100, set once when the item is made
  };
  std::vector<ItemData> items;
};

KESTRONA_JSON_RECORD(RLTSettingData::ItemData, id, ratio, text, colorID)
KESTRONA_JSON_RECORD(RLTSettingData, items)

// The roulette's whole shared state, held by the owner and mirrored by every guest.
struct RLTGameData {
  static constexpr std::string_view TitleLoadingState = "roulette.RLTStateTitleLoading";
  static constexpr std::string_view RuleSettingState = "roulette.RLTStateRuleSetting";
  static constexpr std::string_view GameMainState = "roulette.RLTStateGameMain";

  std::string _currentState{TitleLoadingState};
  int32_t _rouletteResultID = 0;
  int32_t _rouletteAngle = 0;  // hundredths of a degree, 0 to 35999
  RLTSettingData _settingData;

  // The record's JSON with the keys in declaration order.
  std::string ToJson() const;
  // None for a text that is not a JSON object.
  static std::optional<RLTGameData> FromJson(std::string_view json);
};

KESTRONA_JSON_RECORD(RLTGameData, _currentState, _rouletteResultID, _rouletteAngle, _settingData)

// The JSON of one item, keys in declaration order.
std::string ItemJson(const RLTSettingData::ItemData& item);
std::optional<RLTSettingData::ItemData> ItemFromJson(std::string_view json);

}  // namespace roulette
