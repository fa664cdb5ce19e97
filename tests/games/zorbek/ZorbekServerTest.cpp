/*
 * Checks the server's rules for the barrel game, first as plain functions and then over HTTP and
 * push sockets. Policy::Check judges a command by its sender, its channel, its body and the
 * current turn, and AfterBroadcast works out the next turn from the owner's record. The session
 * tests show both at work: accepted commands are logged and pushed to the other members, refused
 * ones are neither. The last test covers the game's master data and its version check.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "devserver/DevServerFixture.h"
#include "devtools/server/zorbek/ZorbekCommandPolicy.h"
#include "devtools/server/zorbek/ZorbekRules.h"

namespace devserver::zorbek {
namespace {

using nlohmann::json;
using Policy = ZorbekCommandPolicy;

// Nothing means the command is let through; otherwise this is the HTTP status of the refusal. A
// null message stands for a command without a body, which is not the same as an empty object.
std::optional<unsigned> Status(const Policy::Sender& sender, const Policy::Turn& turn,
                               const char* channel, const char* message) {
  std::optional<json> body;
  if (message) body = json::parse(message);
  auto refusal = Policy::Check(sender, turn, channel, body ? &*body : nullptr);
  if (!refusal) return std::nullopt;
  return refusal->status;
}

TEST(ZorbekCommandPolicy, SendersAreCheckedByChannelKindAndTurn) {
  // The fields are the user id, whether it is the owner and whether it is an observer.
  const Policy::Sender owner{1, true, false}, guest{2, false, false}, other{3, false, false},
      observer{4, false, true};
  // The closed turn still names user 2, so what is refused there is refused because no turn is
  // open, not because of the id.
  const Policy::Turn guestsTurn{true, 2}, closed{false, 2};
  struct Case {
    const Policy::Sender* sender;
    Policy::Turn turn;
    const char* channel;
    const char* message;
    std::optional<unsigned> status;
  };
  // Create, NextUser, Restart and Ready are the owner's alone. On "Server" the kind decides: kinds
  // 2 and 4 must carry the sender's own id and need no turn, and an observer may send 4 but not 2.
  // Kinds 10, 11 and 13 to 15 need the open turn to be the sender's, so even the owner gets 403
  // for 11. Kind 12, a kind written as text and a missing body give 422, although the guest is on
  // turn. An unknown channel passes.
  const std::vector<Case> cases = {
      {&owner, closed, "Create", "{}", std::nullopt},
      {&guest, guestsTurn, "Create", "{}", 403u},
      {&guest, guestsTurn, "NextUser", "{}", 403u},
      {&guest, guestsTurn, "Restart", nullptr, 403u},
      {&guest, closed, "Ready", "{}", 403u},
      {&guest, closed, "Server", R"({"network_data_type":2,"user_id":2})", std::nullopt},
      {&guest, closed, "Server", R"({"network_data_type":2,"user_id":3})", 403u},
      {&guest, closed, "Server", R"({"network_data_type":4,"request_user_id":2})", std::nullopt},
      {&guest, closed, "Server", R"({"network_data_type":4,"request_user_id":1})", 403u},
      {&guest, guestsTurn, "Server", R"({"network_data_type":17})", 403u},
      {&owner, closed, "Server", R"({"network_data_type":17})", std::nullopt},
      {&observer, closed, "Server", R"({"network_data_type":4,"request_user_id":4})", std::nullopt},
      {&observer, closed, "Server", R"({"network_data_type":2,"user_id":4})", 403u},
      {&observer, guestsTurn, "SelectHole", R"({"hole_id":1})", 403u},
      {&guest, guestsTurn, "Server", R"({"network_data_type":10,"hole_id":3})", std::nullopt},
      {&other, guestsTurn, "Server", R"({"network_data_type":10,"hole_id":3})", 403u},
      {&guest, closed, "Server", R"({"network_data_type":10,"hole_id":3})", 403u},
      {&owner, guestsTurn, "Server", R"({"network_data_type":11})", 403u},
      {&guest, guestsTurn, "Server", R"({"network_data_type":16,"lose_user_id":2})", std::nullopt},
      {&other, guestsTurn, "Server", R"({"network_data_type":13,"theme_id":1})", 403u},
      {&other, guestsTurn, "Server", R"({"network_data_type":14})", 403u},
      {&other, guestsTurn, "Server", R"({"network_data_type":15})", 403u},
      {&guest, guestsTurn, "Server", R"({"network_data_type":15})", std::nullopt},
      {&guest, guestsTurn, "Server", R"({"network_data_type":12})", 422u},
      {&guest, guestsTurn, "Server", R"({"network_data_type":"10"})", 422u},
      {&guest, guestsTurn, "Server", nullptr, 422u},
      {&guest, guestsTurn, "StartStabbing", R"({"hole_id":1,"sword_id":1})", std::nullopt},
      {&other, guestsTurn, "StartStabbing", R"({"hole_id":1,"sword_id":1})", 403u},
      {&other, guestsTurn, "CancelStabbing", nullptr, 403u},
      {&guest, closed, "StopStabbing", nullptr, 403u},
      {&other, guestsTurn, "SomethingElse", nullptr, std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Status(*c.sender, c.turn, c.channel, c.message), c.status)
        << c.sender->userId << " " << c.channel << " " << (c.message ? c.message : "(none)");
}

TEST(ZorbekCommandPolicy, TheTurnFollowsTheOwnersRecordsFromCreateToRestart) {
  // current_order is an index into order: 1 picks the second entry, user 2.
  const json onTurn = json::parse(R"({"mode_rule_data":{"order":[3,2],"current_order":1}})");
  Policy::Turn turn;
  turn = Policy::AfterBroadcast(turn, "Ready", &onTurn);
  // Ready carries the same record but does not open a turn.
  EXPECT_FALSE(turn.open);
  turn = Policy::AfterBroadcast(turn, "Create", &onTurn);
  EXPECT_TRUE(turn.open);
  EXPECT_EQ(turn.userId, 2);
  // Index 2 is past the end of a list of two, which gives user 0 and so nobody on turn.
  const json outside = json::parse(R"({"mode_rule_data":{"order":[3,2],"current_order":2}})");
  EXPECT_EQ(Policy::AfterBroadcast(turn, "NextUser", &outside).userId, 0);
  // Restart closes the turn whatever its record says, and the SendGameData after it does not open
  // it again.
  turn = Policy::AfterBroadcast(turn, "Restart", &onTurn);
  EXPECT_FALSE(turn.open);
  turn = Policy::AfterBroadcast(turn, "SendGameData", &onTurn);
  EXPECT_EQ(turn.userId, 0) << "none from Restart to Create";
}

// A barrel-game session of an owner and two guests, each with a push socket.
class ZorbekSession : public devserver::testing::DevServerFixture {
 protected:
  // The sockets are opened before a test posts anything, so each of them sees the session's pushes
  // from the first one on.
  void SetUp() override {
    DevServerFixture::SetUp();
    sessionId = CreateSession(3, Policy::AppId);
    commands = SessionPath(sessionId) + "/general_game/commands";
    for (int i = 0; i < 3; ++i) sockets.push_back(SocketFor(i));
  }
  void TearDown() override {
    // The version is static and would carry over into other tests.
    ZorbekRules::SetMasterVersion(ZorbekRules::kDefaultMasterVersion);
    DevServerFixture::TearDown();
  }
  // Member 0 is the owner, 1 and 2 are the guests.
  int Id(int member) const { return players[static_cast<size_t>(member)].id; }
  devserver::testing::HttpResult Post(int member, const std::string& channel, const json& message) {
    return ClientFor(member).Post(commands, Command(channel, &message));
  }
  // Takes one frame off the member's socket, so successive calls follow the order of arrival.
  // Gives "" when no frame comes.
  std::string NextChannel(int member) {
    auto frame = sockets[static_cast<size_t>(member)]->ReadChannelFrame();
    return frame ? (*frame)["identifier"].value("channel", "") : "";
  }
  // The owner is not in the order: 0 puts member 1 on turn and 1 puts member 2 on turn.
  json Record(int onTurn) const {
    return {{"mode_rule_data", {{"order", {Id(1), Id(2)}}, {"current_order", onTurn}}}};
  }

  int sessionId = 0;
  std::string commands;
  std::vector<std::unique_ptr<devserver::testing::DevServerTestSocket>> sockets;
};

TEST_F(ZorbekSession, OnlyThePlayerOnTurnInTheOwnersLastRecordMayStab) {
  const json stab = {{"network_data_type", 10}, {"hole_id", 2}};
  EXPECT_EQ(Post(1, "Server", stab).status, 403u) << "no game yet";
  // A guest's Create is refused and must not open the game either; the owner's, next, puts member
  // 1 on turn.
  EXPECT_EQ(Post(1, "Create", Record(0)).status, 403u);
  EXPECT_EQ(Post(0, "Create", Record(0)).status, 200u);
  auto refused = Post(2, "Server", stab);
  EXPECT_EQ(refused.status, 403u);
  EXPECT_FALSE(refused.FirstError().empty());
  EXPECT_EQ(Post(1, "Server", stab).status, 200u);
  // The owner's new record hands the turn to member 2, so the same SelectHole is now refused to
  // member 1 and accepted from member 2.
  EXPECT_EQ(Post(0, "NextUser", Record(1)).status, 200u);
  EXPECT_EQ(Post(1, "SelectHole", json{{"hole_id", 3}}).status, 403u);
  EXPECT_EQ(Post(2, "SelectHole", json{{"hole_id", 3}}).status, 200u);
  EXPECT_EQ(Post(0, "Restart", Record(1)).status, 200u);
  // The Restart record still names member 2, yet the turn is closed.
  EXPECT_EQ(Post(2, "SelectHole", json{{"hole_id", 3}}).status, 403u);
  // Only what was let through reached the others, in order.
  EXPECT_EQ(NextChannel(2), "Create");
  EXPECT_EQ(NextChannel(2), "Server");
  EXPECT_EQ(NextChannel(2), "NextUser");
  // A sender gets no copy of its own command: member 1's "Server" is absent between Create and
  // NextUser.
  EXPECT_EQ(NextChannel(1), "Create");
  EXPECT_EQ(NextChannel(1), "NextUser");
  EXPECT_EQ(NextChannel(1), "SelectHole");
  EXPECT_EQ(NextChannel(1), "Restart");
  // Create, Server, NextUser, SelectHole and Restart; the five refused posts left no entry.
  EXPECT_EQ(server->Commands(sessionId).size(), 5u);
}

TEST_F(ZorbekSession, NoClientMayPostTheServersSessionUpdate) {
  // Refused to the owner as well as to a guest, and in either spelling.
  for (int member : {0, 1})
    for (const char* channel : {"systemSessionUpdate", "SystemSessionUpdate"})
      EXPECT_EQ(Post(member, channel, json{{"guests", json::array()}}).status, 403u) << channel;
  EXPECT_TRUE(server->Commands(sessionId).empty());
}

TEST_F(ZorbekSession, TheMasterAnswersChangedNotModifiedOrUnprocessable) {
  // Makes version 3 in the request below outdated and version 7 current.
  ZorbekRules::SetMasterVersion(7);
  const std::string master = SessionPath(sessionId) + "/zorbek/master?version=";
  auto changed = ClientFor(1).Get(master + "3");
  ASSERT_EQ(changed.status, 200u) << changed.body;
  const json& m = changed.json["zorbek_master"];
  EXPECT_EQ(m["version"], 7);
  EXPECT_EQ(m["not_modified"], false);
  ASSERT_EQ(m["genre_data"][0]["id"], 1);
  EXPECT_EQ(m["genre_data"][0]["title"]["ja"], "おまかせ");
  EXPECT_EQ(m["genre_data"][0]["title"]["en"], "Any");
  EXPECT_EQ(m["genre_data"].size(), 5u);
  for (const json& genre : m["genre_data"]) {
    // Genre 1, titled "Any", is not held to the theme count; each of the other four is.
    if (genre["id"] == 1) continue;
    int themes = 0;
    // A theme counts only when its description is filled in both languages.
    for (const json& t : m["theme_data"])
      if (t["genre_id"] == genre["id"] && !t["description"]["ja"].get<std::string>().empty() &&
          !t["description"]["en"].get<std::string>().empty())
        ++themes;
    EXPECT_GE(themes, 16) << genre.dump();
  }
  auto same = ClientFor(1).Get(master + "7");
  EXPECT_EQ(same.status, 200u);
  // Compared whole, so an unchanged master must come without genre or theme data.
  EXPECT_EQ(same.json, json::parse(R"({"zorbek_master":{"version":7,"not_modified":true}})"));
  // "7a" begins with the current version and is still refused: the entire text has to be a whole
  // number.
  for (const char* bad : {"x", "1.5", "", "7a"})
    EXPECT_EQ(ClientFor(1).Get(master + bad).status, 422u) << bad;
}

}  // namespace
}  // namespace devserver::zorbek
