#pragma once
#include <vector>

#include "frame/data/JsonRecord.h"
#include "frame/bridge/KestronaUserData.h"

// The users a session may be created with.
struct NetUserListDataArray {
  std::vector<KestronaUserData> users;
};

KESTRONA_JSON_RECORD(NetUserListDataArray, users)
