#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace common {

// Room user ids: "{group-room session id}_{host user id}", the id a client has in the room
// service, its friend-lookup key and its team-store key.
struct PhotonUtil {
  // NetworkManager's chat group-room session id; 0 without a NetworkManager.
  static int32_t GetGroupRoomSessionID();

  // The first "digits_digits" anywhere in the text; (0, 0) when there is none or a part does not
  // fit an int (peers write these ids, so an overflow is read as a non-match).
  static void GetKestronaGroupRoomIDAndUserIDFromPhotonUserID(std::string_view photonUserID,
                                                              int32_t& groupRoomID,
                                                              int32_t& userID);

  static std::string MakePhotonUserID(int32_t groupRoomSessionID, int32_t userID);

  // The room user ids of the own session's other players (observers left out), in session order;
  // empty without a user list.
  static std::vector<std::string> GetPlayerIDsWithoutSelf();
};

}  // namespace common
