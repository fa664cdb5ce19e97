#pragma once
#include <string>

#include "frame/data/JsonRecord.h"

namespace whiteboard {

// An outgoing whiteboard event: its type and its JSON text.
struct PixelInDataArray {
  std::string type;
  std::string data;
};

// {"whiteboard_event": PixelInDataArray}, the body of an event request.
struct WsWhiteboardEventInData {
  PixelInDataArray whiteboard_event;
};

KESTRONA_JSON_RECORD(PixelInDataArray, type, data)
KESTRONA_JSON_RECORD(WsWhiteboardEventInData, whiteboard_event)

}  // namespace whiteboard
