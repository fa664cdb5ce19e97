#pragma once
#include <cstdint>
#include <string>

#include "frame/data/JsonRecord.h"

namespace whiteboard {

// A whiteboard event as the server stored it.
struct WBPixelOutDataArray {
  std::string type;
  std::string data;
  int32_t id = 0;
  int32_t user_id = 0;
};

// An event reply or push; the server may ask this client to compact the history.
struct WsWhiteboardEventData {
  WBPixelOutDataArray whiteboard_event;
  int32_t chat_group_room_session_id = 0;
  bool unify_request = false;
  int32_t unify_leave_count = 0;
};

KESTRONA_JSON_RECORD(WBPixelOutDataArray, type, data, id, user_id)
KESTRONA_JSON_RECORD(WsWhiteboardEventData, whiteboard_event, chat_group_room_session_id,
                     unify_request, unify_leave_count)

}  // namespace whiteboard
