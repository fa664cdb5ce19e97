#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "frame/data/JsonRecord.h"
#include "frame/bridge/KestronaChatRoomSessionData.h"
#include "frame/bridge/KestronaUserData.h"

// A room's session: the host's session record, nothing more.
struct NetChatGroupRoomSession : KestronaChatRoomSessionData {};

// A chat room of a group with its users and sessions.
struct NetChatGroupRoomData {
  int32_t id = 0;
  std::string name;
  int32_t chat_group_id = 0;
  std::vector<KestronaUserData> users;
  std::vector<NetChatGroupRoomSession> chat_group_room_sessions;
};

struct NetChatGroupRoomDataArray {
  std::vector<NetChatGroupRoomData> chat_group_rooms;
};

// The reply of joining a room.
struct NetJoinRoomData {
  NetChatGroupRoomData chat_group_room;
};

KESTRONA_JSON_RECORD(NetChatGroupRoomSession, id, app_id, app_type, chat_group_room_session_users)
KESTRONA_JSON_RECORD(NetChatGroupRoomData, id, name, chat_group_id, users, chat_group_room_sessions)
KESTRONA_JSON_RECORD(NetChatGroupRoomDataArray, chat_group_rooms)
KESTRONA_JSON_RECORD(NetJoinRoomData, chat_group_room)
