// The data texts of whiteboard events: an Add's samples and an Undo's target, recorded into a
// small board over a few entries so that flags, sorting and replays all run.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/Log.h"
#include "games/whiteboard/WBDrawingHistory.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::Log::SetEnabled(false);
  static const whiteboard::WBDrawColorData colours = whiteboard::WBDrawColorData::Default();
  static const whiteboard::WBThicknessData widths = whiteboard::WBThicknessData::Default();
  const std::string text(reinterpret_cast<const char*>(data), size);
  whiteboard::WBDrawingHistory history(48, 64);
  history.SetTables(&colours, &widths);
  using whiteboard::Constants;
  history.AddPixels({std::string(Constants::EventAdd), "[[1,1,0,0],[40,60,4,3]]", 1, 7}, true);
  history.AddPixels({std::string(Constants::EventAdd), text, 3, 7}, true);
  history.AddUndo({std::string(Constants::EventUndo), text, 4, 7}, true);
  history.AddClear({std::string(Constants::EventClear), "", 2, 8}, true);
  history.AddPixels({std::string(Constants::EventAdd), text, 5, 8}, true);
  (void)whiteboard::WBPixelDataArray::FromCompactJson(text);
  return 0;
}
