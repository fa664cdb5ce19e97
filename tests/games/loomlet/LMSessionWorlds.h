#pragma once
// Players and an observer of the word-chain game against the local game server on one manual
// clock, with the steps a hand takes: the owner's start and a finger on the drawer's canvas.
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/World.h"
#include "support/SessionWorlds.h"

namespace loomlet::testing {

using testsupport::Seat;

struct LMSessionWorlds : testsupport::SessionWorlds {
  explicit LMSessionWorlds(bool inProcess = true, bool withLate = false);

  nlohmann::json Record() { return GameRecord("loomlet"); }
  std::vector<Seat*> Players();

  // Loads every seat but those held back and waits until each shows preparation.
  bool Start(std::vector<Seat*> heldBack = {});
  // The owner starts a game; true once every loaded seat shows the turn-order screen.
  bool StartGame(int drawTime = 15, int turns = 1);
  // Runs until every loaded seat shows the state of the current turn (drawing or watching).
  bool ToTurn();
  // The seat drawing the current turn.
  Seat* Drawer();

  static void In(Seat& seat, const std::function<void()>& fn) {
    engine::World::Scope scope(*seat.world);
    fn();
  }
  static engine::Vec2 CanvasPoint(Seat& seat, int x, int y);
  // A finger on the drawer's canvas, down at each pixel in turn (one a frame, each frame's
  // capture run directly), then lifted.
  void Stroke(Seat& seat, const std::vector<engine::Vec2>& pixels);
  static uint64_t UserCanvasHash(Seat& seat);
  static uint64_t OtherCanvasHash(Seat& seat);
  // The hash of the strip picture of a turn on the seat (0 without a picture).
  static uint64_t PictureHash(Seat& seat, int order);
  static int32_t CurrentOrder(Seat& seat);

  Seat owner = testsupport::MakeSeat("owner", testsupport::SeatRole::Owner),
       player = testsupport::MakeSeat("player"), late = testsupport::MakeSeat("late"),
       observer = testsupport::MakeSeat("observer", testsupport::SeatRole::Observer);
  bool withLate;
  std::vector<Seat*> loaded;
};

}  // namespace loomlet::testing
