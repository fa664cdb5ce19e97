#pragma once
// The matching test's states: choose a layout, then connect and match, or browse the rooms.
#include <cstdint>

#include "engine/Event.h"
#include "engine/Object.h"
#include "frame/data/Constants.h"
#include "frame/states/StateBase.h"

namespace matching_test {

class SelectModeDummyView;
class MATPhotonDummyUI;
class MATPhotonBrowsingView;

class MATStateSelectMode : public StateBase {
 public:
  engine::Ref<SelectModeDummyView> _view;

  // The choice, carried to the connect state; it stays for the run.
  static int32_t NumberOfTeams() { return _numberOfTeamsValue; }
  static int32_t NumberOfPlayers() { return _numberOfPlayersValue; }
  static common::Constants::MatchingMode MatchingMode() { return _matchingModeValue; }

 protected:
  void OnEnable() override;

 private:
  static inline int32_t _numberOfTeamsValue = 0;
  static inline int32_t _numberOfPlayersValue = 0;
  static inline common::Constants::MatchingMode _matchingModeValue =
      common::Constants::MatchingMode::None;
};

class MATStateConnectServer : public StateBase {
 public:
  engine::Ref<MATPhotonDummyUI> _dummyUI;

 protected:
  void OnEnable() override;
  void OnDisable() override { _cancelConnection.Disconnect(); }

 private:
  void OnMatch();
  void OnCancelMatching();
  engine::Connection _cancelConnection;
};

class MATStateBrowsing : public StateBase {
 public:
  engine::Ref<MATPhotonBrowsingView> _view;

 protected:
  void OnEnable() override;
};

class MATStateGameMain : public StateBase {};

}  // namespace matching_test
