/*
 * Lists how many samples each Add request of a seat carried, parsing twice because the event's
 * data field is itself a string of JSON; unparsable entries are skipped.
 */
#include "WBBoardWorlds.h"

#include "engine/Json.h"

std::vector<size_t> WBBoardWorlds::PostedBatchSizes(const Seat& seat) const {
  std::vector<size_t> out;
  for (const auto& r : RequestsOf(seat, "POST", "whiteboard_events")) {
    auto body = engine::json::Parse(r.body);
    if (!body) continue;
    const auto& event = (*body)["whiteboard_event"];
    if (event.value("type", "") != "WhiteboardEvent::Add") continue;
    auto samples = engine::json::Parse(event.value("data", ""));
    if (samples && samples->is_array()) out.push_back(samples->size());
  }
  return out;
}
