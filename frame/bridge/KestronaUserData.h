#pragma once
#include <cstdint>
#include <string>

#include "frame/data/JsonRecord.h"

// A member of a session as the host describes it.
struct KestronaUserData {
  int32_t id = 0;
  std::string name;
  std::string gender;
  std::string user_image;
  std::string twitter_id;
  bool is_connected = false;
};

KESTRONA_JSON_RECORD(KestronaUserData, id, name, gender, user_image, twitter_id, is_connected)
