// The desktop player: embeds the library as a host would, on the stand-alone road through the
// harness (default) or the hosted road through a stand-in host, in a window or headless.
#include <SDL2/SDL.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "HostedSession.h"
#include "PlayerAutopilot.h"
#include "PlayerOptions.h"
#include "SoakTapping.h"
#include "boot/Player.h"
#include "devtools/martial/MARAutopilot.h"
#include "devtools/server/GameServer.h"
#include "devtools/tools/DevTools.h"
#include "devtools/tools/KestronaDummyAutoStart.h"
#include "devtools/tools/KestronaDummyCredentials.h"
#include "devtools/tools/TestSceneHandOver.h"
#include "devtools/tools/StandAloneMatchingMode.h"
#include "devtools/tools/testscenes/TestScenes.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/render/WindowRenderer.h"
#include "frame/bridge/EnvProvider.h"
#include "frame/content/Resources.h"
#include "frame/states/StateManager.h"
#include "frame/states/TitleLoadingBase.h"
#include "games/catalogue/GameCatalogue.h"
#include "platform/bridge/DesktopHost.h"
#include "platform/bridge/HostBridge.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 30;
constexpr double kDefaultHeadlessSeconds = 10;

// Set by SIGINT and SIGTERM: the run ends after the current frame, with its screenshot.
volatile sig_atomic_t stopRequested = 0;
void RequestStop(int) { stopRequested = 1; }

// As near to the process's start as the player can take it: before main runs.
const std::chrono::steady_clock::time_point processStart = std::chrono::steady_clock::now();

// True once the game's first state (its title loading) is current; says how long it took.
bool ReachedFirstState() {
  StateManager* states = StateManager::Instance();
  if (!states || !dynamic_cast<TitleLoadingBase*>(states->CurrentState())) return false;
  const double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - processStart)
          .count();
  std::printf("kestrona-player: first state %s after %.0f ms\n",
              states->CurrentState()->gameObject()->Name().c_str(), ms);
  return true;
}

// Until the next frame is due, what the network brings is handled as it comes: a request made
// in this frame's update is sent and its reply taken now, not a frame later. With nothing under
// way on the network the wait is a plain sleep.
void WaitForFrameOnNetwork(engine::World& world, std::chrono::steady_clock::time_point due) {
  auto& io = world.Io();
  while (std::chrono::steady_clock::now() < due) {
    io.restart();
    if (io.run_one_until(due) == 0 && io.stopped()) {
      std::this_thread::sleep_until(due);
      return;
    }
  }
}

int Fail(const std::string& message) {
  std::fprintf(stderr, "kestrona-player: %s (see --help)\n", message.c_str());
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  ParsedOptions parsed = ParsePlayerOptions(args);
  if (!parsed.options) return Fail(parsed.error);
  PlayerOptions o = *parsed.options;
  // A test scene that talks to the game server opens after the harness's hand-over, in its
  // session; any other opens on its own.
  const bool handOverScene = !o.scene.empty() && devtools::NeedsHandOver(o.scene);
  const bool ownScene = !o.scene.empty() && !handOverScene;
  if (o.help) {
    std::fputs(kPlayerUsage, stdout);
    return 0;
  }
  if (o.listApps) {
    // Only the games' own builders: start-up stands a placeholder in for any other scene.
    common::GameCatalogue::RegisterScenes();
    for (const common::GameRow& row : common::GameCatalogue::Rows())
      if (engine::SceneRegistry::Has(std::string(row.sceneName)))
        std::printf("%.*s\t%d\n", static_cast<int>(row.name.size()), row.name.data(),
                    static_cast<int>(row.appId));
    return 0;
  }
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  struct sigaction stop = {};
  stop.sa_handler = RequestStop;
  sigemptyset(&stop.sa_mask);
  sigaction(SIGINT, &stop, nullptr);
  sigaction(SIGTERM, &stop, nullptr);

  std::string settingsFile =
      o.settings.empty() ? KestronaDummyCredentials::DefaultSettingsFile() : o.settings;
  if (const char* env = std::getenv("KESTRONA_DEVSERVER_SETTINGS");
      env && *env && o.settings.empty())
    settingsFile = env;

  // Without a server the player brings its own, so a new user can play at once.
  std::unique_ptr<devserver::GameServer> localServer;
  std::string server = o.server;
  if (server.empty()) {
    devserver::ServerSettings serverSettings;
    serverSettings.contentFolder = Resources::DefaultRoot() + "/content";
    serverSettings.playerCount = 8;  // as the stand-alone server: room for late players
    localServer = std::make_unique<devserver::GameServer>(serverSettings);
    if (localServer->Start(0) == 0)
      return std::fprintf(stderr, "kestrona-player: the local game server cannot listen: %s\n",
                          localServer->LastError().c_str()),
             1;
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(settingsFile).parent_path(), ec);
    if (!localServer->WriteSettingsFile(settingsFile))
      return std::fprintf(stderr, "kestrona-player: cannot write %s\n", settingsFile.c_str()), 1;
    server = localServer->BaseUrl();
    std::printf("kestrona-player: local game server on %s, settings in %s\n", server.c_str(),
                settingsFile.c_str());
  }

  engine::ManualClock manualClock;
  engine::SystemClock systemClock;
  engine::Clock& clock = o.headless ? static_cast<engine::Clock&>(manualClock) : systemClock;
  engine::World world(clock, "player-" + std::to_string(o.player));
  engine::World::Scope scope(world);
  engine::Log::SetEnabled(true);
  engine::Log::SetConsole(true);
  // A player the server issued no token for could never sign in: say so and stop, rather than
  // leave a window that waits for ever.
  KestronaDummyCredentials::SetSettingsFile(settingsFile);
  if (!ownScene) {
    KestronaUnityEnvDummyPlayerData signedIn;
    signedIn.id = o.player;
    if (!KestronaDummyCredentials::Complete(signedIn))
      return std::fprintf(stderr,
                          "kestrona-player: no token for player %d in %s (the local game server "
                          "issued none for it)\n",
                          o.player, settingsFile.c_str()),
             2;
  }

  // Headless, nothing draws until the last frame: the screen has the picture's size from the
  // start, so that what is laid out once at start-up (the background) fits the picture.
  if (o.headless) engine::Screen::SetSize(o.width, o.height);

  KestronaDummyCredentials::InstallRoomService();
  // Player icons that peers name come from the game server this player talks to.
  EnvProvider::AddImageOrigin(server);
  EnvProvider::SetKestronaUnityEnvOverlay(
      {{"isStandAlone", !o.hosted},
       {"isKestronaDummy", false},
       {"defaultAppID", o.app},
       {"autoJoinRoom", ChatGroupOf(o)},
       {"standAloneURLIndex", 0},
       {"standAloneURLs", {{{"name", "player"}, {"url", server}}}},
       {"dummyPlayerIndex", o.player - 1},
       {"isTestScene", ownScene}});
  if (o.start == "owner") KestronaDummyAutoStart::SetMode(KestronaDummyAutoStart::Mode::Owner);
  if (o.start == "other") KestronaDummyAutoStart::SetMode(KestronaDummyAutoStart::Mode::Other);

  // The hosted road: the stand-in host prepares the session the player is launched into, as
  // the host's own server would, and answers the host requests from it.
  platform::DesktopHostSettings hostSettings;
  if (o.hosted) {
    KestronaUnityEnvDummyPlayerData player;
    player.id = o.player;
    if (!KestronaDummyCredentials::Complete(player))
      return std::fprintf(stderr, "kestrona-player: no token for player %d in %s\n", o.player,
                          settingsFile.c_str()),
             1;
    hostSettings = platform::DesktopHostSettings::FromAssets(Resources::Root(), o.app);
    std::string error;
    auto session = HostedSession::Prepare(world, server, player, o.app, ChatGroupOf(o),
                                          hostSettings.init_value, error);
    if (!session)
      return std::fprintf(stderr, "kestrona-player: the stand-in host found no session: %s\n",
                          error.c_str()),
             1;
    hostSettings.init_value = session->initValue;
    if (o.matching) {
      nlohmann::json init = nlohmann::json::parse(hostSettings.init_value, nullptr, false);
      if (init.is_object()) {
        init["matching_mode"] = static_cast<int>(*o.matching);
        hostSettings.init_value = init.dump();
      }
    }
    hostSettings.session = session->session;
    engine::Log::Info("kestrona-player: stand-in host: session " +
                      std::to_string(session->sessionId) +
                      (session->isOwner ? " as its owner" : " as one of its players"));
  }
  auto host = std::make_shared<platform::DesktopHost>(hostSettings);
  platform::HostBridge::Of(world).SetTransport(host);

  devtools::RegisterTools();
  devtools::StandAloneMatchingMode::Set(o.matching);
  if (ownScene) {
    boot::RegisterScenes();
    if (!engine::SceneRegistry::Has(o.scene)) return Fail("unknown scene " + o.scene);
    boot::InstallPlayer(world, o.scene);
  } else {
    if (handOverScene) devtools::TestSceneHandOver::SetScene(o.scene);
    boot::InstallPlayer(world);
  }
  const common::GameRow* game =
      common::GameCatalogue::Find(static_cast<common::Constants::ApplicationID>(o.app));
  // Martial's seat plays through the dev tools' autopilot, which fires limbs as well.
  const bool martial = game && game->appId == common::Constants::ApplicationID::Martial;
  PlayerAutopilot autopilot(game, o.rules, martial ? &martial::PlayUnattended : nullptr);
  std::optional<SoakTapping> tapping;
  if (o.tap)
    tapping.emplace(*o.tap, o.scene.empty() && game ? std::string(game->sceneName) : std::string());

  double seconds = o.seconds > 0 ? o.seconds : (o.headless ? kDefaultHeadlessSeconds : 0);
  if (o.headless) {
    engine::render::HeadlessRenderer renderer(o.width, o.height);
    if (!renderer.Ok()) return std::fprintf(stderr, "kestrona-player: no renderer\n"), 1;
    auto start = std::chrono::steady_clock::now();
    long frames = static_cast<long>(seconds / kFrameSeconds + 0.5);
    for (long frame = 0; frame < frames && !stopRequested; ++frame) {
      manualClock.Advance(kFrameSeconds);
      // The frame's spare time goes to the network: replies are handled as they come, so a
      // chain of exchanges (start-up's handshake) does not wait a frame for each of its steps.
      const auto due = start + std::chrono::duration<double>(kFrameSeconds * (frame + 1));
      world.SetIoSlice(std::max(
          0.0, std::chrono::duration<double>(due - std::chrono::steady_clock::now()).count()));
      world.Frame();
      autopilot.AfterFrame();
      if (tapping) tapping->AfterFrame();
      if (o.exitAtFirstState && ReachedFirstState()) break;
      // Game time follows real time, so replies of the server come at their usual pace.
      WaitForFrameOnNetwork(
          world, std::chrono::time_point_cast<std::chrono::steady_clock::duration>(due));
    }
    if (tapping) tapping->Report();
    renderer.Render(world);
    if (!o.screenshot.empty()) {
      bool ok = renderer.SaveScreenshot(o.screenshot);
      std::printf("kestrona-player: %s %s\n", ok ? "screenshot written to" : "could not write",
                  o.screenshot.c_str());
      if (!ok) return 1;
    }
    return 0;
  }

  engine::render::WindowRenderer::Options windowOptions;
  windowOptions.x = o.x;
  windowOptions.y = o.y;
  engine::render::WindowRenderer window("Kestrona player " + std::to_string(o.player), o.width,
                                        o.height, windowOptions);
  if (!window.Ok()) {
    std::fprintf(stderr, "kestrona-player: no window could be opened (try --headless)\n");
    return 1;
  }
  auto start = std::chrono::steady_clock::now();
  while (!window.QuitRequested() && !stopRequested) {
    auto frameStart = std::chrono::steady_clock::now();
    window.PollEvents(world);
    world.Frame();
    autopilot.AfterFrame();
    if (tapping) tapping->AfterFrame();
    window.Present(world);
    if (o.exitAtFirstState && ReachedFirstState()) break;
    if (seconds > 0 && std::chrono::duration<double>(frameStart - start).count() >= seconds) break;
    std::this_thread::sleep_until(frameStart + std::chrono::duration<double>(kFrameSeconds));
  }
  if (tapping) tapping->Report();
  if (!o.screenshot.empty()) {
    bool ok = window.SaveScreenshot(world, o.screenshot);
    std::printf("kestrona-player: %s %s\n", ok ? "screenshot written to" : "could not write",
                o.screenshot.c_str());
    if (!ok) return 1;
  }
  return 0;
}
