#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/whiteboard/Constants.h"

namespace whiteboard {

// One pen sample on the board; x and y -1 is a pen-up that ends a stroke.
struct WBPixelData {
  int32_t x = 0;
  int32_t y = 0;
  Constants::ColorType ct = Constants::ColorType::Red;
  Constants::ThicknessType tt = Constants::ThicknessType::Thin;

  bool operator==(const WBPixelData&) const = default;
  bool IsPenUp() const { return x < 0; }
  // "[x,y,ct,tt]", the enums as their numbers.
  std::string ToCompactJson() const;
};

// The samples of an Add event in their compact form.
struct WBPixelDataArray {
  // Unset when the text held no "data" array.
  std::optional<std::vector<WBPixelData>> data;

  // Reads the member "data" of a JSON object: each element an array of four integers x, y, ct,
  // tt; other elements are skipped.
  static WBPixelDataArray FromCompactJson(std::string_view json);
};

}  // namespace whiteboard
