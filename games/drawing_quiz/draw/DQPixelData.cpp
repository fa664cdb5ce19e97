/*
 * Writes and reads the compact JSON form of pen samples. Reading checks each element before it
 * becomes a sample, and the caller's vector is replaced only after the last one has passed.
 */
#include "games/drawing_quiz/draw/DQPixelData.h"

#include <limits>

#include "engine/Json.h"

namespace drawing_quiz {

std::string DQPixelData::ToCompactJson() const {
  return "[" + std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(time) + "]";
}

// An empty array is valid and leaves out empty. A coordinate written as 1.0 fails, since the
// parser holds it as a float.
bool DQPixelData::FromCompactJson(std::string_view data, std::vector<DQPixelData>& out) {
  auto parsed = engine::json::Parse(data);
  if (!parsed || !parsed->is_array()) return false;
  std::vector<DQPixelData> samples;
  samples.reserve(parsed->size());
  // Unsigned values are compared before any signed read: 18446744073709551615 read as int64 would
  // become -1 and pass as a coordinate.
  auto fits32 = [](const nlohmann::json& v) {
    if (v.is_number_unsigned())
      return v.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max());
    if (!v.is_number_integer()) return false;
    const int64_t i = v.get<int64_t>();
    return i >= std::numeric_limits<int32_t>::min() && i <= std::numeric_limits<int32_t>::max();
  };
  for (const auto& element : *parsed) {
    if (!element.is_array() || element.size() != 3) return false;
    if (!fits32(element[0]) || !fits32(element[1]) || !element[2].is_number_integer()) return false;
    if (element[2].is_number_unsigned() &&
        element[2].get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
      return false;
    samples.emplace_back(element[0].get<int32_t>(), element[1].get<int32_t>(),
                         element[2].get<int64_t>());
  }
  out = std::move(samples);
  return true;
}

}  // namespace drawing_quiz
