#include "SessionWorlds.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <utility>

#include "boot/Player.h"
#include "engine/Log.h"
#include "engine/render/HeadlessRenderer.h"
#include "frame/ApplicationDataManager.h"
#include "frame/ContentSource.h"
#include "platform/bridge/HostBridge.h"
#include "platform/device/DeviceServices.h"
#include "server/NetworkManager.h"
#include "server/Receiver.h"
#include "server/UserDataManager.h"

namespace testsupport {

namespace {
devserver::ServerSettings Settings() {
  devserver::ServerSettings s;
  s.recordRequests = true;
  const char* assets = std::getenv("KESTRONA_ASSETS");
  s.contentFolder = std::string(assets ? assets : "assets") + "/content";
  return s;
}
}  // namespace

SessionWorlds::SessionWorlds(GameUnderTest game) : server(Settings()), game_(std::move(game)) {
  engine::Log::SetEnabled(true);
  engine::Log::SetConsole(false);
  const char* out = std::getenv("KESTRONA_TEST_OUTPUT");
  auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::filesystem::path dir =
      std::filesystem::path(out ? out : std::filesystem::temp_directory_path().string()) /
      game_.folder / (info ? std::string(info->name()) : std::string("run"));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  outputDir = dir.string();
  driver.SetIoSlice(0.002);
}

SessionWorlds::~SessionWorlds() {
  server.Stop();
  engine::Log::SetConsole(true);
}

bool SessionWorlds::Prepare(Seat& seat) {
  seat.world = &driver.AddWorld(seat.name);
  engine::World::Scope scope(*seat.world);
  seat.host = std::make_shared<platform::FakeHost>();
  platform::HostBridge::Of(*seat.world).SetTransport(seat.host);
  auto& settings = platform::DeviceServices::Of(*seat.world).Settings();
  settings.UseRoot(outputDir + "/" + seat.name);
  settings.SetFilesDirectory(outputDir + "/" + seat.name + "/files");
  boot::RegisterScenes();
  seat.world->Boot("ManagerScene");
  ContentSource::UseContentUrl(server.ContentUrl());
  NetworkManager* net = NetworkManager::Instance();
  if (!net) return false;
  net->Init(server.BaseUrl(), seat.creds.token, seat.creds.deviceId, "", "", "");
  net->SetChatGroupID(1);
  net->SetChatGroupRoomID(1);
  common::UserDataManager::SetUserID(seat.creds.id);
  common::UserDataManager::SetIsOwner(seat.owner);
  if (seat.observer) common::ApplicationDataManager::Instance()->SetIsObserver(true);
  bool joined = false;
  net->JoinRoom([&](const auto&, const auto&) { joined = true; });
  return RunUntil([&] { return joined; });
}

bool SessionWorlds::OpenSocket(Seat& seat) {
  engine::World::Scope scope(*seat.world);
  bool endpoint = false, open = false;
  NetworkManager::Instance()->UpdateWebSocketEndPoint([&] { endpoint = true; });
  if (!RunUntil([&] { return endpoint; })) return false;
  common::Receiver::Instance()->ConnectWebSocket([&] { open = true; });
  return RunUntil([&] { return open; });
}

bool SessionWorlds::SetUp() {
  if (seats_.empty() || server.Start(0) == 0) return false;
  auto creds = server.Players();
  if (creds.size() < seats_.size()) return false;
  for (size_t i = 0; i < seats_.size(); ++i) seats_[i]->creds = creds[i];
  for (Seat* s : seats_)
    if (!Prepare(*s)) return false;

  Seat& owner = *seats_.front();
  {
    engine::World::Scope scope(*owner.world);
    std::vector<int32_t> players;
    for (Seat* s : seats_)
      if (!s->observer) players.push_back(s->creds.id);
    bool done = false;
    NetworkManager::Instance()->CreateRoomSession(game_.appId, players, [&](const auto& created) {
      if (created) session = created->chat_group_room_session.id;
      done = true;
    });
    if (!RunUntil([&] { return done; }) || session == 0) return false;
  }
  for (Seat* s : seats_) {
    engine::World::Scope scope(*s->world);
    NetworkManager::Instance()->SetChatGroupRoomSessionID(session);
    common::UserDataManager::SetOwnerUserID(owner.creds.id);
    auto* users = common::UserDataManager::Instance();
    for (Seat* member : seats_) {
      common::UserDataManager::SessionUser u;
      u.is_player = !member->observer;
      u.is_owner = member->owner;
      u.is_observer = member->observer;
      u.user.id = member->creds.id;
      u.user.name = member->creds.name;
      users->AddUsersData(u);
    }
  }
  for (Seat* s : seats_) {
    if (!s->observer) continue;
    engine::World::Scope scope(*s->world);
    bool joined = false;
    NetworkManager::Instance()->JoinSession(s->creds.id, true,
                                            [&](const auto&, const auto&) { joined = true; });
    if (!RunUntil([&] { return joined; })) return false;
  }
  for (Seat* s : seats_)
    if (!OpenSocket(*s)) return false;
  return true;
}

void SessionWorlds::LoadGame(Seat& seat) {
  engine::World::Scope scope(*seat.world);
  seat.world->LoadSceneAsync(game_.scene);
}

bool SessionWorlds::RunUntil(const std::function<bool()>& pred, int maxFrames) {
  return driver.RunUntil(pred, maxFrames > 0 ? maxFrames : game_.maxFrames);
}

void SessionWorlds::Advance(double seconds) { driver.Advance(seconds); }

std::vector<devserver::RecordedRequest> SessionWorlds::RequestsOf(const Seat& seat,
                                                                  const std::string& method,
                                                                  const std::string& part) const {
  std::vector<devserver::RecordedRequest> out;
  for (const auto& r : server.RecordedRequests()) {
    if (r.method == method && r.target.find(part) != std::string::npos && r.userId == seat.creds.id)
      out.push_back(r);
  }
  return out;
}

std::string SessionWorlds::Screenshot(Seat& seat, const std::string& name) {
  engine::World::Scope scope(*seat.world);
  engine::render::HeadlessRenderer renderer(1080, 1920);
  std::string path = outputDir + "/" + name + ".png";
  if (!renderer.Ok() || !renderer.Render(*seat.world)) return "";
  return renderer.SaveScreenshot(path) ? path : "";
}

}  // namespace testsupport
