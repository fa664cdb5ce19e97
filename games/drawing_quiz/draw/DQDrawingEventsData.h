#pragma once
#include <vector>

#include "frame/data/JsonRecord.h"
#include "server/drawing_quiz/DQReceiveEventData.h"

namespace drawing_quiz {

// The event log of a GET info reply: {"drawing_quiz_events": [event, ...]}.
struct DQDrawingEventsData {
  std::vector<DQOutputEventData> drawing_quiz_events;
};
KESTRONA_JSON_RECORD(DQDrawingEventsData, drawing_quiz_events)

}  // namespace drawing_quiz
