#pragma once
#include <cstdint>

namespace whiteboard {

// A history query; a negative id means absent.
struct WBHistoryInData {
  int32_t start_id = -1;
  int32_t stop_id = -1;
};

}  // namespace whiteboard
