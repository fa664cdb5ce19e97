#pragma once
// Three players and an observer of the barrel game against the local game server, on one
// manual clock, with the steps a hand takes: the owner's rules, a theme, a hole and the stab
// button, play again.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "games/zorbek/data/Constants.h"
#include "support/SessionWorlds.h"

namespace zorbek::testing {

using testsupport::Seat;

struct ZBKSessionWorlds : testsupport::SessionWorlds {
  explicit ZBKSessionWorlds(bool inProcess = true);
  // The base's set-up, then every seat's random source seeded, so that the owner draws the same
  // orders, holes and outcomes on every run.
  bool SetUp(uint32_t seed = 977);

  std::vector<Seat*> Players() { return {&owner, &p1, &p2}; }
  std::vector<Seat*> Everyone() { return {&owner, &p1, &p2, &observer}; }
  // The seats the play helpers wait for (everyone unless a test says otherwise).
  std::vector<Seat*> present = Everyone();
  void LoadAll();

  // Every seat of `seats` is in the state T with its start finished.
  template <class T>
  bool AllIn(const std::vector<Seat*>& seats) {
    for (Seat* s : seats)
      if (!testsupport::Current<T>(*s)) return false;
    return true;
  }
  // The owner picks the mode and starts with the rule view's values (genre "any").
  bool StartGame(Constants::GameMode mode);
  // The seat whose turn the owner's record names; null when none.
  Seat* CurrentSeat();
  // The current seat picks the first unused theme and confirms; every seat reaches play.
  bool ChooseTheme();
  // The current seat clicks, through its scene camera, the free hole nearest the camera and
  // holds the button until the sword is in; true once every seat has left the play screen for
  // the effect.
  bool Stab();
  // A click through `seat`'s camera at the projected centre of the free hole nearest it; the
  // hole the barrel then has selected (0 when the click selected nothing).
  int32_t ClickNearestFreeHole(Seat& seat);
  // A press or release of `seat`'s stab button at its place on the screen.
  void TouchStabButton(Seat& seat, bool down);
  // Turns until some seat shows the result; the number of stabs made, -1 on a stall.
  int PlayToResult(int maxTurns = 20);
  // The owner's record.
  nlohmann::json OwnerRecord();
  std::string DebugState();
  int Sent(Seat& seat, Constants::NetworkDataType kind);

  Seat owner, p1, p2, observer;
  // What the last step that gave up was waiting for.
  std::string failure;
};

}  // namespace zorbek::testing
