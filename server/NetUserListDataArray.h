#pragma once
#include <vector>

#include "frame/JsonRecord.h"
#include "frame/KestronaUserData.h"

// The users a session may be created with.
struct NetUserListDataArray {
  std::vector<KestronaUserData> users;
};

KESTRONA_JSON_RECORD(NetUserListDataArray, users)
