#pragma once
#include <string_view>

#include "devtools/server/RequestScope.h"

namespace devserver {

// Chat groups, rooms, room users, session candidates, session creation and the user reset.
class RoomRequests {
 public:
  explicit RoomRequests(RequestScope& scope) : _scope(scope) {}

  ApiReply ChatGroups();
  ApiReply ResetUser(std::string_view userId);
  // Everything below "/v1/chat_groups/{g}/chat_group_rooms".
  ApiReply Route();

 private:
  ApiReply Rooms(ChatGroup& group);
  ApiReply RoomUsers(Room& room);
  ApiReply CreateSession(ChatGroup& group, Room& room);
  ApiReply Candidates(Room& room);
  nlohmann::json RoomJson(const Room& room);

  RequestScope& _scope;
};

}  // namespace devserver
