/*
 * Binds each server push channel to a kind and, for most rows, to the QVMainScene method that
 * reacts to it. QVReceiverHandler looks up channel names and kinds here, and
 * QVMainScene::ReceiveListener dispatches through the same rows after merging the record.
 */
#pragma once
#include "frame/states/ChannelTable.h"
#include "games/quorvel/QVMainScene.h"

namespace quorvel {

// The game's push channels (each carries the whole record under "quorvel") and what the scene
// root does with each once its record is merged.
using QVChannel = Channel<Constants::NetworkDataType, QVMainScene>;
using NDT = Constants::NetworkDataType;

// RequestGameData and UsersUpdated name no handler, so the scene root has no step of its own for
// them beyond the merge.
inline constexpr QVChannel ChannelTbl[] = {
    {"QuorvelCreated", NDT::Create, "Create", &QVMainScene::OnCreate},
    {"QuorvelReady", NDT::Ready, "Ready", &QVMainScene::OnReady},
    {"QuorvelNext", NDT::Next, "Next", &QVMainScene::OnNext},
    {"QuorvelVote", NDT::Vote, "Vote", &QVMainScene::OnVote},
    {"QuorvelConfirmResult", NDT::ConfirmResult, "ConfirmResult", &QVMainScene::OnConfirmResult},
    {"QuorvelFinishConfirmResult", NDT::FinishConfirmResult, "FinishConfirmResult",
     &QVMainScene::OnFinishConfirmResult},
    {"QuorvelRequestGameData", NDT::RequestGameData, "RequestGameData"},
    {"QuorvelPastVotingResultsOpen", NDT::QuorvelPastVotingResultsOpen,
     "QuorvelPastVotingResultsOpen", &QVMainScene::OnPastVotingResultsOpen},
    {"QuorvelPastVotingResultsClose", NDT::QuorvelPastVotingResultsClose,
     "QuorvelPastVotingResultsClose", &QVMainScene::OnPastVotingResultsClose},
    {"QuorvelUsersUpdated", NDT::UsersUpdated, "UsersUpdated"},
    {"QuorvelRestart", NDT::Restart, "Restart", &QVMainScene::OnRestart},
};

// Built from ChannelTbl at each call, so a new row reaches both the receiver's lookups and the
// scene's dispatch.
inline constexpr ChannelTable<Constants::NetworkDataType, QVMainScene> Channels() {
  return ChannelTable<Constants::NetworkDataType, QVMainScene>(ChannelTbl);
}

}  // namespace quorvel
