#pragma once
#include <cstdint>

// A rectangle in design pixels (1080 x 1920 screen), x and y from the top-left corner.
struct SimpleRect {
  int32_t width = 0;
  int32_t height = 0;
  int32_t x = 0;
  int32_t y = 0;
};
