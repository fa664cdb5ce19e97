#pragma once
#include <cstdint>
#include <string>

#include "frame/data/Constants.h"

namespace common {

// The pure rules of room matching: the lobby filter, room names and the size of a matching.
struct PhotonRoomRules {
  static constexpr const char* MODE_PROP_KEY = "C0";
  static constexpr const char* AID_PROP_KEY = "C1";
  static constexpr const char* RECENTRESULT_PROP_KEY = "C2";
  static constexpr int32_t MaxPlayers = 16;
  static constexpr int32_t kRoomNameRandomMax = 99'999'999;

  // "C0 = {mode} AND C1 = {app}", and " AND C2 = {result}" in versus with a recent result.
  static std::string RoomFilter(Constants::MatchingMode mode, int32_t applicationID,
                                Constants::MatchingGameResult recentResult);
  // "room_{host or first random}_{second random}".
  static std::string RoomName(int32_t hostUserID, int32_t firstRandom, int32_t secondRandom);

  struct Size {
    int32_t expectedTotal = 0;
    uint8_t roomSize = 0;
  };
  // The owner's start: teams × players, or MaxPlayers (room size kept) when that is not positive.
  static Size OwnerSize(int32_t numberOfTeams, int32_t numberOfPlayers, uint8_t previousRoomSize);
  // A member's start: teams × players kept to its low 8 bits; the room size is kept.
  static Size MemberSize(int32_t numberOfTeams, int32_t numberOfPlayers, uint8_t previousRoomSize);
};

}  // namespace common
