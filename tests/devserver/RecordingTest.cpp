/*
 * Checks what the server keeps of the requests it gets: nothing until asked, then every request
 * with its user but without its token, and within a byte limit. The tests send requests as known
 * and unknown users and then read the records straight from the server object. The last test
 * measures the memory of the whole process, which works because the server runs inside it.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "DevServerFixture.h"
#include "Sanitizers.h"

namespace devserver::testing {
namespace {

namespace http = boost::beast::http;

// Resident memory of this process (the server runs in it), in bytes.
std::size_t ResidentBytes() {
  // The first two fields are the total and the resident size, both counted in pages, hence the
  // multiplication by the page size. If the file cannot be read, both stay 0 and so does the
  // result.
  std::ifstream statm("/proc/self/statm");
  std::size_t pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

using DevServerRecording = DevServerFixture;

TEST_F(DevServerRecording, NothingIsRecordedUnlessATestAsks) {
  ASSERT_EQ(ClientFor(0).Get("/websocket_endpoint").status, 200u);
  EXPECT_TRUE(server->RecordedRequests().empty());
  server->RecordRequests();
  ASSERT_EQ(ClientFor(0).Get("/websocket_endpoint").status, 200u);
  // One, not two: the request made before recording was switched on is not added afterwards.
  EXPECT_EQ(server->RecordedRequests().size(), 1u);
}

TEST_F(DevServerRecording, ARecordNamesTheTokensUserButNeverHoldsTheToken) {
  server->RecordRequests();
  ASSERT_EQ(ClientFor(1).Get("/websocket_endpoint").status, 200u);
  DevServerTestClient stranger(port);
  // A real device id with an unknown token. The request is refused but still recorded, with user
  // id 0.
  stranger.SignIn("not-a-token", players[1].deviceId);
  ASSERT_EQ(stranger.Get("/websocket_endpoint").status, 401u);
  auto socket = SocketFor(2);

  auto recorded = server->RecordedRequests();
  ASSERT_EQ(recorded.size(), 3u);
  EXPECT_EQ(recorded[0].userId, players[1].id);
  EXPECT_EQ(recorded[1].userId, 0);
  EXPECT_EQ(recorded[2].userId, players[2].id) << "the socket upgrade";
  for (const auto& r : recorded) {
    // Makes sure the header is kept with its value replaced. If it were dropped, the check inside
    // the loop would never run and would prove nothing.
    bool hasAuthorization = false;
    for (const auto& [name, value] : r.headers) {
      if (name == "Authorization") {
        hasAuthorization = true;
        EXPECT_EQ(value, RecordedRequest::kRedacted);
      }
      // Looks for every player's token in every header, so a copy under another name would be
      // found too.
      for (const auto& p : players) EXPECT_EQ(value.find(p.token), std::string::npos) << name;
      EXPECT_EQ(value.find("not-a-token"), std::string::npos) << name;
    }
    EXPECT_TRUE(hasAuthorization);
  }
}

class DevServerRecordBounds : public DevServerFixture {
 protected:
  ServerSettings Settings() override {
    ServerSettings s;
    // Each limit is 1,048,576 bytes. One text below is 102,400 bytes, so ten fit and an eleventh
    // does not, while the thirty sent come to about 3 MB.
    s.commandRecordBytes = 1 << 20;
    s.recordBytes = 1 << 20;
    return s;
  }
};

TEST_F(DevServerRecordBounds, CommandsAndRecordedRequestsAreBoundedInBytes) {
  server->RecordRequests();
  int sessionId = CreateSession(2);
  std::string commands = SessionPath(sessionId) + "/general_game/commands";
  auto client = ClientFor(0);
  client.SetKeepAlive(true);
  nlohmann::json big = {{"text", std::string(100 * 1024, 'x')}};
  for (int i = 0; i < 30; ++i) {
    // Numbers the commands so that the checks can tell which ones were kept.
    big["n"] = i;
    ASSERT_EQ(client.Post(commands, Command("Big", &big)).status, 200u);
  }
  auto kept = server->Commands(sessionId);
  ASSERT_FALSE(kept.empty());
  EXPECT_LT(kept.size(), 11u) << "about 1 MB of 100 KB commands";
  EXPECT_EQ(kept.back().message["n"], 29) << "the newest are kept";
  std::size_t bytes = 0;
  for (const auto& r : server->RecordedRequests()) bytes += r.body.size();
  EXPECT_LE(bytes, std::size_t{1} << 20);
  EXPECT_NE(server->RecordedRequests().back().body.find("\"n\":29"), std::string::npos);
}

TEST_F(DevServerRecording, ManyRefusedLargeRequestsLeaveTheServersMemorySmall) {
  if (kUnderSanitizer) GTEST_SKIP() << "the sanitizer holds freed memory back";
  int sessionId = CreateSession(2);
  std::string commands = SessionPath(sessionId) + "/general_game/commands";
  nlohmann::json big = {{"text", std::string(100 * 1024, 'x')}};
  // The channel is the type name carried by the server's own session updates. A member who posts
  // it gets 403.
  std::string bigCommand = Command("systemSessionUpdate", &big).dump();
  auto member = ClientFor(1);
  member.SetKeepAlive(true);
  DevServerTestClient stranger(port);
  stranger.SetKeepAlive(true);
  stranger.SignIn("not-a-token", players[1].deviceId);

  std::size_t before = ResidentBytes();
  // Two refusals a round, one for the channel and one for the token: 1000 bodies of about 100 KB,
  // roughly three times the 32 MB allowed below.
  for (int i = 0; i < 500; ++i) {
    ASSERT_EQ(member.Request(http::verb::post, commands, bigCommand).status, 403u);
    ASSERT_EQ(stranger.Request(http::verb::post, commands, bigCommand).status, 401u);
  }
  // One reading: two could straddle a shrink and wrap the difference round.
  const std::size_t after = ResidentBytes();
  const std::size_t grown = after > before ? after - before : 0;
  // 100 MB were refused; kept, they would show here.
  EXPECT_LT(grown, std::size_t{32} << 20) << grown / (1 << 20) << " MB";
  EXPECT_TRUE(server->Commands(sessionId).empty());
}

}  // namespace
}  // namespace devserver::testing
