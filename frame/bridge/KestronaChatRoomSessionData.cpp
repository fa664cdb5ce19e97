/*
 * Finds a session's owner by a linear scan that stops at the first flagged member.
 */
#include "frame/bridge/KestronaChatRoomSessionData.h"

#include "engine/Log.h"

int32_t KestronaChatRoomSessionData::OwnerUserID() const {
  for (const auto& member : chat_group_room_session_users)
    if (member.is_owner) return member.user.id;
  engine::Log::Warning("OwnerUserID Is 0");
  return 0;
}
