#pragma once
#include <cstdint>
#include <string>

#include "frame/data/JsonRecord.h"

namespace drawing_quiz {

// A drawing event as the server stored it: its id and the drawer.
struct DQOutputEventData {
  std::string type;
  std::string data;
  int32_t id = 0;
  int32_t user_id = 0;
};

// {"drawing_quiz_event": DQOutputEventData}, an event reply or push.
struct DQReceiveEventData {
  DQOutputEventData drawing_quiz_event;
};

KESTRONA_JSON_RECORD(DQOutputEventData, type, data, id, user_id)
KESTRONA_JSON_RECORD(DQReceiveEventData, drawing_quiz_event)

}  // namespace drawing_quiz
