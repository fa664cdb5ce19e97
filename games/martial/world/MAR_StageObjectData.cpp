/*
 * Converts layout records between numbers and text, and their hundredths into world units.
 * ParseList cuts the text at '|' and Parse cuts each piece at ','; JoinList and ToString do the
 * reverse. The order of the eight numbers must stay the same in ToString, in Parse and in the
 * struct's members.
 */
#include "games/martial/world/MAR_StageObjectData.h"

#include <charconv>

#include "games/martial/core/MAR_Util.h"

namespace martial {

engine::Vec2 MAR_StageObjectData::Position() const {
  return {MAR_Util::FromHInt(hX), MAR_Util::FromHInt(hY)};
}

engine::Vec2 MAR_StageObjectData::Size() const {
  return {MAR_Util::FromHInt(hWidth), MAR_Util::FromHInt(hHeight)};
}

float MAR_StageObjectData::Scale() const { return MAR_Util::FromHInt(hScale); }

// A board 6 wide and 2 high at (-6.1, -17) becomes "1004,-610,-1700,600,200,0,100,0".
std::string MAR_StageObjectData::ToString() const {
  std::string out;
  for (int v : {objectId, hX, hY, hWidth, hHeight, rotation, hScale, param}) {
    if (!out.empty()) out += ',';
    out += std::to_string(v);
  }
  return out;
}

std::optional<MAR_StageObjectData> MAR_StageObjectData::Parse(std::string_view record) {
  int values[8] = {};
  size_t start = 0;
  for (int i = 0; i < 8; ++i) {
    // After the last part start is one past the end, so a record that runs out early fails here.
    if (start > record.size()) return std::nullopt;
    size_t end = record.find(',', start);
    if (end == std::string_view::npos) end = record.size();
    std::string_view part = record.substr(start, end - start);
    auto [ptr, ec] = std::from_chars(part.data(), part.data() + part.size(), values[i]);
    // The whole part must be a number that fits an int: "12a", " 12" and an empty part each reject
    // the record. Parts after the eighth are not looked at.
    if (ec != std::errc() || ptr != part.data() + part.size() || part.empty()) return std::nullopt;
    start = end + 1;
  }
  return MAR_StageObjectData{values[0], values[1], values[2], values[3],
                             values[4], values[5], values[6], values[7]};
}

std::vector<MAR_StageObjectData> MAR_StageObjectData::ParseList(std::string_view text) {
  std::vector<MAR_StageObjectData> out;
  size_t start = 0;
  // An empty text gives an empty list. A '|' at the end yields one more, empty piece, which Parse
  // turns down.
  while (start <= text.size() && !text.empty()) {
    size_t end = text.find(SeparateChar, start);
    if (end == std::string_view::npos) end = text.size();
    if (auto record = Parse(text.substr(start, end - start))) out.push_back(*record);
    start = end + 1;
  }
  return out;
}

std::string MAR_StageObjectData::JoinList(const std::vector<MAR_StageObjectData>& records) {
  std::string out;
  for (const auto& r : records) {
    if (!out.empty()) out += SeparateChar;
    out += r.ToString();
  }
  return out;
}

}  // namespace martial
