/*
 * Converts the game state and single items to JSON and back. Writing goes through Dump and reading
 * through ParseObject, so both kinds of record share the same handling of bad text.
 */
#include "games/roulette/data/RLTGameData.h"

namespace roulette {

namespace {
// Texts come from other clients: a broken UTF-8 sequence is replaced rather than thrown on.
std::string Dump(const nlohmann::ordered_json& j) {
  return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::optional<nlohmann::json> ParseObject(std::string_view json) {
  auto j = nlohmann::json::parse(json, nullptr, false);
  // Valid JSON that is no object, such as an array or a number, is refused as well.
  if (j.is_discarded() || !j.is_object()) return std::nullopt;
  return j;
}
}  // namespace

std::string RLTGameData::ToJson() const {
  // The ordered type keeps keys as they were inserted; the plain json type would sort them by
  // name.
  return Dump(JsonRecord::ToJson<nlohmann::ordered_json>(*this));
}

std::optional<RLTGameData> RLTGameData::FromJson(std::string_view json) {
  auto j = ParseObject(json);
  if (!j) return std::nullopt;
  RLTGameData data;
  from_json(*j, data);
  return data;
}

std::string ItemJson(const RLTSettingData::ItemData& item) {
  return Dump(JsonRecord::ToJson<nlohmann::ordered_json>(item));
}

std::optional<RLTSettingData::ItemData> ItemFromJson(std::string_view json) {
  auto j = ParseObject(json);
  if (!j) return std::nullopt;
  RLTSettingData::ItemData item;
  from_json(*j, item);
  return item;
}

}  // namespace roulette
