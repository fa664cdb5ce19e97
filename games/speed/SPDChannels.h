#pragma once
#include "frame/states/ChannelTable.h"
#include "games/speed/SPDMainScene.h"
#include "games/speed/data/Constants.h"

namespace speed {

// Speed's push channels, their kinds and the scene root's step for each once it is merged.
using SPDChannel = Channel<Constants::NetworkDataType, SPDMainScene>;

inline constexpr SPDChannel ChannelTbl[] = {
    {"SpeedCreated", Constants::NetworkDataType::Create, "Create", &SPDMainScene::OnCreate},
    {"SpeedReady", Constants::NetworkDataType::Ready, "Ready", &SPDMainScene::OnReady},
    {"SpeedDealt", Constants::NetworkDataType::Dealt, "Dealt"},
    {"SpeedPlay", Constants::NetworkDataType::Play, "Play", &SPDMainScene::OnPlay},
    {"SpeedUsersUpdated", Constants::NetworkDataType::UsersUpdated, "UsersUpdated",
     &SPDMainScene::OnUsersUpdated},
};

inline constexpr ChannelTable<Constants::NetworkDataType, SPDMainScene> Channels() {
  return ChannelTable<Constants::NetworkDataType, SPDMainScene>(ChannelTbl);
}

}  // namespace speed
