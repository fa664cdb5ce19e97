#pragma once
// Three players and an observer of the voting game against the local game server on one
// manual clock, with the steps a hand takes: taps on the views' buttons and candidates.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "games/quorvel/ui/QV_UIController.h"
#include "support/SessionWorlds.h"

namespace quorvel::testing {

using testsupport::Seat;

struct QVSessionWorlds : testsupport::SessionWorlds {
  explicit QVSessionWorlds(bool inProcess = true);

  nlohmann::json Record() const { return GameRecord("quorvel"); }
  std::vector<Seat*> Players() { return {&owner, &p1, &p2}; }
  std::vector<Seat*> Everyone() { return {&owner, &p1, &p2, &observer}; }
  void JoinAll();

  // Every seat of the list is in state T.
  template <class T>
  bool AllIn(const std::vector<Seat*>& seats) {
    for (Seat* s : seats)
      if (!testsupport::Current<T>(*s)) return false;
    return true;
  }
  // Runs f with the seat's world current and its UI controller.
  template <class F>
  auto WithUI(Seat& seat, F f) {
    engine::World::Scope scope(*seat.world);
    return f(*QV_UIController::Instance());
  }
  // The seat taps the candidate's cell in its voting view; false when the cell takes no tap.
  bool Tap(Seat& seat, const Seat& candidate);
  // The leaders' user ids of a question in the seat's record, in candidate order.
  std::vector<int> Leaders(Seat& seat, int order);
  std::vector<int> ServerLeaders(int order) const;
  // What every seat shows, for failure messages.
  std::string DebugState();

  Seat owner = testsupport::MakeSeat("owner", testsupport::SeatRole::Owner),
       p1 = testsupport::MakeSeat("player1"), p2 = testsupport::MakeSeat("player2"),
       observer = testsupport::MakeSeat("observer", testsupport::SeatRole::Observer);
};

}  // namespace quorvel::testing
