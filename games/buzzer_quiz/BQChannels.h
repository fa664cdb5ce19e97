#pragma once
#include "frame/states/ChannelTable.h"
#include "games/buzzer_quiz/BQMainScene.h"
#include "games/buzzer_quiz/flow/BQStateGameSync.h"
#include "games/buzzer_quiz/play/BQStateGameStart.h"

namespace buzzer_quiz {

// The game's push channels, what the scene root does with each once its record is merged,
// and the state it leads to.
using BQChannel = Channel<Constants::NetworkDataType, BQMainScene>;

inline constexpr BQChannel ChannelTbl[] = {
    // The creation's channel is "BuzzerQuizCreated" although its type is Create.
    {"BuzzerQuizCreated", Constants::NetworkDataType::Create, "Create"},
    {"BuzzerQuizReady", Constants::NetworkDataType::Ready, "Ready", &BQMainScene::LogReady},
    {"BuzzerQuizNext", Constants::NetworkDataType::Next, "Next", &BQMainScene::StopNext,
     &BQMainScene::Goto<BQStateGameStart>},
    {"BuzzerQuizPressBuzzer", Constants::NetworkDataType::PressBuzzer, "PressBuzzer",
     &BQMainScene::PressBuzzer},
    {"BuzzerQuizAnswer", Constants::NetworkDataType::Answer, "Answer", &BQMainScene::Answer},
    {"BuzzerQuizResult", Constants::NetworkDataType::Result, "Result"},
    {"BuzzerQuizRequestGameData", Constants::NetworkDataType::RequestGameData, "RequestGameData"},
    {"BuzzerQuizAnswerTimeUp", Constants::NetworkDataType::AnswerTimeUp, "AnswerTimeUp",
     &BQMainScene::AnswerTimeUp},
    {"BuzzerQuizBuzzerTimeUp", Constants::NetworkDataType::BuzzerTimeUp, "BuzzerTimeUp",
     &BQMainScene::BuzzerTimeUp},
    {"BuzzerQuizUsersUpdated", Constants::NetworkDataType::UsersUpdated, "UsersUpdated"},
    {"BuzzerQuizRestart", Constants::NetworkDataType::Restart, "Restart",
     &BQMainScene::ClearGameData, &BQMainScene::Goto<BQStateGameSync>},
};

inline constexpr ChannelTable<Constants::NetworkDataType, BQMainScene> Channels() {
  return ChannelTable<Constants::NetworkDataType, BQMainScene>(ChannelTbl);
}

}  // namespace buzzer_quiz
