/*
 * Checks the ready rule that games share, through a small game registered only for these tests. A
 * request goes to the game's path under a session, changes that session's record of players and
 * ready users, and is answered and pushed with the whole record. Membership changes made through
 * the session's own paths must reach the same record. The fixture starts each test with players 0
 * to 2 playing and player 3 observing; the last test calls the list helpers directly, without a
 * server.
 */
#include <gtest/gtest.h>

#include "DevServerFixture.h"
#include "devtools/server/ReadyRule.h"

namespace devserver::testing {
namespace {

namespace http = boost::beast::http;

// A family with only the shared rules, plus one request that changes the record and then
// refuses, to show that a refusal changes nothing.
class TestGameRules : public ReadyGameRules {
 public:
  // The first name is both the path segment under the session and the key of the record in
  // replies. The other two are the channels pushed when a user gets ready and when the players
  // change.
  TestGameRules() : ReadyGameRules("test_game", "TestGameReady", "TestGameUsersUpdated") {}
  GameReply Handle(GameContext& context, const GameRequest& request) const override {
    // The path holds only what follows the game's name, so this matches base + "/broken".
    if (request.path.size() == 1 && request.path[0] == "broken") {
      // Both the record and a push are touched before the error is returned, so a leak of either
      // one shows in the test.
      context.Record()["user_ids"] = nlohmann::json::array();
      context.Push("Broken", {});
      return GameReply::Error(409, "refused after a change");
    }
    // Everything else takes the shared route, so the replies for ready, unknown paths and wrong
    // verbs are those of ReadyGameRules.
    return ReadyGameRules::Handle(context, request);
  }
};

class DevServerReadyRule : public DevServerFixture {
 protected:
  void SetUp() override {
    // Must come first: the lines below use the server and the players of the base fixture.
    DevServerFixture::SetUp();
    server->AddGameRules(std::make_shared<TestGameRules>());
    sessionId = CreateSession(3);
    base = SessionPath(sessionId) + "/test_game";
    // Player 3 watches.
    auto watcher = ClientFor(3);
    ASSERT_EQ(watcher
                  .Post(SessionPath(sessionId) + "/chat_group_room_session_users",
                        {{"chat_group_room_session_user",
                          {{"user_id", players[3].id}, {"is_observer", true}}}})
                  .status,
              200u);
  }
  // Turns player indexes into user ids and keeps their order, which matters because JSON arrays
  // compare element by element: Ids({1, 0, 2}) is not equal to Ids({0, 1, 2}).
  std::vector<int> Ids(std::initializer_list<int> indexes) {
    std::vector<int> ids;
    for (int i : indexes) ids.push_back(players[static_cast<std::size_t>(i)].id);
    return ids;
  }
  int sessionId = 0;
  std::string base;
};

TEST_F(DevServerReadyRule, ReadyIsPushedWithTheWholeRecordToEveryMember) {
  auto owner = SocketFor(0);
  auto watcher = SocketFor(3);
  auto reply = ClientFor(1).Patch(base + "/ready");
  ASSERT_EQ(reply.status, 200u) << reply.body;
  EXPECT_EQ(reply.json["test_game"]["user_ids"], Ids({0, 1, 2})) << "players only, observers apart";
  EXPECT_EQ(reply.json["test_game"]["ready_user_ids"], Ids({1}));
  for (auto* s : {owner.get(), watcher.get()}) {
    auto frame = s->ReadChannelFrame();
    ASSERT_TRUE(frame);
    EXPECT_EQ((*frame)["identifier"]["channel"], "TestGameReady");
    EXPECT_EQ((*frame)["message"], reply.json);
  }
  // The sender is told too: the server-driven games act on the push, not the reply.
  auto sender = SocketFor(1);
  // This socket was opened after the first ready, so the frame it reads belongs to the repeat: a
  // repeat is pushed again although the list stays the same.
  ASSERT_EQ(ClientFor(1).Patch(base + "/ready").status, 200u);
  auto own = sender->ReadChannelFrame();
  ASSERT_TRUE(own);
  EXPECT_EQ((*own)["message"]["test_game"]["ready_user_ids"], Ids({1}))
      << "a repeat changes nothing";

  ASSERT_EQ(ClientFor(0).Patch(base + "/ready").status, 200u);
  ASSERT_EQ(ClientFor(2).Patch(base + "/ready").status, 200u);
  // Ready users stand in the order they got ready, not in the order of the players. GameRecord
  // returns the record itself, without the "test_game" key that wraps it in replies.
  EXPECT_EQ(server->GameRecord(sessionId, "test_game")["ready_user_ids"], Ids({1, 0, 2}));
  // An observer may read the record even though it may not get ready.
  auto info = ClientFor(3).Get(base);
  ASSERT_EQ(info.status, 200u);
  EXPECT_EQ(info.json["test_game"]["ready_user_ids"], Ids({1, 0, 2}));
}

TEST_F(DevServerReadyRule, ObserversAndBadRequestsAreRefused) {
  auto watcher = ClientFor(3);
  auto r = watcher.Patch(base + "/ready");
  EXPECT_EQ(r.status, 403u);
  EXPECT_FALSE(r.FirstError().empty());
  EXPECT_EQ(ClientFor(1).Get(base + "/ready").status, 405u);
  EXPECT_EQ(ClientFor(1).Patch(base + "/nothing").status, 404u);
  EXPECT_EQ(ClientFor(1).Request(http::verb::post, base).status, 405u);

  // Puts player 1 in the ready list first, so the comparison after the refusal is made on a record
  // with something to lose.
  ASSERT_EQ(ClientFor(1).Patch(base + "/ready").status, 200u);
  auto before = server->GameRecord(sessionId, "test_game");
  auto socket = SocketFor(2);
  auto broken = ClientFor(2).Patch(base + "/broken");
  EXPECT_EQ(broken.status, 409u);
  EXPECT_EQ(server->GameRecord(sessionId, "test_game"), before);
  // Nothing of the refused request was pushed: the next frame is the next ready.
  ASSERT_EQ(ClientFor(2).Patch(base + "/ready").status, 200u);
  auto frame = socket->ReadChannelFrame();
  ASSERT_TRUE(frame);
  EXPECT_EQ((*frame)["identifier"]["channel"], "TestGameReady");
}

TEST_F(DevServerReadyRule, UsersWhoLeaveOrBecomeObserversLeaveBothLists) {
  ASSERT_EQ(ClientFor(1).Patch(base + "/ready").status, 200u);
  ASSERT_EQ(ClientFor(2).Patch(base + "/ready").status, 200u);
  // Opened after both ready requests, so the first channel frame is the one caused by the leave.
  auto owner = SocketFor(0);
  auto members = ClientFor(1).Get(SessionPath(sessionId) + "/chat_group_room_session_users");
  // The path needs the id of the membership entry, not the user's id. Entry 1 is player 1's.
  int entry = members.json["chat_group_room_session_users"][1]["id"];
  ASSERT_EQ(ClientFor(1)
                .Delete(SessionPath(sessionId) + "/chat_group_room_session_users/" +
                        std::to_string(entry))
                .status,
            200u);
  auto updated = owner->ReadChannelFrame();
  ASSERT_TRUE(updated);
  EXPECT_EQ((*updated)["identifier"]["channel"], "TestGameUsersUpdated");
  EXPECT_EQ((*updated)["message"]["test_game"]["user_ids"], Ids({0, 2}));
  EXPECT_EQ((*updated)["message"]["test_game"]["ready_user_ids"], Ids({2}));

  // Player 2 turns observer by joining again as one; the watcher becomes a player.
  ASSERT_EQ(ClientFor(2)
                .Post(SessionPath(sessionId) + "/chat_group_room_session_users",
                      {{"chat_group_room_session_user",
                        {{"user_id", players[2].id}, {"is_observer", true}}}})
                .status,
            200u);
  ASSERT_EQ(ClientFor(3)
                .Post(SessionPath(sessionId) + "/chat_group_room_session_users",
                      {{"chat_group_room_session_user",
                        {{"user_id", players[3].id}, {"is_observer", false}}}})
                .status,
            200u);
  auto record = server->GameRecord(sessionId, "test_game");
  // From {0, 2}, player 2 drops out by turning observer and player 3 is added at the end, giving
  // {0, 3}. The ready list held only player 2 and is now empty, as becoming a player does not make
  // player 3 ready.
  EXPECT_EQ(record["user_ids"], Ids({0, 3}));
  EXPECT_TRUE(record["ready_user_ids"].empty());
}

TEST(ReadyRule, KeepsListsWhateverTheRecordHeld) {
  // One list has the wrong type and the other is absent. Both must end up as arrays, and the
  // unrelated score must survive.
  nlohmann::json record = {{"user_ids", "x"}, {"score", 3}};
  ReadyRule::EnsureLists(record);
  EXPECT_TRUE(record["user_ids"].is_array());
  EXPECT_TRUE(record["ready_user_ids"].is_array());
  EXPECT_EQ(record["score"], 3);
  nlohmann::json list = {5, 7, 5, "5", 9};
  ReadyRule::Remove(list, 5);
  // Both fives are gone, not just the first, while the string "5" stays because it does not equal
  // the number.
  EXPECT_EQ(list, (nlohmann::json{7, "5", 9}));
  EXPECT_TRUE(ReadyRule::Contains(list, 9));
  EXPECT_FALSE(ReadyRule::Contains(list, 5));
}

}  // namespace
}  // namespace devserver::testing
