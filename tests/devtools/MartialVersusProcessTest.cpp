// Martial's versus through four desktop player processes, headless, against the local game
// server and its room server on loopback: two sessions of two launched at the same moment, as
// scripts/run launches them, pair up and play a short match (one point, plays of 5 s) to its
// result, which every player decides alike. About a minute of real time.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "HarnessPlayer.h"
#include "PlayerProcess.h"
#include "devtools/rooms/LoopbackRoomServer.h"
#include "devtools/server/RoomTicket.h"
#include "devtools/server/SettingsFile.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kDecided = "Versus match decided: winning team ";

struct Decision {
  int winner = -1, own = -1, outcome = -1;
};

// The player's decision line, or winner -1 while there is none.
Decision DecisionOf(const std::string& log) {
  static const std::regex line(
      "Versus match decided: winning team (\\d+), own team (\\d+), outcome (\\d+)");
  std::smatch m;
  if (!std::regex_search(log, m, line)) return {};
  return {std::stoi(m[1]), std::stoi(m[2]), std::stoi(m[3])};
}

TEST(MartialVersusProcess, TwoSessionsLaunchedTogetherPlayAMatchToOneResultOnEveryPlayer) {
  ASSERT_TRUE(fs::exists(PlayerProcess::Executable()))
      << PlayerProcess::Executable() << " is not built";
  HarnessServer s;
  ASSERT_TRUE(s.Start()) << s.server->LastError();
  ASSERT_GE(s.players.size(), 4u);
  // The room server beside it, as kestrona-server runs it, admitting the server's tickets.
  roomserver::LoopbackRoomServer rooms;
  ASSERT_NE(rooms.Start(0), 0) << rooms.LastError();
  ASSERT_TRUE(devserver::SettingsFile::Write(
      s.settingsFile, s.server->BaseUrl(), s.server->WebSocketUrl(), s.server->ContentUrl(),
      s.players,
      {{"room_server", rooms.Address()}, {"room_ticket_key", devserver::RoomTicket::RunKey()}}));
  const char* out = std::getenv("KESTRONA_TEST_OUTPUT");
  const fs::path folder = fs::path(out && *out ? out : fs::temp_directory_path().c_str()) /
                          ("martial-versus-" + std::to_string(::getpid()));
  fs::create_directories(folder);

  std::vector<std::unique_ptr<PlayerProcess>> players;
  for (int n = 1; n <= 4; ++n) {
    const std::string seat = std::to_string(n);
    // Players 1 and 3 open their sessions; each enters its own session's group.
    players.push_back(std::make_unique<PlayerProcess>(
        std::vector<std::string>{
            "--server", s.server->BaseUrl(), "--settings", s.settingsFile, "--app", "martial",
            "--matching", "versus", "--player", seat, "--start",
            n == 1 || n == 3 ? "owner" : "other", "--headless", "--seconds", "900", "--rules",
            seat + ",1,5", "--screenshot", (folder / ("player" + seat + ".png")).string()},
        (folder / ("player" + seat + ".log")).string()));
    ASSERT_TRUE(players.back()->Started());
  }
  for (auto& p : players)
    ASSERT_TRUE(WaitFor([&] { return p->Logged(kDecided); }, std::chrono::seconds(240)))
        << p->Log();

  std::vector<Decision> decisions;
  for (auto& p : players) decisions.push_back(DecisionOf(p->Log()));
  // One room: the owners' sessions are the two teams, each its own.
  EXPECT_EQ(decisions[0].own, decisions[1].own);
  EXPECT_EQ(decisions[2].own, decisions[3].own);
  EXPECT_NE(decisions[0].own, decisions[2].own);
  for (size_t i = 0; i < decisions.size(); ++i) {
    const Decision& d = decisions[i];
    SCOPED_TRACE("player " + std::to_string(i + 1));
    EXPECT_EQ(d.winner, decisions[0].winner);
    // Win 1, lose 2, draw 3: what this player posts for its own team.
    EXPECT_EQ(d.outcome, d.winner == 0 ? 3 : d.winner == d.own ? 1 : 2);
    EXPECT_TRUE(players[i]->Logged("Versus UpdateStatus:MatchResult"));
  }
  // Each player posted its team's outcome once, to the matching API.
  for (size_t i = 0; i < 4; ++i) {
    int posts = 0;
    for (const std::string& r : s.RequestsOf(s.players[i]))
      posts += r.find("matching_game/result") != std::string::npos ? 1 : 0;
    EXPECT_EQ(posts, 1) << "player " << i + 1;
  }
  // The result stays on screen: the last frames are of it.
  for (size_t i = 0; i < players.size(); ++i) {
    EXPECT_EQ(players[i]->Stop(), 0);
    const fs::path png = folder / ("player" + std::to_string(i + 1) + ".png");
    EXPECT_TRUE(fs::exists(png)) << png;
  }
}

}  // namespace
