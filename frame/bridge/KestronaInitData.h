/*
 * Maps the host's init values onto a plain record with a default for every member. The macro at
 * the end lists the members that take part in the JSON conversion, so a new field must be added
 * there too.
 */
#pragma once
#include <cstdint>
#include <string>

#include "frame/data/Constants.h"
#include "frame/data/JsonRecord.h"

// The host's init values, the reply of "getInitValue". Field names are the host's JSON keys.
struct KestronaInitData {
  int32_t chat_group_id = 0;
  std::string api_host;
  std::string device_id;
  std::string token;
  int32_t user_id = 0;
  int32_t chat_group_room_id = 0;
  int32_t chat_group_room_session_id = 0;
  std::string platform;
  std::string app_version;
  std::string accept_language;
  bool is_observer = false;
  common::Constants::MatchingMode matching_mode = common::Constants::MatchingMode::None;
  // EnvProvider::EnvFileName knows "staging" and "development"; any other value selects
  // production.
  std::string build_env;
};

KESTRONA_JSON_RECORD(KestronaInitData, chat_group_id, api_host, device_id, token, user_id,
                     chat_group_room_id, chat_group_room_session_id, platform, app_version,
                     accept_language, is_observer, matching_mode, build_env)
