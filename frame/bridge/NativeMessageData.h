#pragma once
#include <string>

#include "frame/data/JsonRecord.h"

// A plain notification from the host, outside the request protocol.
struct NativeMessageData {
  std::string identifier;
};

KESTRONA_JSON_RECORD(NativeMessageData, identifier)
