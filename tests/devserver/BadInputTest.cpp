/*
 * Sends the server wrong, broken and random requests and checks that it refuses them and goes on
 * working. The first test pairs each kind of mistake with the exact status it must get, and the
 * flood test throws a thousand generated requests at the server over raw connections. Both compare
 * a snapshot of the server's state from before and after, so a refused request that still changed
 * something would show. The flood ends with a real command that has to reach another player's
 * socket.
 */
#include <gtest/gtest.h>

#include <random>

#include "DevServerFixture.h"

namespace devserver::testing {
namespace {

namespace http = boost::beast::http;

class DevServerBadInput : public DevServerFixture {
 protected:
  // A limit of 4096 bytes lets a body of 5000 spaces count as too large without sending much data.
  ServerSettings Settings() override {
    ServerSettings s;
    s.bodyLimit = 4096;
    return s;
  }
};

TEST_F(DevServerBadInput, EachBadRequestGetsAClearErrorAndChangesNothing) {
  int sessionId = CreateSession(2);
  // Taken after the session has been created, so that only the bad requests lie between the two
  // snapshots.
  auto before = server->Snapshot();
  auto client = ClientFor(0);
  std::string room = RoomPath();
  std::string session = SessionPath(sessionId);
  struct Case {
    const char* name;
    http::verb method;
    std::string target;
    std::string body;
    unsigned status;
  };
  // The statuses follow a pattern: 400 for input that cannot be parsed, 422 for readable JSON with
  // missing or unfit values, 404 for unknown paths and ids, 405 for a known path with the wrong
  // method and 413 for size. Some inputs fail on one point only: the hundred nested arrays are
  // balanced and so valid JSON, refused for their depth; 99999999999 is a whole number but lies
  // above the 32-bit maximum of 2147483647; and the twenty-digit id would equal 1 if its length
  // were not checked.
  const Case cases[] = {
      {"malformed JSON", http::verb::post, room + "/chat_group_room_sessions",
       "{\"chat_group_room_session\":", 400},
      {"a body that is not an object", http::verb::post, room + "/chat_group_room_sessions",
       "[1,2]", 400},
      {"nesting too deep", http::verb::post, session + "/general_game/commands",
       std::string(100, '[') + std::string(100, ']'), 400},
      {"missing member", http::verb::post, room + "/chat_group_room_sessions", "{}", 422},
      {"wrong type of app_id", http::verb::post, room + "/chat_group_room_sessions",
       R"({"chat_group_room_session":{"app_id":"16","user_ids":[]}})", 422},
      {"fractional app_id", http::verb::post, room + "/chat_group_room_sessions",
       R"({"chat_group_room_session":{"app_id":1.5e300,"user_ids":[]}})", 422},
      {"user_ids not integers", http::verb::post, room + "/chat_group_room_sessions",
       R"({"chat_group_room_session":{"app_id":16,"user_ids":["a"]}})", 422},
      {"unknown user", http::verb::post, room + "/chat_group_room_sessions",
       R"({"chat_group_room_session":{"app_id":16,"user_ids":[99999]}})", 422},
      {"user_id out of range", http::verb::post, session + "/chat_group_room_session_users",
       R"({"chat_group_room_session_user":{"user_id":99999999999,"is_observer":false}})", 422},
      {"is_observer not a boolean", http::verb::post, session + "/chat_group_room_session_users",
       R"({"chat_group_room_session_user":{"user_id":1,"is_observer":"yes"}})", 422},
      {"unknown path", http::verb::get, "/v1/nothing", "", 404},
      {"unknown session family", http::verb::get, session + "/no_such_game", "", 404},
      {"id that is not a number", http::verb::get, "/v1/chat_groups/abc/chat_group_rooms", "", 404},
      {"id with a sign", http::verb::get, "/v1/chat_groups/-1/chat_group_rooms", "", 404},
      {"id too long", http::verb::get, "/v1/chat_groups/00000000000000000001/chat_group_rooms", "",
       404},
      {"bad percent escape", http::verb::get, "/v1/chat_groups/%zz/chat_group_rooms", "", 400},
      {"encoded slash", http::verb::get, "/v1/chat_groups/1%2Fx/chat_group_rooms", "", 400},
      {"wrong method", http::verb::put, "/websocket_endpoint", "", 405},
      {"wrong method on rooms", http::verb::post, "/v1/chat_groups/1/chat_group_rooms", "", 405},
      {"wrong method on commands", http::verb::get, session + "/general_game/commands", "", 405},
      {"bad offset", http::verb::get, "/v2/chat_groups?type=newer&offset=x", "", 400},
      {"body too large", http::verb::post, session + "/general_game/commands",
       std::string(5000, ' '), 413},
  };
  for (const auto& c : cases) {
    auto r = client.Request(c.method, c.target, c.body);
    EXPECT_EQ(r.status, c.status) << c.name << ": " << r.body;
    EXPECT_FALSE(r.FirstError().empty()) << c.name << ": " << r.body;
    // Compares only the start of the value, so a charset after the media type is allowed.
    EXPECT_EQ(r.headers["content-type"].rfind("application/json", 0), 0u) << c.name;
  }
  // A 405 also has to name the methods that the path does accept.
  EXPECT_EQ(client.Request(http::verb::put, "/websocket_endpoint").headers["allow"], "GET");
  EXPECT_EQ(server->Snapshot(), before);
}

// Covers the whole byte range, so zeros, line ends and invalid UTF-8 can turn up anywhere.
std::string RandomBytes(std::mt19937& rng, std::size_t n) {
  std::string s(n, '\0');
  for (auto& c : s) c = static_cast<char>(rng() & 0xFF);
  return s;
}

// Bytes that are not a request, requests cut short, broken headers and hostile bodies.
std::string MalformedRequest(std::mt19937& rng, int i, const PlayerCredentials& p, int sessionId) {
  // Real credentials of a known player, so that requests carrying them are not simply turned away
  // at sign-in and get as far as the code that reads paths and bodies.
  std::string auth = "Authorization: Bearer " + p.token + "\r\nX-Device-Id: " + p.deviceId + "\r\n";
  std::string session =
      "/v1/chat_groups/1/chat_group_rooms/1/chat_group_room_sessions/" + std::to_string(sessionId);
  // Gives a well-formed head whose Content-Length matches the body, so that the body is the only
  // thing wrong.
  auto bodyRequest = [&](const std::string& target, const std::string& body) {
    return "POST " + target + " HTTP/1.1\r\nHost: x\r\n" + auth +
           "Content-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" +
           body;
  };
  // The index picks the kind, so a thousand rounds use each of the ten kinds a hundred times.
  switch (i % 10) {
    case 0:
      return RandomBytes(rng, 1 + rng() % 200) + "\r\n\r\n";
    // A header line of 20,000 characters without a colon.
    case 1:
      return "GET /websocket_endpoint HTTP/1.1\r\nHost: x\r\n" + std::string(20000, 'a') +
             "\r\n\r\n";
    // The length has twenty digits and does not fit into 64 bits, whose maximum is about 1.8e19.
    case 2:
      return "POST " + session + "/general_game/commands HTTP/1.1\r\n" + auth +
             "Content-Length: 99999999999999999999\r\n\r\n";
    case 3:
      return bodyRequest(session + "/general_game/commands", RandomBytes(rng, rng() % 300));
    // Cut at a random point. Even the full text is unfinished JSON, so no cut can give a valid
    // body.
    case 4: {
      std::string json = R"({"command":{"payload":{"identifier":{"channel":)";
      return bodyRequest(session + "/general_game/commands", json.substr(0, rng() % json.size()));
    }
    case 5:
      return "GET /v1/\xff\xfe/" + RandomBytes(rng, 5) + " HTTP/1.1\r\nHost: x\r\n" + auth + "\r\n";
    case 6:
      return "BREW /websocket_endpoint HTTP/1.1\r\nHost: x\r\n" + auth +
             "Connection: close\r\n\r\n";
    // Announces chunks, but "zz" is not a hexadecimal chunk size.
    case 7:
      return "POST " + session + "/general_game/commands HTTP/1.1\r\n" + auth +
             "Transfer-Encoding: chunked\r\n\r\nzz\r\n" + RandomBytes(rng, 10);
    // Opens 51 arrays and closes one, behind a random app_id.
    case 8:
      return bodyRequest("/v1/chat_groups/1/chat_group_rooms/1/chat_group_room_sessions",
                         R"({"chat_group_room_session":{"app_id":)" + std::to_string(rng()) +
                             R"(,"user_ids":[)" + std::string(50, '[') + "]}}");
    // Four random bytes stand unquoted where the user id belongs.
    default:
      return bodyRequest(
          session + "/chat_group_room_session_users",
          R"({"chat_group_room_session_user":{"user_id":)" + RandomBytes(rng, 4) + "}}");
  }
}

TEST_F(DevServerBadInput, AnHttp11RequestWithoutHostIsRefused) {
  std::string credentials = "Authorization: Bearer " + players[0].token +
                            "\r\nX-Device-Id: " + players[0].deviceId + "\r\n";
  struct Case {
    std::string head;
    unsigned status;
  };
  // HTTP/1.1 makes the Host header compulsory and HTTP/1.0 does not, so the same request without
  // it is refused in one version and answered in the other.
  const Case cases[] = {
      {"GET /websocket_endpoint HTTP/1.1\r\n", 400},
      {"GET /websocket_endpoint HTTP/1.1\r\nHost: 127.0.0.1\r\n", 200},
      {"GET /websocket_endpoint HTTP/1.0\r\n", 200},
  };
  for (const auto& c : cases) {
    // A new client for each case, since each request asks the server to close the connection.
    DevServerTestClient raw(port);
    auto r = raw.SendRaw(c.head + credentials + "Connection: close\r\n\r\n");
    EXPECT_EQ(r.status, c.status) << c.head;
  }
}

TEST_F(DevServerBadInput, AThousandMalformedRequestsLeaveTheServerWorking) {
  int sessionId = CreateSession(2);
  // Opened before the snapshot and held through the flood, so it also shows that other players'
  // connections survive it.
  auto b = SocketFor(1);
  auto before = server->Snapshot();
  // With a fixed seed the generator gives the same sequence on every run, so a failure at some
  // index can be repeated.
  std::mt19937 rng(20240601);
  DevServerTestClient raw(port);
  int answered = 0;
  for (int i = 0; i < 1000; ++i) {
    auto r = raw.SendRaw(MalformedRequest(rng, i, players[0], sessionId));
    // Status 0 means that no answer came back, which is acceptable for bytes that hardly resemble
    // a request. Any answer must be a 4xx, as a 5xx would mean that the input upset the server
    // itself.
    if (r.status != 0) {
      ++answered;
      EXPECT_GE(r.status, 400u) << i;
      EXPECT_LT(r.status, 500u) << i << ": " << r.body;
    }
  }
  // Keeps the loop from passing on silence alone: more than half of the requests must get an
  // answer.
  EXPECT_GT(answered, 500);
  EXPECT_EQ(server->Snapshot(), before);

  nlohmann::json message = {{"still", "here"}};
  // Sent by the first player and read on the second player's socket, which needs sign-in, the
  // session and the delivery of messages all to be working.
  auto ok = ClientFor(0).Post(SessionPath(sessionId) + "/general_game/commands",
                              Command("Alive", &message));
  EXPECT_EQ(ok.status, 200u);
  auto frame = b->ReadChannelFrame();
  ASSERT_TRUE(frame);
  EXPECT_EQ((*frame)["message"], message);
}

}  // namespace
}  // namespace devserver::testing
