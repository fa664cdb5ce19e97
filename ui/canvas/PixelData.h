#pragma once
#include <cstdint>
#include <vector>

#include "frame/data/JsonRecord.h"

// One pen sample in canvas pixels; a sample with x below 0 is a pen-up that ends the stroke.
// The drawing quiz's sample extends it with a time.
struct PixelData {
  int32_t x = 0;
  int32_t y = 0;
};

// The samples of one add event: its payload read as {"data": payload}.
struct PixelDataArray {
  std::vector<PixelData> data;
};

KESTRONA_JSON_RECORD(PixelData, x, y)
KESTRONA_JSON_RECORD(PixelDataArray, data)
