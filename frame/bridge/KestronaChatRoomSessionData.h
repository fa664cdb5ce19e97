#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "frame/data/JsonRecord.h"
#include "frame/bridge/KestronaUserData.h"

// A chat-room session and its members, in the host's order.
struct KestronaChatRoomSessionData {
  struct SessionUser {
    bool is_player = false;
    bool is_deleted = false;
    bool is_owner = false;
    bool is_observer = false;
    KestronaUserData user;
  };

  int32_t id = 0;
  int32_t app_id = 0;
  std::string app_type;
  std::vector<SessionUser> chat_group_room_session_users;

  // The user id of the first member flagged as owner; 0 (with a warning) when none is.
  int32_t OwnerUserID() const;
};

KESTRONA_JSON_RECORD(KestronaChatRoomSessionData::SessionUser, is_player, is_deleted, is_owner,
                     is_observer, user)
KESTRONA_JSON_RECORD(KestronaChatRoomSessionData, id, app_id, app_type,
                     chat_group_room_session_users)
