/*
 * Writes one pen sample as a bare JSON array and reads an Add event's samples back from text.
 * Reading drops malformed elements singly, so one bad sample does not cost the others.
 */
#include "server/whiteboard/WBPixelData.h"

#include <limits>

#include "engine/Json.h"

namespace whiteboard {

namespace {

// The unsigned case comes first because a value beyond int64_t could turn negative in the
// conversion below and pass as a small number. Fractions such as 1.0 are refused too.
bool ReadInt(const nlohmann::json& v, int32_t& out) {
  if (v.is_number_unsigned()) {
    if (v.get<uint64_t>() > uint64_t{std::numeric_limits<int32_t>::max()}) return false;
  } else if (!v.is_number_integer()) {
    return false;
  }
  const int64_t i = v.get<int64_t>();
  if (i < std::numeric_limits<int32_t>::min() || i > std::numeric_limits<int32_t>::max())
    return false;
  out = static_cast<int32_t>(i);
  return true;
}

}  // namespace

std::string WBPixelData::ToCompactJson() const {
  return "[" + std::to_string(x) + "," + std::to_string(y) + "," +
         std::to_string(static_cast<int32_t>(ct)) + "," + std::to_string(static_cast<int32_t>(tt)) +
         "]";
}

WBPixelDataArray WBPixelDataArray::FromCompactJson(std::string_view json) {
  WBPixelDataArray out;
  auto parsed = engine::json::Parse(json);
  if (!parsed || !parsed->is_object()) return out;
  const nlohmann::json* data = engine::json::GetMember(*parsed, "data");
  // Returning here leaves data unset, whereas an empty array yields a set but empty list.
  if (!data || !data->is_array()) return out;
  std::vector<WBPixelData> samples;
  samples.reserve(data->size());
  for (const auto& element : *data) {
    // Numbers after the fourth are ignored.
    if (!element.is_array() || element.size() < 4) continue;
    int32_t v[4];
    bool ok = true;
    for (size_t i = 0; i < 4 && ok; ++i) ok = ReadInt(element[i], v[i]);
    if (!ok) continue;
    samples.push_back({v[0], v[1], static_cast<Constants::ColorType>(v[2]),
                       static_cast<Constants::ThicknessType>(v[3])});
  }
  out.data = std::move(samples);
  return out;
}

}  // namespace whiteboard
