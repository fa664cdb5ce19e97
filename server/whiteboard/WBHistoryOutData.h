#pragma once
#include <cstdint>
#include <vector>

#include "frame/data/JsonRecord.h"
#include "server/whiteboard/WsWhiteboardEventData.h"

namespace whiteboard {

// The stored events of the session's board.
struct WBHistoryOutData {
  std::vector<WBPixelOutDataArray> whiteboard_events;
  int32_t chat_group_room_session_id = 0;
};

KESTRONA_JSON_RECORD(WBHistoryOutData, whiteboard_events, chat_group_room_session_id)

}  // namespace whiteboard
