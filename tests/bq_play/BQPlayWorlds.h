#pragma once
// Three players and an observer of the buzzer quiz for the whole-game scenario: each a player
// instance (engine World) in this process with the resident managers, signed in to the local
// game server on loopback, stepped together by one driver on one manual clock.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "devtools/server/GameServer.h"
#include "engine/Driver.h"
#include "engine/World.h"
#include "platform/bridge/FakeHost.h"

namespace buzzer_quiz::testing {

struct PlaySeat {
  std::string name;
  engine::World* world = nullptr;
  std::shared_ptr<platform::FakeHost> host;
  devserver::PlayerCredentials creds;
  bool owner = false;
  bool observer = false;
};

class BQPlayWorlds {
 public:
  BQPlayWorlds();
  ~BQPlayWorlds();

  // Starts the server, makes the seats (owner, two players, observer), joins them to one
  // session and opens their push sockets. False on failure.
  bool SetUp();
  void LoadGame(PlaySeat& seat);
  bool RunUntil(const std::function<bool()>& pred, int maxFrames = 6000);
  void Advance(double seconds);
  std::vector<devserver::RecordedRequest> RequestsOf(const PlaySeat& seat,
                                                     const std::string& method,
                                                     const std::string& part) const;
  std::vector<PlaySeat*> Seats() { return {&owner, &second, &third, &observer}; }
  std::vector<PlaySeat*> Players() { return {&owner, &second, &third}; }

  devserver::GameServer server;
  engine::Driver driver;
  PlaySeat owner, second, third, observer;
  int session = 0;
  std::string outputDir;

 private:
  bool Prepare(PlaySeat& seat);
  bool OpenSocket(PlaySeat& seat);
};

}  // namespace buzzer_quiz::testing
