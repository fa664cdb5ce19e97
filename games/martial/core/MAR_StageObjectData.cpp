/*
 * Turns stage layout text into records and back, and maps object kinds to and from their names.
 * Text is cut at '|' into records and a record at ',' into eight integers, which Parse places in
 * the order of the struct's fields; ToString and Join write the same form. The integers stay as
 * stored, and Position, Size and Scale divide by 100 when asked.
 */
#include "games/martial/core/MAR_StageObjectData.h"

#include <charconv>
#include <utility>

namespace martial {

namespace {

// The one table behind Name, FromName and All, built on first use. A kind left out of it would
// have no name and be missing from All, so a new enumerator needs a row here.
const std::vector<std::pair<MAR_StageObjectKinds::ObjectID, std::string_view>>& Names() {
  using K = MAR_StageObjectKinds;
  static const std::vector<std::pair<K::ObjectID, std::string_view>> names = {
      {K::None, "None"},
      {K::Puppet, "Puppet"},
      {K::ItemStar, "ItemStar"},
      {K::ItemStarL, "ItemStarL"},
      {K::ItemClock, "ItemClock"},
      {K::PropBox, "PropBox"},
      {K::PropBarrel, "PropBarrel"},
      {K::PropBomb, "PropBomb"},
      {K::PropSpikeBall, "PropSpikeBall"},
      {K::Tutorial, "Tutorial"},
      {K::FieldArea, "FieldArea"},
      {K::Respawn, "Respawn"},
      {K::Warp, "Warp"},
      {K::WarpZone, "WarpZone"},
      {K::Board, "Board"},
      {K::Capsule, "Capsule"},
      {K::Spike, "Spike"},
      {K::Arrow, "Arrow"},
      {K::Random, "Random"},
  };
  return names;
}

// A decimal integer with an optional leading '-' and nothing else around it.
std::optional<int> ParseInt(std::string_view text) {
  int value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // from_chars takes no leading space or '+', and the ptr test refuses trailing characters, so "
  // 5", "+5" and "5x" fail, as does a number too large for int.
  if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
  return value;
}

}  // namespace

std::string_view MAR_StageObjectKinds::Name(int objectId) {
  for (const auto& [id, name] : Names())
    if (id == objectId) return name;
  return {};
}

std::optional<MAR_StageObjectKinds::ObjectID> MAR_StageObjectKinds::FromName(
    std::string_view name) {
  for (const auto& [id, n] : Names())
    if (n == name) return id;
  return std::nullopt;
}

const std::vector<MAR_StageObjectKinds::ObjectID>& MAR_StageObjectKinds::All() {
  static const std::vector<ObjectID> all = [] {
    std::vector<ObjectID> ids;
    for (const auto& entry : Names()) ids.push_back(entry.first);
    return ids;
  }();
  return all;
}

// Dividing as float keeps the fraction: hX = -1450 gives -14.5, where integer division would give
// -14.
engine::Vec2 MAR_StageObjectData::Position() const {
  return {static_cast<float>(hX) / 100, static_cast<float>(hY) / 100};
}
engine::Vec2 MAR_StageObjectData::Size() const {
  return {static_cast<float>(hWidth) / 100, static_cast<float>(hHeight) / 100};
}
float MAR_StageObjectData::Scale() const { return static_cast<float>(hScale) / 100; }

std::string MAR_StageObjectData::ToString() const {
  std::string out;
  for (int v : {objectId, hX, hY, hWidth, hHeight, rotation, hScale, param}) {
    if (!out.empty()) out += ',';
    out += std::to_string(v);
  }
  return out;
}

std::optional<MAR_StageObjectData> MAR_StageObjectData::Parse(std::string_view record) {
  int values[8];
  int count = 0;
  size_t start = 0;
  // Stops after eight numbers, so a ninth field is not looked at. With seven fields the last has
  // no comma, the loop breaks at count 7 and the test below refuses the record.
  while (count < 8) {
    size_t comma = record.find(',', start);
    std::string_view part = record.substr(
        start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
    auto v = ParseInt(part);
    if (!v) return std::nullopt;
    values[count++] = *v;
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  if (count < 8) return std::nullopt;
  return MAR_StageObjectData{values[0], values[1], values[2], values[3],
                             values[4], values[5], values[6], values[7]};
}

// The parts are views into recordText and last no longer than its characters. "a||b" gives three
// parts with an empty middle one, and "a|" ends with an empty part.
std::vector<std::string_view> MAR_StageObjectData::Split(std::string_view recordText) {
  std::vector<std::string_view> parts;
  if (recordText.empty()) return parts;
  size_t start = 0;
  while (true) {
    size_t bar = recordText.find(SeparateChar, start);
    if (bar == std::string_view::npos) {
      parts.push_back(recordText.substr(start));
      return parts;
    }
    parts.push_back(recordText.substr(start, bar - start));
    start = bar + 1;
  }
}

std::vector<MAR_StageObjectData> MAR_StageObjectData::ParseAll(std::string_view recordText) {
  std::vector<MAR_StageObjectData> records;
  // Skipped records leave no gap, so positions here can differ from those in Split.
  for (std::string_view part : Split(recordText))
    if (auto d = Parse(part)) records.push_back(*d);
  return records;
}

std::string MAR_StageObjectData::Join(const std::vector<MAR_StageObjectData>& records) {
  std::string out;
  for (const auto& d : records) {
    if (!out.empty()) out += SeparateChar;
    out += d.ToString();
  }
  return out;
}

}  // namespace martial
