#pragma once
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <set>
#include <string>
#include <string_view>

#include "devtools/server/ReadyRule.h"

namespace devserver::quorvel {

// The voting game's server side. The owner creates a game of five questions about the
// players; each question opens on "next/{n}", takes one vote per player and closes when all
// have voted or on the tick after its window; one confirmation moves on. A request that comes
// after its step (a lost push, a late poll) gets that step's push again, to the asker alone.
class QuorvelRules : public ReadyGameRules {
 public:
  static constexpr const char* kFamily = "quorvel";
  static constexpr int kAppId = 23;
  static constexpr const char* kReady = "QuorvelReady";
  static constexpr const char* kCreated = "QuorvelCreated";
  static constexpr const char* kNext = "QuorvelNext";
  static constexpr const char* kVote = "QuorvelVote";
  static constexpr const char* kConfirmResult = "QuorvelConfirmResult";
  static constexpr const char* kFinishConfirmResult = "QuorvelFinishConfirmResult";
  static constexpr const char* kPastOpen = "QuorvelPastVotingResultsOpen";
  static constexpr const char* kPastClose = "QuorvelPastVotingResultsClose";
  static constexpr const char* kUsersUpdated = "QuorvelUsersUpdated";
  static constexpr const char* kRestart = "QuorvelRestart";
  static constexpr const char* kVoteDeadline = "vote_close";

  static constexpr int kQuestionsPerGame = 5;
  static constexpr int kAnswerSeconds = 15;
  static constexpr int kResultSeconds = 10;
  // Past the answer window's end: the clients' 3 s of delay and a grace for their requests.
  static constexpr int kVoteGraceSeconds = 5;
  static constexpr long kDaySeconds = 24 * 60 * 60;

  explicit QuorvelRules(unsigned seed = std::random_device{}());

  int AppId() const override { return kAppId; }
  nlohmann::json NewRecord(GameContext& context) const override;
  GameReply Handle(GameContext& context, const GameRequest& request) const override;
  void OnUserLeft(GameContext& context) const override;
  void OnDeadline(GameContext& context, std::string_view name) const override;

  // {"quorvel_master": ...}: the bank, or only its version when the asker has it.
  static nlohmann::json Master(std::string_view askedVersion);

 private:
  // What the record does not show: per session, the current question's voters and steps.
  struct Progress {
    std::set<int> voters;
    bool closed = false;
    bool confirmed = false;
    bool finishConfirmed = false;
    int games = 0;  // games created in this session
  };

  GameReply Create(GameContext& context) const;
  GameReply Next(GameContext& context, const std::string& order) const;
  GameReply Vote(GameContext& context, const GameRequest& request) const;
  GameReply ConfirmResult(GameContext& context) const;
  GameReply FinishConfirmResult(GameContext& context) const;
  GameReply Restart(GameContext& context) const;
  GameReply PastResults(GameContext& context, bool open) const;

  void CloseVoting(GameContext& context) const;
  void FilePastResult(GameContext& context, nlohmann::json& record) const;
  nlohmann::json& GameRecord(GameContext& context) const;
  Progress& ProgressOf(GameContext& context) const;
  GameReply Reply(const nlohmann::json& record) const { return {200, Ready().Wrap(record)}; }
  // The asker alone gets the step's push again; the reply is the record.
  GameReply Repeat(GameContext& context, const char* channel, const nlohmann::json& record) const;
  std::string PageUrl(GameContext& context, const std::string& page) const;
  static long NowSeconds(GameContext& context);

  mutable std::mt19937 _random;
  mutable std::map<int, Progress> _progress;          // by session id
  mutable std::map<int, nlohmann::json> _pastByRoom;  // the room's finished games
  mutable int _pastIds = 0;
};

}  // namespace devserver::quorvel
