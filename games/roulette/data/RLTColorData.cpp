/*
 * Reads the colour table from JSON and turns each colour text into an engine colour on request,
 * with fallbacks in place of errors.
 */
#include "games/roulette/data/RLTColorData.h"

#include "frame/data/JsonRecord.h"
#include "frame/util/StringExtensions.h"

namespace roulette {

KESTRONA_JSON_RECORD(RLTColorData::Data, id, color)
KESTRONA_JSON_RECORD(RLTColorData, data)

engine::Color RLTColorData::Data::GetColor() const {
  return StringExtensions::TryParseHtmlColor(color).value_or(engine::Color::Black());
}

RLTColorData RLTColorData::FromJson(std::string_view json) {
  RLTColorData master;
  // With exceptions off, broken text comes back as a discarded value.
  auto j = nlohmann::json::parse(json, nullptr, false);
  if (!j.is_discarded() && j.is_object()) from_json(j, master);
  return master;
}

}  // namespace roulette
