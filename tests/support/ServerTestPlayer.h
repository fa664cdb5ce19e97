#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Clock.h"
#include "engine/Driver.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "frame/data/ApplicationDataManager.h"
#include "platform/net/FakeHttpClient.h"
#include "platform/net/FakeWebSocket.h"
#include "server/NetworkManager.h"
#include "server/Receiver.h"
#include "server/UserDataManager.h"

namespace servertest {

// One player for tests of the game-server client: a world on a manual clock, stepped by its
// driver, with the resident managers of "ManagerScene" (application data, network, receiver,
// users). Real sockets by default (each frame lets loopback I/O run briefly); fakes on request.
class ServerTestPlayer {
 public:
  explicit ServerTestPlayer(std::string name = "player");
  ~ServerTestPlayer();

  engine::ManualClock clock;
  engine::World world;
  engine::Driver driver{clock};
  common::ApplicationDataManager* app = nullptr;
  NetworkManager* net = nullptr;
  common::Receiver* receiver = nullptr;
  common::UserDataManager* users = nullptr;

  std::shared_ptr<platform::FakeHttpClient> UseFakeHttp();
  std::shared_ptr<platform::FakeWebSocketFactory> UseFakeWebSockets();

  // One frame after `dt` seconds of clock time.
  void Frame(double dt = 0.05);
  // Frames until pred holds (checked before each), at most maxFrames; each frame lets real
  // I/O run for a short slice so that loopback replies arrive.
  bool RunUntil(const std::function<bool()>& pred, int maxFrames = 4000, double dt = 0.05);
  // Frames for `seconds` of clock time.
  void Advance(double seconds, double dt = 0.05);

  // Credentials and ids in the NetworkManager.
  void Connect(const std::string& server, const std::string& token, const std::string& deviceId,
               int group = 1, int room = 1, int session = 0);
};

// Collects log lines while it lives.
class LogCapture {
 public:
  LogCapture();
  std::vector<std::string> lines;
  bool Contains(std::string_view text) const;
  int Count(std::string_view text) const;

 private:
  engine::Connection _connection;
};

}  // namespace servertest
