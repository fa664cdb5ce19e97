/*
 * Builds and reads the room user ids that tie a player to a group-room session, taking the session
 * and the players from the server managers. MakePhotonUserID and the parser are inverses for
 * non-negative numbers: (12, 34) becomes 12_34 and back.
 */
#include "rooms/PhotonUtil.h"

#include <cctype>
#include <charconv>

#include "server/NetworkManager.h"
#include "server/UserDataManager.h"

namespace common {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool ParseInt(std::string_view digits, int32_t& out) {
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), out);
  // The whole run must be consumed, and a number beyond int32 fails with an error code instead of
  // wrapping.
  return ec == std::errc() && end == digits.data() + digits.size();
}

}  // namespace

int32_t PhotonUtil::GetGroupRoomSessionID() {
  NetworkManager* network = NetworkManager::Instance();
  return network ? network->ChatGroupRoomSessionID() : 0;
}

void PhotonUtil::GetKestronaGroupRoomIDAndUserIDFromPhotonUserID(std::string_view text,
                                                                 int32_t& groupRoomID,
                                                                 int32_t& userID) {
  groupRoomID = 0;
  userID = 0;
  // The leftmost match of (\d+)_(\d+): a digit run that a '_' and a digit follow. A run that
  // fails fails from every later start inside it, so runs are tried whole.
  size_t i = 0;
  while (i < text.size()) {
    if (!IsDigit(text[i])) {
      ++i;
      continue;
    }
    size_t firstEnd = i;
    while (firstEnd < text.size() && IsDigit(text[firstEnd])) ++firstEnd;
    // In a1b22_7_9 the run 1 fails here and 22 passes, so the result is (22, 7) and _9 is ignored.
    if (firstEnd + 1 < text.size() && text[firstEnd] == '_' && IsDigit(text[firstEnd + 1])) {
      size_t secondEnd = firstEnd + 1;
      while (secondEnd < text.size() && IsDigit(text[secondEnd])) ++secondEnd;
      int32_t group = 0;
      int32_t user = 0;
      // Both parts go into locals first, so an overflow in either leaves (0, 0): 99999999999_5
      // yields no partial result, and later text is not tried.
      if (ParseInt(text.substr(i, firstEnd - i), group) &&
          ParseInt(text.substr(firstEnd + 1, secondEnd - firstEnd - 1), user)) {
        groupRoomID = group;
        userID = user;
      }
      return;
    }
    i = firstEnd;
  }
}

std::string PhotonUtil::MakePhotonUserID(int32_t groupRoomSessionID, int32_t userID) {
  return std::to_string(groupRoomSessionID) + "_" + std::to_string(userID);
}

std::vector<std::string> PhotonUtil::GetPlayerIDsWithoutSelf() {
  std::vector<std::string> ids;
  UserDataManager* users = UserDataManager::Instance();
  if (!users) return ids;
  // Read once, so the ids share one session prefix; without a NetworkManager it is 0 and user 34
  // becomes 0_34.
  int32_t session = GetGroupRoomSessionID();
  for (int32_t id : users->GetPlayerIDsWithoutSelf()) ids.push_back(MakePhotonUserID(session, id));
  return ids;
}

}  // namespace common
