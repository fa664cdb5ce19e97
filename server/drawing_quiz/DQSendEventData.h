#pragma once
#include <string>

#include "frame/data/JsonRecord.h"

namespace drawing_quiz {

// The drawing quiz's outgoing drawing event: its type and its JSON text.
struct DQInputEventData {
  std::string type;
  std::string data;
};

// {"drawing_quiz_event": DQInputEventData}, the body of an event request.
struct DQSendEventData {
  DQInputEventData drawing_quiz_event;
};

KESTRONA_JSON_RECORD(DQInputEventData, type, data)
KESTRONA_JSON_RECORD(DQSendEventData, drawing_quiz_event)

}  // namespace drawing_quiz
