#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Math.h"
#include "server/whiteboard/Constants.h"
#include "server/whiteboard/WBPixelData.h"

namespace whiteboard {

// One recorded event of the board.
struct PixelHistoryData {
  Constants::NetworkDataType type = Constants::NetworkDataType::None;
  int32_t order = 0;  // the event id; 0 for the base entry
  int32_t userID = 0;
  // Unify and base entries: the whole board, bottom row first.
  std::shared_ptr<const std::vector<engine::Color>> snapshot;
  std::vector<WBPixelData> pixels;  // Add entries
  int32_t undoOrder = 0;            // Undo entries
  bool removeFlag = false;          // withdrawn by an Undo
  // Wiped by a live Clear with a higher id; derived at each full replay.
  bool clearFlag = false;
  // Counts up with every entry recorded, in the order they were recorded.
  uint64_t serial = 0;

  bool IsAddOrClear() const {
    return type == Constants::NetworkDataType::PixelData ||
           type == Constants::NetworkDataType::ClearPicture;
  }
};

using PixelHistoryPtr = std::shared_ptr<PixelHistoryData>;

}  // namespace whiteboard
