/*
 * Ties each push channel's name to its record type and to the scene method that reacts to it.
 * MGMainScene::ReceiveListener merges the message first and then dispatches by type through this
 * table.
 */
#pragma once
#include "frame/states/ChannelTable.h"
#include "games/memory_game/MGMainScene.h"

namespace memorygame {

// The game's push channels and what the scene root does with each once its record is merged.
using MGChannel = Channel<Constants::NetworkDataType, MGMainScene>;

// The handlers take no message; they read the merged record. Destroyed names no handler, so its
// row asks for no reaction.
inline constexpr MGChannel ChannelTbl[] = {
    {"MemoryGameReady", Constants::NetworkDataType::Ready, "Ready", &MGMainScene::OnReady},
    {"MemoryGameCreated", Constants::NetworkDataType::Create, "Create", &MGMainScene::OnCreate},
    {"MemoryGameSelect", Constants::NetworkDataType::SelectCard, "SelectCard",
     &MGMainScene::OnSelectCard},
    {"MemoryGameNext", Constants::NetworkDataType::Next, "Next", &MGMainScene::OnNext},
    {"MemoryGameUsersUpdated", Constants::NetworkDataType::UsersUpdated, "UsersUpdated",
     &MGMainScene::OnUsersUpdated},
    {"MemoryGameDestroyed", Constants::NetworkDataType::Destroyed, "Destroyed"},
};

inline constexpr ChannelTable<Constants::NetworkDataType, MGMainScene> Channels() {
  return ChannelTable<Constants::NetworkDataType, MGMainScene>(ChannelTbl);
}

}  // namespace memorygame
