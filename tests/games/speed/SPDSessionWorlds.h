#pragma once
// Three players and an observer of Speed against the local game server on one manual clock,
// with the steps a hand takes: the owner's start, a card dropped on a pile, and a play sent
// as the server would accept it.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/SessionWorlds.h"

namespace speed::testing {

using testsupport::Seat;

struct SPDSessionWorlds : testsupport::SessionWorlds {
  explicit SPDSessionWorlds(bool inProcess = true, const std::string& scene = "SpeedScene");

  // The server's record, the truth every seat mirrors.
  nlohmann::json Record() const;
  std::vector<Seat*> Loaded() const { return loaded_; }
  std::vector<Seat*> Players() { return {&owner, &p1, &p2}; }
  void Join(Seat& seat);
  Seat* SeatOf(int userId);

  struct Play {
    Seat* seat = nullptr;
    int card = 0;
    int pile = 0;
  };
  // A play the server accepts, by the first player after `after` (in seat order) who has one.
  Play LegalPlay(Seat* after = nullptr) const;
  // A card of the seat's hand that fits no pile, and a pile; card 0 when every card fits.
  Play RefusedPlay(Seat& seat) const;
  // The seat's own card flies or is dragged: the hand's view of that card, dragged by the
  // pointer from its slot onto the pile and let go.
  void Drop(Seat& seat, int card, int pile);
  // Sends the play from the seat without a view, as a second device of the player would.
  void Send(const Play& play);
  // Every loaded seat holds the server's record version and has no card in flight.
  bool AllInStep();
  // The loaded seats' ranking rows as (user, rank, crown), with the time texts.
  std::vector<std::vector<int>> Ranking(Seat& seat);
  std::vector<std::string> Times(Seat& seat);
  // The owner presses start with the choice as it stands.
  void PressStart();
  // Plays until the game is over: each accepted play is waited for on every seat.
  bool PlayToTheEnd(int maxPlays = 400);
  std::string DebugState();

  Seat owner = testsupport::MakeSeat("owner", testsupport::SeatRole::Owner),
       p1 = testsupport::MakeSeat("player1"), p2 = testsupport::MakeSeat("player2"),
       observer = testsupport::MakeSeat("observer", testsupport::SeatRole::Observer);

 private:
  std::vector<Seat*> loaded_;
};

}  // namespace speed::testing
