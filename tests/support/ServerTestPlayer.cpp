/*
 * Builds one player's world with its managers and steps it on a manual clock, and collects log
 * lines for tests to search. The stepping methods each set the frame interval on the shared driver
 * before they run, so none depends on what an earlier call left there.
 */
#include "ServerTestPlayer.h"

#include "engine/GameObject.h"
#include "platform/net/NetServices.h"

namespace servertest {

ServerTestPlayer::ServerTestPlayer(std::string name) : world(clock, std::move(name)) {
  // GameObject::Create takes no world, so this scope decides where the managers go.
  engine::World::Scope scope(world);
  driver.Attach(world);
  driver.SetIoSlice(0.002);
  auto* managers = engine::GameObject::Create("Managers");
  app = managers->AddComponent<common::ApplicationDataManager>();
  net = managers->AddComponent<NetworkManager>();
  receiver = managers->AddComponent<common::Receiver>();
  users = managers->AddComponent<common::UserDataManager>();
}

ServerTestPlayer::~ServerTestPlayer() = default;

std::shared_ptr<platform::FakeHttpClient> ServerTestPlayer::UseFakeHttp() {
  auto fake = std::make_shared<platform::FakeHttpClient>(world.Io());
  platform::NetServices::Of(world).SetHttp(fake);
  // With HTTP faked, frames need no time for real sockets. UseFakeWebSockets leaves the slice as
  // it is.
  driver.SetIoSlice(0);
  return fake;
}

std::shared_ptr<platform::FakeWebSocketFactory> ServerTestPlayer::UseFakeWebSockets() {
  auto fake = std::make_shared<platform::FakeWebSocketFactory>();
  platform::NetServices::Of(world).SetWebSockets(fake);
  return fake;
}

void ServerTestPlayer::Frame(double dt) {
  driver.SetFrameInterval(dt);
  driver.Step();
}

bool ServerTestPlayer::RunUntil(const std::function<bool()>& pred, int maxFrames, double dt) {
  driver.SetFrameInterval(dt);
  return driver.RunUntil(
      [&] {
        // Makes the player's world current, so a predicate can use the managers without a scope of
        // its own.
        engine::World::Scope scope(world);
        return pred();
      },
      maxFrames);
}

void ServerTestPlayer::Advance(double seconds, double dt) {
  driver.SetFrameInterval(dt);
  // One second at the default interval of 0.05 is about 20 frames.
  driver.Advance(seconds);
}

void ServerTestPlayer::Connect(const std::string& server, const std::string& token,
                               const std::string& deviceId, int group, int room, int session) {
  net->Init(server, token, deviceId, "", "", "");
  net->SetChatGroupID(group);
  net->SetChatGroupRoomID(room);
  net->SetChatGroupRoomSessionID(session);
}

// The listener keeps this object's address. lines is declared before _connection, so it exists
// before the first message and outlives the connection.
LogCapture::LogCapture()
    : _connection(engine::Log::Listen(
          [this](engine::LogLevel, std::string_view text) { lines.emplace_back(text); })) {}

bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

int LogCapture::Count(std::string_view text) const {
  int n = 0;
  // Counts lines, not occurrences: a line that holds the text twice adds 1.
  for (auto& l : lines) n += l.find(text) != std::string::npos ? 1 : 0;
  return n;
}

}  // namespace servertest
