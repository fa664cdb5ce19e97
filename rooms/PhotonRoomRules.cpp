/*
 * Turns matching parameters into a lobby query, a room name and a player count, holding no state:
 * the previous room size comes in as an argument and goes back out where it is to be kept.
 */
#include "rooms/PhotonRoomRules.h"

namespace common {

std::string PhotonRoomRules::RoomFilter(Constants::MatchingMode mode, int32_t applicationID,
                                        Constants::MatchingGameResult recentResult) {
  std::string filter = std::string(MODE_PROP_KEY) + " = " +
                       std::to_string(static_cast<int32_t>(mode)) + " AND " + AID_PROP_KEY + " = " +
                       std::to_string(applicationID);
  // Other modes drop the recent result, so a Friend search filters on C0 and C1 alone.
  if (mode == Constants::MatchingMode::Versus &&
      recentResult != Constants::MatchingGameResult::None) {
    filter += std::string(" AND ") + RECENTRESULT_PROP_KEY + " = " +
              std::to_string(static_cast<int32_t>(recentResult));
  }
  return filter;
}

std::string PhotonRoomRules::RoomName(int32_t hostUserID, int32_t firstRandom,
                                      int32_t secondRandom) {
  // A host id of 0 counts as no host: (0, 5, 9) gives room_5_9, while (42, 5, 9) gives room_42_9.
  int32_t first = hostUserID == 0 ? firstRandom : hostUserID;
  return "room_" + std::to_string(first) + "_" + std::to_string(secondRandom);
}

PhotonRoomRules::Size PhotonRoomRules::OwnerSize(int32_t numberOfTeams, int32_t numberOfPlayers,
                                                 uint8_t previousRoomSize) {
  // Widened before multiplying, as the product of two int32 values can overflow. 2 teams of 3 give
  // {6, 6}; 0 teams with a previous size of 4 give {16, 4}.
  int64_t total = static_cast<int64_t>(numberOfTeams) * numberOfPlayers;
  if (total <= 0) return {MaxPlayers, previousRoomSize};
  return {static_cast<int32_t>(total), static_cast<uint8_t>(total & 0xFF)};
}

PhotonRoomRules::Size PhotonRoomRules::MemberSize(int32_t numberOfTeams, int32_t numberOfPlayers,
                                                  uint8_t previousRoomSize) {
  int64_t total = static_cast<int64_t>(numberOfTeams) * numberOfPlayers;
  return {static_cast<int32_t>(total & 0xFF), previousRoomSize};
}

}  // namespace common
