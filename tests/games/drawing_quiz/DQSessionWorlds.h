#pragma once
// Two players and an observer of the drawing quiz against the local game server, on one manual
// clock, with the steps a hand takes: the owner's create, theme choices and a finger on the
// player's own canvas.
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/World.h"
#include "support/SessionWorlds.h"

namespace drawing_quiz::testing {

using testsupport::Seat;

struct DQSessionWorlds : testsupport::SessionWorlds {
  // With threePlayers a third player (`third`) sits between the player and the observer.
  explicit DQSessionWorlds(bool inProcess = true, bool threePlayers = false);

  nlohmann::json Record() { return GameRecord("drawing_quiz"); }
  std::vector<Seat*> Players() {
    if (_threePlayers) return {&owner, &player, &third};
    return {&owner, &player};
  }

  // Loads every seat and waits until each shows the rule setting (nothing is created yet).
  bool Start();
  // The owner creates the game, every player takes their first offered theme, and every seat
  // reaches the drawing screen.
  bool ToDrawing();

  // Runs fn inside the seat's world, as its own frame code would.
  static void In(Seat& seat, const std::function<void()>& fn) {
    engine::World::Scope scope(*seat.world);
    fn();
  }
  // The screen point over the centre of a pixel of the seat's own canvas.
  static engine::Vec2 PlanePoint(Seat& seat, int x, int y);
  // A finger on the seat's own canvas, down at each pixel in turn (one a frame), then lifted.
  void Stroke(Seat& seat, const std::vector<engine::Vec2>& pixels);
  // The buffer hash of the seat's own canvas.
  static uint64_t MyHash(Seat& seat);
  // Every seat's event list of the drawer, drawn on a fresh plane: its buffer hash.
  static uint64_t HashOfEvents(Seat& seat, int drawer);

  Seat owner = testsupport::MakeSeat("owner", testsupport::SeatRole::Owner),
       player = testsupport::MakeSeat("player"),
       observer = testsupport::MakeSeat("observer", testsupport::SeatRole::Observer),
       third = testsupport::MakeSeat("third");

 private:
  bool _threePlayers = false;
};

}  // namespace drawing_quiz::testing
