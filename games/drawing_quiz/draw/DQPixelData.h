#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/canvas/PixelData.h"

namespace drawing_quiz {

// A pen sample with its time: milliseconds since the drawer's first sample of the drawing
// phase. x = -1 (y = -1, time 0) is the pen-up that ends a stroke.
struct DQPixelData : PixelData {
  int64_t time = 0;

  DQPixelData() = default;
  DQPixelData(int32_t px, int32_t py, int64_t t) : PixelData{px, py}, time(t) {}
  static DQPixelData PenUp() { return {-1, -1, 0}; }

  bool Equals(const DQPixelData& other) const {
    return x == other.x && y == other.y && time == other.time;
  }
  bool operator==(const DQPixelData& other) const { return Equals(other); }
  // [x,y,time], plain decimals without spaces.
  std::string ToCompactJson() const;

  // The samples of an Add event's data: an array of [x, y, time] arrays of integers. False,
  // and nothing read, for anything else, so that a bad batch draws nothing.
  static bool FromCompactJson(std::string_view data, std::vector<DQPixelData>& out);
};

}  // namespace drawing_quiz

template <>
struct std::hash<drawing_quiz::DQPixelData> {
  // x and y only: samples that differ in time alone share a bucket.
  size_t operator()(const drawing_quiz::DQPixelData& p) const noexcept {
    return std::hash<int64_t>()((static_cast<int64_t>(p.x) << 32) ^ static_cast<uint32_t>(p.y));
  }
};
