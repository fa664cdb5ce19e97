#pragma once
#include "frame/states/ChannelTable.h"
#include "games/drawing_quiz/DQMainScene.h"
#include "games/drawing_quiz/flow/DQStateGameSync.h"
#include "games/drawing_quiz/flow/DQStates.h"

namespace drawing_quiz {

// The game's push channels, what the scene root does with each once its record is merged, and
// the state it leads to. Next, SelectTheme and Restart change state even when it is current.
using DQChannel = Channel<Constants::NetworkDataType, DQMainScene>;
using NDT = Constants::NetworkDataType;

inline constexpr DQChannel ChannelTbl[] = {
    {"DrawingQuizCreated", NDT::Create, "Create", &DQMainScene::OnCreate},
    {"DrawingQuizReady", NDT::Ready, "Ready", &DQMainScene::LogReady},
    {"DrawingQuizNext", NDT::Next, "Next", nullptr, &DQMainScene::Enter<DQStateGameStart>},
    {"DrawingQuizSelectTheme", NDT::SelectTheme, "SelectTheme", nullptr,
     &DQMainScene::Enter<DQStateDrawing>},
    {"DrawingQuizEvent", NDT::Event, "Event"},
    {"DrawingQuizFinishDrawing", NDT::FinishDrawing, "FinishDrawing", &DQMainScene::SendNext},
    {"DrawingQuizRequestGameData", NDT::RequestGameData, "RequestGameData"},
    {"DrawingQuizInput", NDT::Input, "Input"},
    {"DrawingQuizAnswerUpdated", NDT::AnswerUpdated, "AnswerUpdated"},
    {"DrawingQuizAnswerFinished", NDT::AnswerFinished, "AnswerFinished"},
    {"DrawingQuizConfirmResult", NDT::ConfirmResult, "ConfirmResult",
     &DQMainScene::OnConfirmResult},
    {"DrawingQuizUsersUpdated", NDT::UsersUpdated, "UsersUpdated"},
    {"DrawingQuizRestart", NDT::Restart, "Restart", &DQMainScene::ClearGameData,
     &DQMainScene::Enter<DQStateGameSync>},
};

inline constexpr ChannelTable<Constants::NetworkDataType, DQMainScene> Channels() {
  return ChannelTable<Constants::NetworkDataType, DQMainScene>(ChannelTbl);
}

}  // namespace drawing_quiz
