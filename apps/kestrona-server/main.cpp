// The local game server as a program: serves the game API, the push socket and the content on
// 127.0.0.1, and the realtime room server on a second port, until SIGINT or SIGTERM.
#include <signal.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "devtools/rooms/LoopbackRoomServer.h"
#include "devtools/server/DefaultGameRules.h"
#include "devtools/server/GameServer.h"
#include "devtools/server/RoomTicket.h"
#include "devtools/server/SettingsFile.h"
#include "games/catalogue/GameCatalogue.h"

namespace {

// The --players text in kUsage names this floor too, so the two must change together.
constexpr int kAlwaysIssuedPlayers = 8;

constexpr const char* kUsage =
    "usage: kestrona-server [options]\n"
    "  --port N          port on 127.0.0.1 (0 picks a free one; default 8080)\n"
    "  --room-port N     port of the realtime room server (0 picks a free one; default the\n"
    "                    game port + 1, or a free one when that is 0)\n"
    "  --players N       dummy players to issue; at least 8 are always issued, so that a\n"
    "                    player can join a running game late\n"
    "  --content DIR     folder served below /content/ (default $KESTRONA_ASSETS/content or\n"
    "                    assets/content)\n"
    "  --throttle BPS    content download speed in bytes per second (default unthrottled)\n"
    "  --settings FILE   write the players' tokens, the servers' addresses and the room ticket\n"
    "                    key to FILE; tokens already in FILE are kept\n"
    "  --library-id ID   the X-App-Library-Id the push socket expects\n"
    "  --help            this text\n"
    "The first line printed is \"listening on 127.0.0.1:N\", the second \"rooms on "
    "127.0.0.1:M\".\n";

// Takes a decimal number that fills the whole text and lies in 0..max. from_chars skips no blanks
// and takes no plus sign, and the end check refuses a rest, so "80x", "+80" and "" all give
// nullopt, as does a number too large for long.
std::optional<long> Number(std::string_view text, long max) {
  long value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value < 0 || value > max) {
    return std::nullopt;
  }
  return value;
}

// Returns the exit status for a bad command line, 2; main uses 1 when a server cannot listen or
// the settings cannot be written.
int Fail(const std::string& message) {
  std::fprintf(stderr, "kestrona-server: %s (see --help)\n", message.c_str());
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  devserver::ServerSettings settings;
  const char* assets = std::getenv("KESTRONA_ASSETS");
  settings.contentFolder = assets ? std::string(assets) + "/content" : "assets/content";
  long port = 8080;
  // Stays empty unless --room-port is given, which keeps an explicit 0 (a free port) apart from no
  // wish at all.
  std::optional<long> roomPort;
  std::string settingsFile;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    }
    // Checked before a value is fetched, so an unknown option at the end of the line is reported
    // as unknown, not as lacking a value.
    bool takesValue = arg == "--port" || arg == "--room-port" || arg == "--players" ||
                      arg == "--content" || arg == "--throttle" || arg == "--settings" ||
                      arg == "--library-id";
    if (!takesValue) return Fail("unknown option " + std::string(arg));
    if (i + 1 >= argc) return Fail(std::string(arg) + " needs a value");
    // Whatever follows is the value, even if it looks like an option: "--content --port" names a
    // folder "--port".
    std::string_view value = argv[++i];
    if (arg == "--port") {
      auto n = Number(value, 65535);
      if (!n) return Fail("bad port " + std::string(value));
      port = *n;
    } else if (arg == "--room-port") {
      auto n = Number(value, 65535);
      if (!n) return Fail("bad room port " + std::string(value));
      roomPort = *n;
    } else if (arg == "--players") {
      auto n = Number(value, 64);
      // A count of 1 to 7 passes here and is raised to 8 after the loop.
      if (!n || *n < 1) return Fail("bad player count " + std::string(value));
      settings.playerCount = static_cast<int>(*n);
    } else if (arg == "--throttle") {
      auto n = Number(value, 1L << 40);
      if (!n) return Fail("bad throttle " + std::string(value));
      settings.contentBytesPerSecond = static_cast<std::size_t>(*n);
    } else if (arg == "--content") {
      settings.contentFolder = std::string(value);
    } else if (arg == "--settings") {
      // The remaining branches belong to --library-id, the one name takesValue admits that is not
      // tested above.
      settingsFile = std::string(value);
    } else if (value.empty()) {
      return Fail("--library-id needs a value");
    } else {
      settings.appLibraryId = std::string(value);
    }
  }
  // Read before the server is built, since the same file is written again further down with the
  // players the server then has.
  if (!settingsFile.empty()) settings.players = devserver::SettingsFile::ReadPlayers(settingsFile);
  // Tokens for a late player (a fourth window against a game started for three) must exist.
  settings.playerCount = std::max(settings.playerCount, kAlwaysIssuedPlayers);

  // The server's thread inherits this mask, so the signals reach sigwait below.
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  // Has to come before Start. A signal that arrives during start-up stays pending until sigwait
  // takes it, so the run still ends through the two Stop calls.
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);

  // The shared rules and those of every game of the catalogue.
  settings.defaultGameRules = false;
  devserver::GameServer server(settings);
  // All rules are added before Start, so the first request already meets the full set.
  for (auto& rules : devserver::SharedRules()) server.AddGameRules(std::move(rules));
  for (const common::GameRow& game : common::GameCatalogue::Rows())
    if (auto rules = devserver::GameRulesFor(static_cast<int>(game.appId)))
      server.AddGameRules(std::move(rules));
  uint16_t bound = server.Start(static_cast<uint16_t>(port));
  if (bound == 0) {
    std::fprintf(stderr, "kestrona-server: cannot listen: %s\n", server.LastError().c_str());
    return 1;
  }
  // Prints the port really bound, which for --port 0 is known only now.
  std::printf("listening on 127.0.0.1:%u\n", static_cast<unsigned>(bound));
  // The room server admits the tickets that this game server issues (the run's key).
  roomserver::LoopbackRoomServer rooms;
  // --room-port wins when given. Otherwise 8080 leads to 8081, while 0 and 65535 lead to 0, a free
  // port, as 65535 has no next one.
  long wantedRoomPort = roomPort.value_or(port == 0 || port == 65535 ? 0 : port + 1);
  if (rooms.Start(static_cast<uint16_t>(wantedRoomPort)) == 0) {
    std::fprintf(stderr, "kestrona-server: cannot listen for rooms: %s\n",
                 rooms.LastError().c_str());
    return 1;
  }
  std::printf("rooms on %s\n", rooms.Address().c_str());
  // Written only once both servers listen, because the file carries their actual addresses.
  if (!settingsFile.empty()) {
    nlohmann::json roomMembers = {{"room_server", rooms.Address()},
                                  {"room_ticket_key", devserver::RoomTicket::RunKey()}};
    if (!devserver::SettingsFile::Write(settingsFile, server.BaseUrl(), server.WebSocketUrl(),
                                        server.ContentUrl(), server.Players(), roomMembers)) {
      std::fprintf(stderr, "kestrona-server: cannot write %s\n", settingsFile.c_str());
      return 1;
    }
    std::printf("settings written to %s\n", settingsFile.c_str());
  }
  // Output to a pipe or file is buffered in blocks; without this flush a program waiting for the
  // "listening on" line would see nothing while main sits in sigwait.
  std::fflush(stdout);

  int received = 0;
  sigwait(&signals, &received);
  // Stopped in the reverse order of starting.
  rooms.Stop();
  server.Stop();
  std::printf("stopped\n");
  return 0;
}
