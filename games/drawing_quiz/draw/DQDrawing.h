#pragma once
#include <cstdint>
#include <functional>
#include <limits>
#include <string_view>
#include <vector>

#include "engine/Routine.h"
#include "server/drawing_quiz/DQReceiveEventData.h"
#include "ui/canvas/Drawing.h"

namespace drawing_quiz {

// A canvas plane of the drawing quiz: applies the game's drawing events once each, at once or
// on a timeline at a playback speed. Its owner sets its size; it does not initialise itself.
class DQDrawing : public Drawing {
 public:
  // Longest replay timeline by default; callers pass the drawing window's length.
  static constexpr int64_t NoTimeLimit = std::numeric_limits<int64_t>::max();

  DQDrawing() { initOnStart = false; }

  void UpdateEvent(const DQOutputEventData& event) { Drawing::UpdateEvent(event); }
  // Undo and Clear; false for any other type. The id is recorded in every case.
  bool UpdateEventCommand(const DQOutputEventData& event);
  // Applies the events at once, by id.
  void UpdateEvents(std::vector<DQOutputEventData> list);
  // Replays the events, by id, at `speed` times the drawer's pace (one sample or command a
  // frame for a speed of 0 or less); times beyond maxTimeMs are read as maxTimeMs. With no
  // events onComplete runs at once and no routine is returned.
  engine::RoutineHandle UpdateEventsAsync(std::vector<DQOutputEventData> list, float speed,
                                          std::function<void()> onComplete,
                                          int64_t maxTimeMs = NoTimeLimit);

  // The time of a Clear or Undo: the member "time" of its data, 0 when absent or unreadable.
  static int64_t CommandTime(std::string_view data);
  static void SortById(std::vector<DQOutputEventData>& list);

 protected:
  common::DrawingEventType ConvEventType(std::string_view type) const override;
  bool ReadSamples(std::string_view data, std::vector<PixelData>& out) const override;

 private:
  engine::Routine Replay(std::vector<DQOutputEventData> list, float speed,
                         std::function<void()> onComplete, int64_t maxTimeMs);
};

}  // namespace drawing_quiz
