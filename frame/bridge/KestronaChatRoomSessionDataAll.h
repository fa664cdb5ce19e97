/*
 * Wraps the session one level deep, under the key chat_group_room_session.
 */
#pragma once
#include "frame/bridge/KestronaChatRoomSessionData.h"

// The reply of "getSession".
struct KestronaChatRoomSessionDataAll {
  KestronaChatRoomSessionData chat_group_room_session;
};

KESTRONA_JSON_RECORD(KestronaChatRoomSessionDataAll, chat_group_room_session)
