#pragma once
#include <chrono>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <string_view>

#include "devtools/server/ReadyRule.h"
#include "devtools/server/buzzer_quiz/BuzzerQuizQuestionBank.h"

namespace devserver::buzzer_quiz {

// The buzzer quiz's server side: the owner's rules create the game, the players buzz, the
// server judges every picked character and keeps the scores, and it decides when a question
// and the game end. Every reply and push carries the whole record under "buzzer_quiz".
class BuzzerQuizRules : public ReadyGameRules {
 public:
  static constexpr const char* kFamily = "buzzer_quiz";
  static constexpr const char* kReady = "BuzzerQuizReady";
  static constexpr const char* kCreated = "BuzzerQuizCreated";
  static constexpr const char* kNext = "BuzzerQuizNext";
  static constexpr const char* kPressBuzzer = "BuzzerQuizPressBuzzer";
  static constexpr const char* kAnswer = "BuzzerQuizAnswer";
  static constexpr const char* kResult = "BuzzerQuizResult";
  static constexpr const char* kAnswerTimeUp = "BuzzerQuizAnswerTimeUp";
  static constexpr const char* kBuzzerTimeUp = "BuzzerQuizBuzzerTimeUp";
  static constexpr const char* kUsersUpdated = "BuzzerQuizUsersUpdated";
  static constexpr const char* kRestart = "BuzzerQuizRestart";

  static constexpr int kCorrectAnswerPoint = 2;
  // The answerer reports its own answer time; the server's deadline only catches an answerer
  // that cannot (its window closed, its connection gone). It allows the client's pause before
  // the picker (after a granted buzz) and a margin for the report on its way.
  static constexpr const char* kAnswerDeadline = "answer";
  static constexpr std::chrono::milliseconds kClaimPause{1000};
  static constexpr std::chrono::milliseconds kAnswerGrace{2000};
  enum AnswerStatus { kNone = 0, kAnswering = 1, kCorrectAnswer = 2, kIncorrectAnswer = 3 };

  explicit BuzzerQuizRules(const BuzzerQuizQuestionBank& bank = BuzzerQuizQuestionBank::BuiltIn(),
                           unsigned seed = std::random_device{}());

  nlohmann::json NewRecord(GameContext& context) const override;
  GameReply Handle(GameContext& context, const GameRequest& request) const override;
  void OnUserLeft(GameContext& context) const override;
  void OnDeadline(GameContext& context, std::string_view name) const override;

 private:
  GameReply Create(GameContext& context, const GameRequest& request) const;
  GameReply Next(GameContext& context, int progress) const;
  GameReply PressBuzzer(GameContext& context, int progress) const;
  GameReply Answer(GameContext& context, int progress, const GameRequest& request) const;
  GameReply AnswerTimeUp(GameContext& context, int progress) const;
  GameReply BuzzerTimeUp(GameContext& context, int progress) const;
  GameReply Restart(GameContext& context) const;

  // The record with every member present, whatever an earlier version of it held.
  nlohmann::json& GameRecord(GameContext& context) const;
  GameReply Reply(const nlohmann::json& record) const { return {200, Ready().Wrap(record)}; }
  // Refuses a question request whose number is not the current question or that comes after
  // the question has ended; null when it may go on.
  std::optional<GameReply> CheckOpenQuestion(GameContext& context, int progress) const;
  bool QuestionEnded(const GameContext& context) const;
  // The answerer loses the turn (a wrong pick, the answer time or leaving).
  static void LoseTurn(nlohmann::json& record, int userId);
  // Takes the open turn from `userId` as a time-up and pushes it (with the result when the
  // game ends by it). The caller has checked that the player holds the open turn.
  void TakeTurn(GameContext& context, nlohmann::json& record, int userId) const;
  // The answer's deadline from now: the answer time, with the claim pause after a new buzz.
  void SetAnswerDeadline(GameContext& context, bool afterBuzz) const;
  // Ends the current question; when the game is over too, sets is_finished. True then.
  bool EndQuestion(GameContext& context, nlohmann::json& record) const;
  // After a push that may have ended the game, the result push follows it.
  void PushResultIfFinished(GameContext& context, const nlohmann::json& record) const;
  static bool NobodyCanAnswer(const nlohmann::json& record);

  const BuzzerQuizQuestionBank& _bank;
  mutable std::mt19937 _random;
  // Per session: the number of the last question that has ended (0 before the first), so that
  // next is accepted once per question and only after it.
  mutable std::map<int, int> _endedProgress;
};

}  // namespace devserver::buzzer_quiz
