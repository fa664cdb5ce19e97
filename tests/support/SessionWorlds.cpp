/*
 * Brings several seats of one game up against a game server, in-process or on loopback, and steps
 * all their worlds with one driver. A fixture names its seats first; SetUp then deals out
 * credentials, prepares each world, creates a session per group, joins the observers and opens the
 * sockets, giving up at the first step that fails. Those steps wait through RunUntil, which also
 * ticks the in-process server. Code that reaches a seat's managers first makes that seat's world
 * current, because the managers are looked up through static Instance calls.
 */
#include "SessionWorlds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <utility>

#include "InProcessBinding.h"
#include "boot/Player.h"
#include "engine/Log.h"
#include "engine/render/HeadlessRenderer.h"
#include "frame/data/ApplicationDataManager.h"
#include "frame/content/ContentSource.h"
#include "frame/time/DeviceClock.h"
#include "platform/bridge/HostBridge.h"
#include "platform/device/DeviceServices.h"
#include "server/NetworkManager.h"
#include "server/Receiver.h"
#include "server/UserDataManager.h"

namespace testsupport {

namespace {
devserver::ServerSettings Settings() {
  devserver::ServerSettings s;
  // RequestsOf reads these records, so both kinds of server are set to keep them.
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
  // Null when no test is running; the folder is then called "run".
  auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::filesystem::path dir =
      std::filesystem::path(out ? out : std::filesystem::temp_directory_path().string()) /
      game_.folder / (info ? std::string(info->name()) : std::string("run"));
  // Starts each run with an empty folder, so screenshots and seat files of an earlier run cannot
  // pass for new ones. The path holds the test's name but not its suite's, so equal names under
  // one game folder share it.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  outputDir = dir.string();
  // The in-process server has no sockets, so its frames need no time for real I/O.
  driver.SetIoSlice(game_.inProcess ? 0 : 0.002);
  if (game_.inProcess) {
    inProcess = std::make_unique<devserver::InProcessServer>(Settings());
    const auto wallAtStart = std::chrono::system_clock::now();
    // Server time is the wall time at construction plus the driver's clock: when that clock reads
    // 90, the server is 90 seconds past the start, however long the test really took.
    inProcess->Clock().SetSource([this, wallAtStart] {
      return wallAtStart + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                               std::chrono::duration<double>(driver.clock().Now()));
    });
  }
}

SessionWorlds::~SessionWorlds() {
  server.Stop();
  // The constructor turned console logging off for the whole process, so it is turned back on
  // here.
  engine::Log::SetConsole(true);
}

bool SessionWorlds::Prepare(Seat& seat) {
  // The server binding, host transport and folders are put in place before the boot, so that code
  // started with the scene already finds them.
  seat.world = &driver.AddWorld(seat.name);
  engine::World::Scope scope(*seat.world);
  seat.host = std::make_shared<platform::FakeHost>();
  if (inProcess) {
    InProcessBinding::Bind(*inProcess, *seat.world);
    // The devices read the server's time, as phones synced to the network would: a
    // countdown to a server stamp then runs on the seats' manual clock.
    devserver::InProcessServer* server = inProcess.get();
    // Here server is the local pointer to the in-process server, not the loopback member of the
    // same name.
    DeviceClock::SetSource([server] { return server->Clock().Now(); });
  }
  platform::HostBridge::Of(*seat.world).SetTransport(seat.host);
  auto& settings = platform::DeviceServices::Of(*seat.world).Settings();
  settings.UseRoot(outputDir + "/" + seat.name);
  settings.SetFilesDirectory(outputDir + "/" + seat.name + "/files");
  boot::RegisterScenes();
  seat.world->Boot("ManagerScene");
  // In-process, the content comes from the package folder.
  ContentSource::UseContentUrl(inProcess ? std::string() : server.ContentUrl());
  NetworkManager* net = NetworkManager::Instance();
  if (!net) return false;
  // The in-process server goes by a fixed base URL; the loopback server's is asked for at run
  // time, after SetUp has started it.
  net->Init(inProcess ? std::string(devserver::InProcessServer::kBaseUrl) : server.BaseUrl(),
            seat.creds.token, seat.creds.deviceId, "", "", "");
  net->SetChatGroupID(1);
  net->SetChatGroupRoomID(1);
  common::UserDataManager::SetUserID(seat.creds.id);
  common::UserDataManager::SetIsOwner(seat.owner);
  if (seat.observer) common::ApplicationDataManager::Instance()->SetIsObserver(true);
  bool joined = false;
  net->JoinRoom([&](const auto&, const auto&) { joined = true; });
  // The reply arrives only while frames run, so this steps the worlds until the callback fires or
  // the frame budget is spent.
  return RunUntil([&] { return joined; });
}

bool SessionWorlds::OpenSocket(Seat& seat) {
  engine::World::Scope scope(*seat.world);
  bool endpoint = false, open = false;
  // The socket's address has to be known before the receiver connects, so the two requests run one
  // after the other.
  NetworkManager::Instance()->UpdateWebSocketEndPoint([&] { endpoint = true; });
  if (!RunUntil([&] { return endpoint; })) return false;
  common::Receiver::Instance()->ConnectWebSocket([&] { open = true; });
  return RunUntil([&] { return open; });
}

bool SessionWorlds::CreateSession(const std::vector<Seat*>& members) {
  // Needs at least one member. SetUp sees to that, as it takes each group number from an existing
  // seat.
  Seat& owner = *members.front();
  int created = 0;
  {
    engine::World::Scope scope(*owner.world);
    std::vector<int32_t> players;
    // Observers are left out of the player list; SetUp joins them separately once the session
    // exists.
    for (Seat* s : members)
      if (!s->observer) players.push_back(s->creds.id);
    bool done = false;
    NetworkManager::Instance()->CreateRoomSession(game_.appId, players, [&](const auto& reply) {
      if (reply) created = reply->chat_group_room_session.id;
      done = true;
    });
    // created stays 0 when the callback brings no reply, so a refused request fails here as a
    // timeout does.
    if (!RunUntil([&] { return done; }) || created == 0) return false;
  }
  for (Seat* s : members) {
    s->session = created;
    engine::World::Scope scope(*s->world);
    NetworkManager::Instance()->SetChatGroupRoomSessionID(created);
    common::UserDataManager::SetOwnerUserID(owner.creds.id);
    auto* users = common::UserDataManager::Instance();
    // Every member's world gets the whole roster, itself included: with three members, each of the
    // three worlds is given three users.
    for (Seat* member : members) {
      common::UserDataManager::SessionUser u;
      u.is_player = !member->observer;
      u.is_owner = member->owner;
      u.is_observer = member->observer;
      u.user.id = member->creds.id;
      u.user.name = member->creds.name;
      users->AddUsersData(u);
    }
  }
  return true;
}

bool SessionWorlds::SetUp() {
  // On the in-process path the loopback server is never started.
  if (seats_.empty() || (!inProcess && server.Start(0) == 0)) return false;
  auto creds = inProcess ? inProcess->Players() : server.Players();
  if (creds.size() < seats_.size()) return false;
  // Credentials go by position, so the order given to UseSeats decides which account a seat plays
  // as.
  for (size_t i = 0; i < seats_.size(); ++i) seats_[i]->creds = creds[i];
  for (Seat* s : seats_)
    if (!Prepare(*s)) return false;

  // Collects the distinct group numbers in order of first appearance: seats in groups 0, 1, 0 give
  // {0, 1}, then one session for the first and third seats and another for the second.
  std::vector<int> groups;
  for (Seat* s : seats_)
    if (std::find(groups.begin(), groups.end(), s->sessionGroup) == groups.end())
      groups.push_back(s->sessionGroup);
  for (int group : groups) {
    std::vector<Seat*> members;
    for (Seat* s : seats_)
      if (s->sessionGroup == group) members.push_back(s);
    if (!CreateSession(members)) return false;
  }
  // GameRecord and Commands ask about this session, the first seat's; seats of other groups keep
  // theirs in Seat::session.
  session = seats_.front()->session;
  // Runs after every session is created, because an observer's world must already hold the session
  // id.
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

// Only begins the load; frames must run afterwards for the scene to appear.
void SessionWorlds::LoadGame(Seat& seat) {
  engine::World::Scope scope(*seat.world);
  seat.world->LoadSceneAsync(game_.scene);
}

bool SessionWorlds::RunUntil(const std::function<bool()>& pred, int maxFrames) {
  // The in-process server's deadlines come due once per frame, as its own tick would.
  return driver.RunUntil(
      [&] {
        if (inProcess) inProcess->Tick();
        return pred();
      },
      maxFrames > 0 ? maxFrames : game_.maxFrames);
}

void SessionWorlds::Advance(double seconds) {
  // The loopback server needs no tick from here, so the driver can advance by itself.
  if (!inProcess) {
    driver.Advance(seconds);
    return;
  }
  // The small margin absorbs rounding in the summed frame times: ten steps of 0.1 add up to just
  // under 1.0, and an exact comparison would run one frame too many.
  const double end = driver.clock().Now() + seconds - 1e-9;
  // Passes its own limit of 1048576 frames, so the fixture's budget does not cut a long advance
  // short.
  RunUntil([&] { return driver.clock().Now() >= end; }, 1 << 20);
}

devserver::FaultInjector& SessionWorlds::Faults() {
  return inProcess ? inProcess->Faults() : server.Faults();
}

void SessionWorlds::CloseSocketsOf(int userId) {
  if (inProcess)
    inProcess->CloseSocketsOf(userId);
  else
    server.CloseSocketsOf(userId, true);
}

void SessionWorlds::ClearRecordedRequests() {
  if (inProcess)
    inProcess->ClearRecordedRequests();
  else
    server.ClearRecordedRequests();
}

nlohmann::json SessionWorlds::GameRecord(const std::string& family) const {
  return inProcess ? inProcess->GameRecord(session, family) : server.GameRecord(session, family);
}

std::vector<devserver::CommandRecord> SessionWorlds::Commands() const {
  return inProcess ? inProcess->Commands(session) : server.Commands(session);
}

int SessionWorlds::OpenSockets(int userId) const {
  return inProcess ? inProcess->OpenSockets(userId) : server.OpenSockets(userId);
}

std::vector<devserver::RecordedRequest> SessionWorlds::RequestsOf(const Seat& seat,
                                                                  const std::string& method,
                                                                  const std::string& part) const {
  std::vector<devserver::RecordedRequest> out;
  for (const auto& r : inProcess ? inProcess->RecordedRequests() : server.RecordedRequests()) {
    // The method must match exactly and the target need only contain the part, so an empty part
    // accepts every target. Matches keep the server's order.
    if (r.method == method && r.target.find(part) != std::string::npos && r.userId == seat.creds.id)
      out.push_back(r);
  }
  return out;
}

std::string SessionWorlds::Screenshot(Seat& seat, const std::string& name) {
  engine::World::Scope scope(*seat.world);
  engine::render::HeadlessRenderer renderer(1080, 1920);
  std::string path = outputDir + "/" + name + ".png";
  // An empty string stands for failure at any stage: no renderer, no picture or no file written.
  if (!renderer.Ok() || !renderer.Render(*seat.world)) return "";
  return renderer.SaveScreenshot(path) ? path : "";
}

}  // namespace testsupport
