#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Disposable.h"
#include "engine/Event.h"
#include "frame/data/Constants.h"
#include "games/martial/core/MAR_MatchState.h"
#include "games/martial/flow/MAR_FlowScreens.h"
#include "games/martial/flow/MAR_VersusDecision.h"

struct MatchingGameResultResponse;

namespace martial {

class MAR_UIController;
class MAR_UIMatchFixed;
class MAR_UIMatchmaking;
class MAR_UIMatchResult;

// The versus half of the match flow: two host groups of two are matched through the matching
// API and the room service, play team 1 against team 2 until a team has the points that win,
// and every client posts its own team's outcome. It sits on the match controller's object and
// goes with the scene; a new match reloads the scene.
class MAR_VersusModeFlow : public engine::Behaviour, public MAR_VersusFlow {
 public:
  static constexpr double MatchFixedNotBefore = 2;
  static constexpr double ResultSeconds = 10;
  static constexpr double ScoreSeconds = 10;
  static constexpr double FinishMonitorSeconds = 1;
  static constexpr uint8_t VersusModeDataId = 6;

  // Builds the versus screens under the controller's screen layer and installs the flow.
  static MAR_VersusModeFlow* Install(MAR_UIController* ui);

  void Launch() override;
  void UpdateStatusVersusMode(MAR_MatchState state) override;
  void OnFinished() override;
  void VersusModeContinue() override;

  void VersusModeMatchMaking();
  void MatchmakingComplete();
  void MatchResult();
  // The owner's Continue on the match result.
  void OnContinue();

  // The decision of the finished match as this client computes it.
  const std::optional<MAR_VersusDecision::Result>& Decision() const { return _decision; }
  // Whether the finish monitor runs on this client.
  bool FinishMonitorRunning() const;

  // The scene reload a new match goes through; the scene manager's forced, unfaded change
  // of the martial scene without it.
  std::function<void()> reloadScene;

 protected:
  void OnDestroy() override;

 private:
  MAR_UIController* Ui() const;
  MAR_UIMatchmaking* Matchmaking() const;
  MAR_UIMatchFixed* MatchFixed() const;
  MAR_UIMatchResult* MatchResultScreen() const;
  bool StatusIs(MAR_MatchState state) const;
  void CatchUp(MAR_MatchState state, MAR_MatchState from);
  void ShowMatchFixed();
  void WaitForReadyUsers();
  void OnResultShown();
  void OnScoreShown();
  void DecideAfterScore();
  void ShowMatchResult(const MatchingGameResultResponse* reply);
  void Subscribe();

  MAR_MatchState _last = MAR_MatchState::Launch;
  std::optional<MAR_VersusDecision::Result> _decision;
  bool _usersLeftAtDecision = false;
  engine::rx::Disposable _delay;
  engine::rx::Disposable _readyPoll;
  engine::rx::Disposable _stepTimer;
  engine::Connection _onMatching;
  engine::Connection _onTimeout;
  engine::Connection _onCancel;
  engine::Connection _onStartMatching;
  engine::Connection _onJoinedLobby;
  engine::Connection _onPlayerLeft;
};

}  // namespace martial
