#pragma once
// Players of the buzzer quiz for scenario tests: each a player instance (engine World) in this
// process with the resident managers, signed in to the local game server on loopback, stepped
// together by one driver on one manual clock.
#include <memory>
#include <string>
#include <vector>

#include "devtools/server/GameServer.h"
#include "engine/Driver.h"
#include "engine/Event.h"
#include "engine/World.h"
#include "platform/bridge/FakeHost.h"

namespace buzzer_quiz::testing {

struct Seat {
  std::string name;
  engine::World* world = nullptr;
  std::shared_ptr<platform::FakeHost> host;
  devserver::PlayerCredentials creds;
  bool owner = false;
  bool observer = false;
};

class BQFlowWorlds {
 public:
  BQFlowWorlds();
  ~BQFlowWorlds();

  // Starts the server, makes the three seats, joins them to one session (the owner and the
  // player as players, the third as observer) and opens their push sockets. False on failure.
  bool SetUp();
  // Loads the game's scene on one seat.
  void LoadGame(Seat& seat);

  // Frames of every world until pred holds.
  bool RunUntil(const std::function<bool()>& pred, int maxFrames = 3000);
  void Advance(double seconds);
  double Now() { return driver.clock().Now(); }

  // Requests the server recorded from a seat whose target contains `part`.
  std::vector<devserver::RecordedRequest> RequestsOf(const Seat& seat, const std::string& method,
                                                     const std::string& part) const;
  // Writes the seat's screen as a PNG into the test output folder; returns its path.
  std::string Screenshot(Seat& seat, const std::string& name);

  devserver::GameServer server;
  engine::Driver driver;
  Seat owner, player, observer;
  int session = 0;
  std::string outputDir;

 private:
  bool Prepare(Seat& seat);
  bool OpenSocket(Seat& seat);
};

}  // namespace buzzer_quiz::testing
