#pragma once
// Three players and an observer of the memory game against the local game server, on one
// manual clock, with the steps a hand takes: taps on the grid and the owner's start.
#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

#include "support/SessionWorlds.h"

namespace memorygame::testing {

using testsupport::Seat;

struct MGSessionWorlds : testsupport::SessionWorlds {
  // The server in-process unless loopback sockets are asked for.
  explicit MGSessionWorlds(bool inProcess = true);

  // The server's record, the truth every seat replays.
  nlohmann::json Record() const;
  // The seat whose turn the server's record names; null when none.
  Seat* CurrentSeat();
  std::vector<Seat*> Loaded() const;
  // Loads the game on the seat and marks it as playing along.
  void Join(Seat& seat);

  // The seat taps the grid card of that id, as a finger on the screen would.
  void Tap(Seat& seat, int cardId);
  // Ids of two cards in play that form a pair, and two that do not.
  std::pair<int, int> APair() const;
  std::pair<int, int> AMiss() const;

  // Every loaded seat's record has these picks.
  bool AllSeePicks(int first, int second);
  // The owner sets the count with the stepper and starts.
  void StartWith(int cards);
  // The current seat plays a turn of these two cards and every seat replays it to its end: the
  // next turn's push, or the result when no card is left. False when that never happens.
  bool PlayTurn(std::pair<int, int> cards);

  // A seat's view of a user's score on its play icons; -1 without an icon.
  int IconScore(Seat& seat, int userId);
  // The seat's ranking rows as (user, rank, score), and the users with a crown.
  std::vector<std::vector<int>> Ranking(Seat& seat);
  // What every loaded seat shows, for failure messages.
  std::string DebugState();

  Seat owner = testsupport::MakeSeat("owner", testsupport::SeatRole::Owner),
       p1 = testsupport::MakeSeat("player1"), p2 = testsupport::MakeSeat("player2"),
       observer = testsupport::MakeSeat("observer", testsupport::SeatRole::Observer);

 private:
  std::vector<Seat*> loaded_;
};

}  // namespace memorygame::testing
