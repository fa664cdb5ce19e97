// The desktop player executable, headless, against the local game server on loopback: what a
// scripted run shows in its log and its last frame. Each player runs at its own pace; the
// tests wait for log lines, then end the runs with SIGTERM.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "HarnessPlayer.h"
#include "PlayerProcess.h"
#include "engine/render/Texture.h"
#include "support/DevServerTestClient.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kRoom = "/v1/chat_groups/1/chat_group_rooms/1";
// Far more game time than any test needs: the tests end the runs themselves.
constexpr const char* kGameSeconds = "900";

class PlayerProcessTest : public ::testing::Test {
 protected:
  // A failed ASSERT here makes gtest skip the test body, so the tests can count on a built player
  // and a running server.
  void SetUp() override {
    ASSERT_TRUE(fs::exists(PlayerProcess::Executable()))
        << PlayerProcess::Executable() << " is not built";
    ASSERT_TRUE(s.Start()) << s.server->LastError();
    const char* out = std::getenv("KESTRONA_TEST_OUTPUT");
    // An unset or empty variable falls back to the system's temporary folder. The process id and
    // the test name keep the logs and screenshots of parallel runs apart.
    folder = fs::path(out && *out ? out : fs::temp_directory_path().c_str()) /
             ("player-process-" + std::to_string(::getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(folder);
  }

  // Player numbers start at 1 while s.players starts at 0: player 1 signs in as s.players[0]. The
  // number also names the screenshot, so two players in one test do not overwrite each other's
  // picture.
  std::vector<std::string> Args(int player, const std::string& start) const {
    return {"--server",
            s.server->BaseUrl(),
            "--settings",
            s.settingsFile,
            "--app",
            "buzzer_quiz",
            "--player",
            std::to_string(player),
            "--start",
            start,
            "--headless",
            "--seconds",
            kGameSeconds,
            "--screenshot",
            (folder / ("player" + std::to_string(player) + ".png")).string()};
  }
  std::string LogFile(int player) const {
    return (folder / ("player" + std::to_string(player) + ".log")).string();
  }
  // Asks the server, as the first player, for the first session listed in the room; 0 when that
  // entry has no id.
  int SessionId() {
    devserver::testing::DevServerTestClient client(s.server->Port(), s.players[0]);
    auto users = client.Get(std::string(kRoom) + "/chat_group_room_users");
    return users.json["chat_group_room"]["chat_group_room_sessions"][0].value("id", 0);
  }
  // Each part, in order, somewhere in the text.
  static ::testing::AssertionResult InOrder(const std::string& text,
                                            const std::vector<std::string>& parts) {
    size_t at = 0;
    for (const auto& part : parts) {
      size_t found = text.find(part, at);
      if (found == std::string::npos)
        return ::testing::AssertionFailure() << "\"" << part << "\" missing (or out of order)";
      // The search goes on behind the match, so matches cannot overlap and a part listed twice
      // must occur twice. In the text "ab", the parts "ab" and "b" fail, because the search for
      // "b" starts at position 2.
      at = found + part.size();
    }
    return ::testing::AssertionSuccess();
  }

  HarnessServer s;
  fs::path folder;
};

TEST_F(PlayerProcessTest, AHeadlessRunPassesTheHarnessAndStartUpAndShowsTheQuizLoading) {
  // A second player waits in the room, so that the owner may open the session.
  devserver::testing::DevServerTestClient other(s.server->Port(), s.players[1]);
  // The join is a plain request with no player process behind it, which is why this second player
  // never reports that it is ready.
  ASSERT_EQ(other.Post(std::string(kRoom) + "/chat_group_room_users", nullptr).status, 200u);

  PlayerProcess player(Args(1, "owner"), LogFile(1));
  ASSERT_TRUE(player.Started());
  // The owner stays on the loading screen: the other player never says it is ready.
  ASSERT_TRUE(WaitFor([&] { return player.Logged("kestrona-player: state BQStateTitleLoading"); }))
      << player.Log();
  ASSERT_TRUE(WaitFor([&] { return player.Logged("content_view key1:action value1:send_ready"); }))
      << "the loading bar did not fill";
  // The screenshot is written in answer to SIGTERM, so Stop has to return before player1.png is
  // loaded below.
  EXPECT_EQ(player.Stop(), 0) << player.Log();

  // Read once after the exit, so that the checks below all see the same finished log.
  const std::string log = player.Log();
  const std::string me = std::to_string(s.players[0].id);
  EXPECT_TRUE(InOrder(
      log,
      {"kestrona-player: scene KestronaDummyScene", "/v2/chat_groups", "OnClickOwner",
       "KestronaDummy: Entry.StartUp user " + me + " as owner, group 1, room 1",
       "WebSocket EndPoint:" + s.server->WebSocketUrl(), "WebScoket OnOpen",
       "Boot type isStandAlone:True build_env:development",
       "kestrona-player: scene BuzzerQuizScene", "kestrona-player: state BQStateTitleLoading"}))
      << log;
  // Checked apart from the long list, which leaves open where the AutoStart line falls among the
  // other lines.
  EXPECT_TRUE(InOrder(log, {"AutoStart: owner", "OnClickOwner"})) << log;
  EXPECT_EQ(log.find(s.players[0].token), std::string::npos) << "the token is never logged";

  auto shot = engine::render::Texture::LoadFile((folder / "player1.png").string());
  ASSERT_NE(shot, nullptr) << "no PNG";
  ASSERT_EQ(shot->Width(), 540);
  ASSERT_EQ(shot->Height(), 960);
  // The loading screen's title sign: a cream board in an orange frame, high on the screen.
  auto rgb = [&](int x, int y) {
    // Red is in the top byte, then green, then blue; the lowest byte is ignored. For example
    // 0xFFA020FF gives 255, 160, 32, which would pass as the orange frame below.
    uint32_t p = shot->GetPixel32(x, y);
    return std::vector<int>{int(p >> 24), int((p >> 16) & 255), int((p >> 8) & 255)};
  };
  auto board = rgb(270, 250), frame = rgb(57, 320);
  // The limits are ranges rather than exact colours, which leaves room for small differences in
  // rendering.
  EXPECT_TRUE(board[0] > 235 && board[1] > 230 && board[2] > 210)
      << board[0] << "," << board[1] << "," << board[2];
  EXPECT_TRUE(frame[0] > 220 && frame[1] > 100 && frame[1] < 190 && frame[2] < 90)
      << frame[0] << "," << frame[1] << "," << frame[2];
}

TEST_F(PlayerProcessTest, TwoPlayersReachTheRulesAndTheOwnersRulesCarryBothToTheFirstQuestion) {
  std::vector<std::string> ownerArgs = Args(1, "owner");
  // The pair is the number of questions, then the end score; the log line and the server's record
  // are both checked for 5 and 3.
  ownerArgs.insert(ownerArgs.end(), {"--rules", "5,3"});
  PlayerProcess owner(ownerArgs, LogFile(1));
  PlayerProcess other(Args(2, "other"), LogFile(2));
  ASSERT_TRUE(owner.Started() && other.Started());

  // Waiting for one player after the other loses nothing: Logged searches the whole file, so a
  // line the second player wrote during the first wait is still found.
  for (PlayerProcess* p : {&owner, &other})
    ASSERT_TRUE(WaitFor([&] { return p->Logged("kestrona-player: state BQStateRuleSetting"); }))
        << p->Log();
  EXPECT_TRUE(other.Logged("KestronaDummy: Entry.StartUp user " + std::to_string(s.players[1].id) +
                           " as another player"));
  ASSERT_TRUE(WaitFor([&] {
    return owner.Logged("kestrona-player: rules questions 5 end_score 3");
  })) << owner.Log();
  for (PlayerProcess* p : {&owner, &other})
    ASSERT_TRUE(WaitFor([&] { return p->Logged("kestrona-player: question 1"); })) << p->Log();

  // The record is read from the server while both players still run, so it shows what the owner's
  // rules became there, not just what the owner logged.
  nlohmann::json record = s.server->GameRecord(SessionId(), "buzzer_quiz");
  EXPECT_EQ(record.value("number_of_questions", 0), 5) << record.dump();
  EXPECT_EQ(record.value("end_score", 0), 3);
  // The game moves on by itself and may be past the first question by now, so only a lower bound
  // holds.
  EXPECT_GE(record.value("quiz_progress", 0), 1);
  // Both played: the other player did not join as an observer.
  EXPECT_EQ(record["player_data"].size(), 2u) << record.dump();
  EXPECT_EQ(owner.Stop(), 0);
  EXPECT_EQ(other.Stop(), 0);
}

TEST_F(PlayerProcessTest, HostedRunsPlayTheSessionTheStandInHostFindsOrOpens) {
  // These arguments name no app, no start role and no screenshot: the session found or opened by
  // the host decides what is played and as whom.
  auto hosted = [&](int player) {
    return std::vector<std::string>{"--server",     s.server->BaseUrl(), "--settings",
                                    s.settingsFile, "--player",          std::to_string(player),
                                    "--hosted",     "--headless",        "--seconds",
                                    kGameSeconds};
  };
  // The second player is put in the room by request before any process starts, so the owner's
  // player finds the room occupied when it opens the session.
  devserver::testing::DevServerTestClient second(s.server->Port(), s.players[1]);
  ASSERT_EQ(second.Post(std::string(kRoom) + "/chat_group_room_users", nullptr).status, 200u);
  // The first opens a session for the room; the second finds itself in it.
  PlayerProcess owner(hosted(1), LogFile(1));
  // The second player starts only once the first is in the quiz, when the session must already
  // exist. Started together, the second could look for a session before there was one.
  ASSERT_TRUE(WaitFor([&] { return owner.Logged("kestrona-player: scene BuzzerQuizScene"); }))
      << owner.Log();
  PlayerProcess other(hosted(2), LogFile(2));
  for (PlayerProcess* p : {&owner, &other})
    ASSERT_TRUE(WaitFor([&] { return p->Logged("kestrona-player: state BQStateRuleSetting"); }))
        << p->Log();

  // Asked of the server independently of the players, so the log checks prove that both joined the
  // same session and not merely one each.
  const std::string session = std::to_string(SessionId());
  EXPECT_TRUE(owner.Logged("stand-in host: session " + session + " as its owner"));
  EXPECT_TRUE(other.Logged("stand-in host: session " + session + " as one of its players"));
  for (PlayerProcess* p : {&owner, &other}) {
    // A hosted run reports isStandAlone False where the harness run in the first test reports
    // True, and it must never pass through the harness scene.
    EXPECT_TRUE(p->Logged("Boot type isStandAlone:False build_env:development"));
    EXPECT_FALSE(p->Logged("kestrona-player: scene KestronaDummyScene"));
    EXPECT_EQ(p->Stop(), 0);
  }
}

}  // namespace
