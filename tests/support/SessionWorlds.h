#pragma once
// Seats of one game against the local game server for scenario tests: each a player instance
// (engine World) in this process with the resident managers, signed in to the local game server
// on loopback, joined to one session of the game, stepped together by one driver on one manual
// clock. A game's fixture names its seats and gives its application id and scene:
//
//   struct MyWorlds : testsupport::SessionWorlds {
//     MyWorlds() : SessionWorlds({"my_game", 3000, ApplicationID::MyGame, "MyGameScene"}) {
//       UseSeats({&owner, &player});
//     }
//     testsupport::Seat owner = MakeSeat("owner", SeatRole::Owner), player = MakeSeat("player");
//   };
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "devtools/server/GameServer.h"
#include "devtools/server/InProcessServer.h"
#include "engine/Driver.h"
#include "engine/World.h"
#include "frame/data/Constants.h"
#include "frame/states/StateManager.h"
#include "platform/bridge/FakeHost.h"

namespace testsupport {

struct Seat {
  std::string name;
  engine::World* world = nullptr;
  std::shared_ptr<platform::FakeHost> host;
  devserver::PlayerCredentials creds;
  bool owner = false;
  bool observer = false;
  // Seats of another group join a session of their own (its owner the group's first seat), as
  // when two host sessions meet in one realtime match.
  int sessionGroup = 0;
  int session = 0;  // the session it joined, set by SetUp
};

enum class SeatRole { Player, Owner, Observer };

// A seat named as the scenario's log lines name it, in its role.
inline Seat MakeSeat(std::string name, SeatRole role = SeatRole::Player) {
  Seat seat;
  seat.name = std::move(name);
  seat.owner = role == SeatRole::Owner;
  seat.observer = role == SeatRole::Observer;
  return seat;
}

// The seat's current state when it is a T, else null.
template <class T>
T* Current(Seat& seat) {
  engine::World::Scope scope(*seat.world);
  StateManager* states = StateManager::Instance();
  return states ? states->GetCurrentState<T>() : nullptr;
}

// The seat's state of type T, current or not; null without a state machine.
template <class T>
T* StateOf(Seat& seat) {
  engine::World::Scope scope(*seat.world);
  StateManager* states = StateManager::Instance();
  return states ? states->GetState<T>() : nullptr;
}

// Two seats join while the others have not: loading waits for every ready player, so a few
// seconds on both still show the game's title loading.
template <class TitleLoading, class Worlds>
void ExpectLoadingWaitsForTheRest(Worlds& w, Seat& first, Seat& second) {
  w.Join(first);
  w.Join(second);
  w.Advance(6);
  EXPECT_TRUE(Current<TitleLoading>(first)) << first.name;
  EXPECT_TRUE(Current<TitleLoading>(second)) << second.name;
}

struct GameUnderTest {
  std::string folder;    // the test output subfolder
  int maxFrames = 3000;  // the frame budget of RunUntil
  common::Constants::ApplicationID appId = common::Constants::ApplicationID::None;
  std::string scene;  // the game's scene, as LoadGame loads it
  // The local game server bound in-process (no sockets, the seats' clock) instead of on
  // loopback.
  bool inProcess = false;
};

class SessionWorlds {
 public:
  explicit SessionWorlds(GameUnderTest game);
  ~SessionWorlds();
  SessionWorlds(const SessionWorlds&) = delete;
  SessionWorlds& operator=(const SessionWorlds&) = delete;

  // Starts the server, makes the seats, joins them to one session (the players as players, the
  // observers as observers) and opens their push sockets. False on failure.
  bool SetUp();
  // Loads the game's scene on one seat.
  void LoadGame(Seat& seat);

  // Frames of every world until pred holds; maxFrames 0 is the fixture's budget.
  bool RunUntil(const std::function<bool()>& pred, int maxFrames = 0);
  void Advance(double seconds);
  double Now() { return driver.clock().Now(); }

  // The server's faults and push sockets, whichever way it is bound.
  devserver::FaultInjector& Faults();
  void CloseSocketsOf(int userId);
  int OpenSockets(int userId) const;
  void ClearRecordedRequests();
  nlohmann::json GameRecord(const std::string& family) const;
  // The general commands the session's server kept, oldest first.
  std::vector<devserver::CommandRecord> Commands() const;

  // Requests the server recorded from a seat whose target contains `part`.
  std::vector<devserver::RecordedRequest> RequestsOf(const Seat& seat, const std::string& method,
                                                     const std::string& part) const;
  // Writes the seat's screen as a PNG into the test output folder; returns its path.
  std::string Screenshot(Seat& seat, const std::string& name);

  // Runs f with the seat's world current and gives back what it returns.
  template <class F>
  static auto In(Seat& seat, F f) {
    engine::World::Scope scope(*seat.world);
    return f();
  }

  // Every seat, in the order they sign in (the owner first).
  const std::vector<Seat*>& Seats() const { return seats_; }

  devserver::GameServer server;
  std::unique_ptr<devserver::InProcessServer> inProcess;
  engine::Driver driver;
  int session = 0;
  std::string outputDir;

 protected:
  // The seats the fixture runs, with their names and roles set; the first is the owner.
  void UseSeats(std::vector<Seat*> seats) { seats_ = std::move(seats); }

 private:
  bool Prepare(Seat& seat);
  // Creates one session of `members` (the first its owner) and tells each of them about it.
  bool CreateSession(const std::vector<Seat*>& members);
  bool OpenSocket(Seat& seat);

  std::vector<Seat*> seats_;
  GameUnderTest game_;
};

}  // namespace testsupport
