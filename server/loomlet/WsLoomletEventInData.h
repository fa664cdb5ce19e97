#pragma once
#include <cstdint>
#include <string>

#include "frame/data/JsonRecord.h"

namespace loomlet {

// An outgoing word-chain drawing event of one turn.
struct PixelInDataArray {
  std::string type;
  int32_t order = 0;
  std::string data;
};

// {"loomlet_event": PixelInDataArray}, the body of an event request.
struct WsLoomletEventInData {
  PixelInDataArray loomlet_event;
};

KESTRONA_JSON_RECORD(PixelInDataArray, type, order, data)
KESTRONA_JSON_RECORD(WsLoomletEventInData, loomlet_event)

}  // namespace loomlet
