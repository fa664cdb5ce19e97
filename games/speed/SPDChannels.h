#pragma once
#include "frame/ChannelTable.h"
#include "games/speed/data/Constants.h"

namespace speed {

class SPDMainScene;

// Speed's push channels and their kinds.
using SPDChannel = Channel<Constants::NetworkDataType, SPDMainScene>;

inline constexpr SPDChannel ChannelTbl[] = {
    {"SpeedCreated", Constants::NetworkDataType::Create, "Create"},
    {"SpeedReady", Constants::NetworkDataType::Ready, "Ready"},
    {"SpeedDealt", Constants::NetworkDataType::Dealt, "Dealt"},
    {"SpeedPlay", Constants::NetworkDataType::Play, "Play"},
    {"SpeedUsersUpdated", Constants::NetworkDataType::UsersUpdated, "UsersUpdated"},
};

inline constexpr ChannelTable<Constants::NetworkDataType, SPDMainScene> Channels() {
  return ChannelTable<Constants::NetworkDataType, SPDMainScene>(ChannelTbl);
}

}  // namespace speed
