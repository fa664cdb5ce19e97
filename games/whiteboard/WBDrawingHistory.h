#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "games/whiteboard/PixelHistoryDataList.h"
#include "games/whiteboard/WBToolTables.h"
#include "server/whiteboard/WsWhiteboardEventData.h"
#include "ui/canvas/DrawingBase.h"

namespace whiteboard {

// The board as a history of recorded events and the buffer rendered from it. The history
// always begins with the base entry (a white snapshot, order 0).
class WBDrawingHistory : public common::DrawingBase {
 public:
  // The local pen's member in the previous-sample table.
  static constexpr int32_t LocalMember = 0;

  WBDrawingHistory(int width, int height);
  // A fresh white buffer and previous-sample table over the other's entries (shared, not
  // copied): for rendering the board as it stood at an earlier id.
  explicit WBDrawingHistory(const WBDrawingHistory& other);
  WBDrawingHistory& operator=(const WBDrawingHistory&) = delete;

  // The colour and width tables; unset, the game-data manager's, else black and width 2.
  void SetTables(const WBDrawColorData* colors, const WBThicknessData* thickness);

  // The local pen: a sample with x >= 0 is drawn; any other sample, or none, ends the stroke.
  // True when it ended one.
  bool UpdatePixel(const WBPixelData* sample);
  // A member's samples drawn in order, joined to the member's previous sample.
  void UpdatePixels(int32_t member, const std::vector<WBPixelData>& samples);
  void Draw(int32_t member, const WBPixelData& sample);

  // Whether an event of that type and id changes nothing because the history already holds
  // it: an id held already, an id of 0 or less, or an id a snapshot has taken in.
  bool IsHeld(Constants::NetworkDataType type, int32_t id) const;
  // Each records one event (unless held or unreadable) and with draw shows it; true when
  // recorded.
  bool AddPixels(const WBPixelOutDataArray& event, bool draw);
  bool AddUndo(const WBPixelOutDataArray& event, bool draw);
  bool AddClear(const WBPixelOutDataArray& event, bool draw);
  bool AddUnify(const WBPixelOutDataArray& event, bool draw);

  // Rebuilds the whole board from the base entry; the previous samples of members other than
  // the local pen start afresh.
  void RestoreHistory();
  // The board as it stood at maxOrder, rebuilt from the base entry.
  void RestoreHistory(int32_t maxOrder);
  // Back to the base entry alone, the buffer white.
  void Reset();

  PixelHistoryDataList& PixelHistory() { return _history; }
  const PixelHistoryDataList& PixelHistory() const { return _history; }
  // The highest id a snapshot has taken in (0 when none).
  int32_t UnifiedThrough() const { return _unifiedThrough; }
  uint64_t LastSerial() const { return _serial; }

  // Called after every whole replay, to draw what is not recorded yet on top.
  std::function<void()> onReplayed;

 private:
  void Record(PixelHistoryPtr entry);
  void Replay(int32_t maxOrder);
  engine::Color ColorOf(Constants::ColorType type) const;
  int32_t ThicknessOf(Constants::ThicknessType type) const;

  PixelHistoryDataList _history;
  std::map<int32_t, std::optional<WBPixelData>> _previous;
  const WBDrawColorData* _colors = nullptr;
  const WBThicknessData* _thickness = nullptr;
  int32_t _unifiedThrough = 0;
  uint64_t _serial = 0;
};

}  // namespace whiteboard
