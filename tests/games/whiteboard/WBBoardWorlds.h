#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/PointerInput.h"
#include "engine/ui/EventSystem.h"
#include "games/whiteboard/WBDrawingManager.h"
#include "games/whiteboard/WBGameDataManager.h"
#include "games/whiteboard/WBGameStateMain.h"
#include "games/whiteboard/WBSender.h"
#include "support/SessionWorlds.h"

// Two members on one board against the local game server, each its own player world, stepped
// together on one manual clock; a fake finger draws on each.
struct WBBoardWorlds : testsupport::SessionWorlds {
  using Seat = testsupport::Seat;
  Seat a, b;

  // The server in-process unless loopback sockets are asked for.
  explicit WBBoardWorlds(bool inProcess = true)
      : SessionWorlds({"whiteboard", 6000, common::Constants::ApplicationID::WhiteBoard,
                       "WhiteboardScene", inProcess}) {
    a.name = "a";
    a.owner = true;
    b.name = "b";
    UseSeats({&a, &b});
  }

  bool Start() {
    if (!SetUp()) return false;
    for (Seat* s : Seats()) LoadGame(*s);
    return RunUntil([&] {
      return testsupport::Current<whiteboard::WBGameStateMain>(a) &&
             testsupport::Current<whiteboard::WBGameStateMain>(b);
    });
  }

  template <class T>
  static T* Of(Seat& seat) {
    engine::World::Scope scope(*seat.world);
    return T::Instance();
  }
  static whiteboard::WBDrawingManager* Drawing(Seat& seat) {
    return Of<whiteboard::WBDrawingManager>(seat);
  }
  static const std::vector<engine::Color>& Pixels(Seat& seat) {
    return Drawing(seat)->History().GetPixels();
  }
  static int Inked(Seat& seat) {
    int n = 0;
    for (const auto& c : Pixels(seat)) n += !(c == engine::Color::White());
    return n;
  }

  // Runs fn inside the seat's world, as its own frame code would.
  template <class F>
  static void In(Seat& seat, F fn) {
    engine::World::Scope scope(*seat.world);
    fn();
  }

  static void Finger(Seat& seat, engine::input::PointerInput::Phase phase, engine::Vec2 at) {
    engine::ui::EventSystem::Of(*seat.world).InjectPointer({1, phase, at, {}});
  }
  // A stroke of n samples, one per frame, from `from` along a zigzag that never repeats a
  // point; the finger lifts on the frame after the last.
  void Stroke(Seat& seat, engine::Vec2 from, int n) {
    using P = engine::input::PointerInput::Phase;
    for (int i = 0; i < n; ++i) {
      const engine::Vec2 at{from.x + static_cast<float>((i * 7) % 600),
                            from.y + static_cast<float>(i / 80) * 6.0f};
      Finger(seat, i == 0 ? P::Down : P::Move, at);
      driver.Step();
    }
    Finger(seat, P::Up, {from.x, from.y});
    driver.Step();
  }

  // Both senders idle, and each board holds the same ids.
  bool Settled() {
    return RunUntil([&] {
      if (Of<whiteboard::WBSender>(a)->IsSending() || Of<whiteboard::WBSender>(b)->IsSending())
        return false;
      return Orders(a) == Orders(b);
    });
  }
  static std::vector<int> Orders(Seat& seat) {
    std::vector<int> out;
    for (const auto& e : Drawing(seat)->History().PixelHistory().GetHistories())
      out.push_back(e->order);
    return out;
  }
  // The samples of every Add the seat posted, in order.
  std::vector<size_t> PostedBatchSizes(const Seat& seat) const;
};
