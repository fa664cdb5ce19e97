/*
 * Ties each push channel's name to its kind, its short name and the main state's method for it.
 * The receiver handler looks kinds and names up here, and WTStateMain dispatches through the same
 * rows, so a push is described in one place.
 */
#pragma once
#include "frame/states/ChannelTable.h"
#include "games/work_timer/data/Constants.h"
#include "games/work_timer/flow/WTStateMain.h"

namespace work_timer {

// The push channels and the main state's reaction to each, once its record is merged.
using WTChannel = Channel<Constants::NetworkDataType, WTStateMain>;

// A push on "WorkTimerSetComment", for example, becomes SetComment and ends in RedrawUserList.
// NetworkDataType::None has no row, so no channel leads to it.
inline constexpr WTChannel ChannelTbl[] = {
    {"WorkTimerStartTimer", Constants::NetworkDataType::StartTimer, "StartTimer",
     &WTStateMain::RedrawTimer},
    {"WorkTimerStopTimer", Constants::NetworkDataType::StopTimer, "StopTimer",
     &WTStateMain::RedrawTimer},
    {"WorkTimerRestartTimer", Constants::NetworkDataType::RestartTimer, "RestartTimer",
     &WTStateMain::RedrawTimer},
    {"WorkTimerEndTimer", Constants::NetworkDataType::EndTimer, "EndTimer",
     &WTStateMain::RedrawTimer},
    {"WorkTimerSetComment", Constants::NetworkDataType::SetComment, "SetComment",
     &WTStateMain::RedrawUserList},
    {"WorkTimerJoinUser", Constants::NetworkDataType::JoinUser, "JoinUser",
     &WTStateMain::OnJoinUser},
    {"WorkTimerUsersUpdated", Constants::NetworkDataType::UsersUpdated, "UsersUpdated",
     &WTStateMain::RedrawUserList},
};

inline constexpr ChannelTable<Constants::NetworkDataType, WTStateMain> Channels() {
  return ChannelTable<Constants::NetworkDataType, WTStateMain>(ChannelTbl);
}

}  // namespace work_timer
