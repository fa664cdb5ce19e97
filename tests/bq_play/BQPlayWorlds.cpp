/*
 * Runs several complete clients against one in-process development server, each in its own engine
 * world. SetUp starts the server, hands out credentials, boots and signs in each seat, lets the
 * owner create the session, tells the worlds about it and its members, has the observer join and
 * finally opens the sockets. Calls to the managers are made under a World::Scope, which selects
 * the seat they act for. Network calls finish through callbacks, so each step sets a flag and runs
 * frames until it is seen; a step that fails or runs out of frames makes SetUp return false.
 */
#include "BQPlayWorlds.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "boot/Player.h"
#include "engine/Log.h"
#include "frame/ApplicationDataManager.h"
#include "frame/ContentSource.h"
#include "platform/bridge/HostBridge.h"
#include "platform/device/DeviceServices.h"
#include "server/NetworkManager.h"
#include "server/Receiver.h"
#include "server/UserDataManager.h"

namespace buzzer_quiz::testing {

namespace {
// Takes the folder above content from KESTRONA_ASSETS, or "assets" relative to the working
// directory when the variable is unset.
devserver::ServerSettings Settings() {
  devserver::ServerSettings s;
  const char* assets = std::getenv("KESTRONA_ASSETS");
  s.contentFolder = std::string(assets ? assets : "assets") + "/content";
  return s;
}
}  // namespace

BQPlayWorlds::BQPlayWorlds() : server(Settings()) {
  engine::Log::SetEnabled(true);
  engine::Log::SetConsole(false);
  const char* out = std::getenv("KESTRONA_TEST_OUTPUT");
  auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  // Each test writes to a folder of its own, named after the test, or "run" when none is running.
  // The folder is emptied first so that settings saved by an earlier run cannot change this one.
  std::filesystem::path dir =
      std::filesystem::path(out ? out : std::filesystem::temp_directory_path().string()) /
      "bq_play" / (info ? std::string(info->name()) : std::string("run"));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  outputDir = dir.string();
  owner.name = "owner";
  second.name = "second";
  third.name = "third";
  observer.name = "observer";
  owner.owner = true;
  observer.observer = true;
  driver.SetIoSlice(0.002);
}

// Console logging was switched off in the constructor for the length of the test, so it is turned
// back on here.
BQPlayWorlds::~BQPlayWorlds() {
  server.Stop();
  engine::Log::SetConsole(true);
}

// The order matters: the host transport and the storage folders are in place before the world
// boots, and the network manager is fetched only after ManagerScene has booted. Credentials, user
// id and role are set before JoinRoom sends its request.
bool BQPlayWorlds::Prepare(PlaySeat& seat) {
  seat.world = &driver.AddWorld(seat.name);
  engine::World::Scope scope(*seat.world);
  seat.host = std::make_shared<platform::FakeHost>();
  platform::HostBridge::Of(*seat.world).SetTransport(seat.host);
  auto& settings = platform::DeviceServices::Of(*seat.world).Settings();
  // The seats live in one process, so each gets its own folder; otherwise they would overwrite one
  // another's saved settings.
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
  // The reply's arguments are ignored: joined says that an answer arrived, not what it held.
  net->JoinRoom([&](const auto&, const auto&) { joined = true; });
  return RunUntil([&] { return joined; });
}

// Two round trips in sequence: the client first asks the server for the socket address, and
// connects only once that has come back.
bool BQPlayWorlds::OpenSocket(PlaySeat& seat) {
  engine::World::Scope scope(*seat.world);
  bool endpoint = false, open = false;
  NetworkManager::Instance()->UpdateWebSocketEndPoint([&] { endpoint = true; });
  if (!RunUntil([&] { return endpoint; })) return false;
  common::Receiver::Instance()->ConnectWebSocket([&] { open = true; });
  return RunUntil([&] { return open; });
}

bool BQPlayWorlds::SetUp() {
  // A result of 0 means that the server did not start.
  if (server.Start(0) == 0) return false;
  auto creds = server.Players();
  // Four seats take the first four players in a fixed order, so a test can rely on who sits where.
  if (creds.size() < 4) return false;
  owner.creds = creds[0];
  second.creds = creds[1];
  third.creds = creds[2];
  observer.creds = creds[3];
  for (PlaySeat* s : Seats())
    if (!Prepare(*s)) return false;
  {
    engine::World::Scope scope(*owner.world);
    bool done = false;
    // The owner creates the session for the three players only; the observer is left out of the
    // list and joins on its own further down.
    NetworkManager::Instance()->CreateRoomSession(common::Constants::ApplicationID::BuzzerQuiz,
                                                  {owner.creds.id, second.creds.id, third.creds.id},
                                                  [&](const auto& created) {
                                                    // A failed creation arrives as an empty result and
                                                    // leaves session at 0. Setting done either way ends
                                                    // the wait at once, and the check for 0 then reports
                                                    // the failure.
                                                    if (created)
                                                      session = created->chat_group_room_session.id;
                                                    done = true;
                                                  });
    if (!RunUntil([&] { return done; }) || session == 0) return false;
  }
  for (PlaySeat* s : Seats()) {
    engine::World::Scope scope(*s->world);
    NetworkManager::Instance()->SetChatGroupRoomSessionID(session);
    common::UserDataManager::SetOwnerUserID(owner.creds.id);
    auto* users = common::UserDataManager::Instance();
    // Each world gets an entry for each seat, its own included, since the worlds share no user
    // data and must be able to resolve any member's id.
    for (PlaySeat* member : Seats()) {
      common::UserDataManager::SessionUser u;
      u.is_player = !member->observer;
      u.is_owner = member->owner;
      u.is_observer = member->observer;
      u.user.id = member->creds.id;
      u.user.name = member->creds.name;
      users->AddUsersData(u);
    }
  }
  {
    engine::World::Scope scope(*observer.world);
    bool joined = false;
    // JoinSession is given a user and no session id, so the loop above has to set the id in the
    // observer's world first.
    NetworkManager::Instance()->JoinSession(observer.creds.id, true,
                                            [&](const auto&, const auto&) { joined = true; });
    if (!RunUntil([&] { return joined; })) return false;
  }
  // Sockets open last, when the session exists and the members are known in each world.
  for (PlaySeat* s : Seats())
    if (!OpenSocket(*s)) return false;
  return true;
}

// Only starts the loading; the caller has to run frames until the scene is there.
void BQPlayWorlds::LoadGame(PlaySeat& seat) {
  engine::World::Scope scope(*seat.world);
  seat.world->LoadSceneAsync("BuzzerQuizScene");
}

bool BQPlayWorlds::RunUntil(const std::function<bool()>& pred, int maxFrames) {
  return driver.RunUntil(pred, maxFrames);
}

void BQPlayWorlds::Advance(double seconds) { driver.Advance(seconds); }

// All seats talk to the same server, so its log mixes their requests; the bearer token tells them
// apart. The method must match exactly, while part may occur anywhere in the target. Results keep
// the order in which the server recorded them.
std::vector<devserver::RecordedRequest> BQPlayWorlds::RequestsOf(const PlaySeat& seat,
                                                                 const std::string& method,
                                                                 const std::string& part) const {
  std::vector<devserver::RecordedRequest> out;
  const std::string bearer = "Bearer " + seat.creds.token;
  for (const auto& r : server.RecordedRequests()) {
    if (r.method != method || r.target.find(part) == std::string::npos) continue;
    for (const auto& [k, v] : r.headers)
      if (k == "Authorization" && v == bearer) {
        // Stops at the first matching header so that a request is listed once.
        out.push_back(r);
        break;
      }
  }
  return out;
}

}  // namespace buzzer_quiz::testing
