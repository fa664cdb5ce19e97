/*
 * Feeds drawing events to a canvas plane, either at once or in a routine paced by the times stored
 * in the events. Both ways sort by id first, so the order of arrival does not matter. Processed
 * ids are recorded on the plane, and the timed replay skips them, so showing the same events again
 * needs ClearProcessedEvent beforehand.
 */
#include "games/drawing_quiz/draw/DQDrawing.h"

#include <algorithm>

#include "engine/Json.h"
#include "frame/time/GameTime.h"
#include "games/drawing_quiz/data/Constants.h"
#include "games/drawing_quiz/draw/DQPixelData.h"

namespace drawing_quiz {

common::DrawingEventType DQDrawing::ConvEventType(std::string_view type) const {
  switch (Constants::ConvEventDataType(type)) {
    case Constants::NetworkEventType::PixelData:
      return common::DrawingEventType::Add;
    case Constants::NetworkEventType::ClearPicture:
      return common::DrawingEventType::Clear;
    case Constants::NetworkEventType::UndoPicture:
      return common::DrawingEventType::Undo;
    case Constants::NetworkEventType::None:
      break;
  }
  return common::DrawingEventType::None;
}

bool DQDrawing::ReadSamples(std::string_view data, std::vector<PixelData>& out) const {
  std::vector<DQPixelData> samples;
  if (!DQPixelData::FromCompactJson(data, samples)) return false;
  // Reached only after a successful read, so out keeps its content when the text is unreadable.
  out.assign(samples.begin(), samples.end());
  return true;
}

bool DQDrawing::UpdateEventCommand(const DQOutputEventData& event) {
  bool applied = true;
  switch (Constants::ConvEventDataType(event.type)) {
    case Constants::NetworkEventType::UndoPicture:
      Undo();
      break;
    case Constants::NetworkEventType::ClearPicture:
      Clear();
      break;
    default:
      applied = false;
  }
  AddProcessedEvent(event.id);
  return applied;
}

void DQDrawing::SortById(std::vector<DQOutputEventData>& list) {
  std::stable_sort(list.begin(), list.end(),
                   [](const auto& a, const auto& b) { return a.id < b.id; });
}

void DQDrawing::UpdateEvents(std::vector<DQOutputEventData> list) {
  SortById(list);
  for (const auto& event : list) UpdateEvent(event);
}

int64_t DQDrawing::CommandTime(std::string_view data) {
  auto parsed = engine::json::Parse(data);
  if (!parsed || !parsed->is_object()) return 0;
  auto it = parsed->find("time");
  if (it == parsed->end() || !it->is_number_integer()) return 0;
  return it->is_number_unsigned() ? 0 : it->get<int64_t>();
}

engine::RoutineHandle DQDrawing::UpdateEventsAsync(std::vector<DQOutputEventData> list, float speed,
                                                   std::function<void()> onComplete,
                                                   int64_t maxTimeMs) {
  if (list.empty()) {
    if (onComplete) onComplete();
    return {};
  }
  SortById(list);
  // The routine owns its list, so events the caller logs later are not part of this replay.
  return StartRoutine(Replay(std::move(list), speed, std::move(onComplete), maxTimeMs));
}

engine::Routine DQDrawing::Replay(std::vector<DQOutputEventData> list, float speed,
                                  std::function<void()> onComplete, int64_t maxTimeMs) {
  const int64_t start = GameTime::UnixTimeStampMSNow();
  // A stamp outside the drawing window (a peer's bad clock or data) waits at most that long.
  auto due = [&](int64_t time) {
    // At speed 3, a stamp of 3000 ms is due once more than 1000 ms have passed since the start.
    // Negative stamps count as 0. Callers check that speed is above 0 first, which keeps the
    // division valid.
    const double t = static_cast<double>(std::clamp<int64_t>(time, 0, maxTimeMs));
    return t / speed < static_cast<double>(GameTime::UnixTimeStampMSNow() - start);
  };
  for (const DQOutputEventData& event : list) {
    // Checked when the event's turn comes, so an id applied to the plane during an earlier wait is
    // skipped as well.
    if (IsProcessedEvent(event.id)) continue;
    if (Constants::ConvEventDataType(event.type) == Constants::NetworkEventType::PixelData) {
      std::vector<DQPixelData> samples;
      DQPixelData::FromCompactJson(event.data, samples);
      for (const DQPixelData& sample : samples) {
        // A sample already due is drawn without waiting, so after a slow frame several samples
        // catch up in one go. At a speed of 0 or less each sample takes a frame.
        if (speed <= 0) {
          co_await engine::NextFrame{};
        } else {
          while (!due(sample.time)) co_await engine::NextFrame{};
        }
        UpdatePixel(sample);
      }
      // The samples went straight to UpdatePixel, so the id has to be recorded here. This happens
      // after the last sample, which leaves an interrupted event unrecorded.
      AddProcessedEvent(event.id);
      continue;
    }
    if (speed <= 0) {
      co_await engine::NextFrame{};
    } else {
      const int64_t time = CommandTime(event.data);
      while (!due(time)) co_await engine::NextFrame{};
    }
    // Records the id itself. An event of unknown type also gets here: it changes nothing on the
    // plane but still counts as processed.
    UpdateEventCommand(event);
  }
  // Runs only when the list has been played to its end; a routine stopped earlier never gets here.
  if (onComplete) onComplete();
}

}  // namespace drawing_quiz
