#pragma once
#include "frame/states/ChannelTable.h"
#include "games/loomlet/data/Constants.h"

namespace loomlet {

class GameScene;

// The game's push channels. Drawing events come on one channel whatever their type; the
// type in the message gives their kind (Constants::GetNetworkDataType).
using LMChannel = Channel<Constants::NetworkDataType, GameScene>;

inline constexpr LMChannel ChannelTbl[] = {
    {"LoomletCreated", Constants::NetworkDataType::StartGame, "StartGame"},
    {"LoomletEvent", Constants::NetworkDataType::PixelData, "PixelData"},
    {"LoomletUpdated", Constants::NetworkDataType::Update, "Update"},
    {"LoomletFinished", Constants::NetworkDataType::Finished, "Finished"},
    {"LoomletDestroyed", Constants::NetworkDataType::Destroyed, "Destroyed"},
};

inline constexpr ChannelTable<Constants::NetworkDataType, GameScene> Channels() {
  return ChannelTable<Constants::NetworkDataType, GameScene>(ChannelTbl);
}

}  // namespace loomlet
