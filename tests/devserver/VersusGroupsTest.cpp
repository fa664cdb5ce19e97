// The local game server's two groups of two for a versus match: each group has its own room
// and session, and each member gets a room ticket under its own session.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "DevServerFixture.h"
#include "devtools/server/SeedState.h"

namespace devserver::testing {
namespace {

// Looks at groups and rooms the way a player's client does, through the listing requests, so a
// group that is absent from a player's list counts as one the player is not in.
class VersusGroups : public DevServerFixture {
 protected:
  // The id of the named group among the player's groups, or 0.
  int GroupOf(int player, const std::string& name) {
    // A failed request is reported but does not stop the helper, so callers still check the id for
    // 0.
    auto reply = ClientFor(player).Get("/v1/chat_groups");
    EXPECT_EQ(reply.status, 200u);
    for (const auto& group : reply.json["chat_groups"])
      if (group.value("name", "") == name) return group.value("id", 0);
    return 0;
  }
  int RoomOf(int player, int group) {
    auto reply =
        ClientFor(player).Get("/v1/chat_groups/" + std::to_string(group) + "/chat_group_rooms");
    EXPECT_EQ(reply.status, 200u);
    // Takes the first room listed; the tests rely on each versus group having at least one.
    return reply.json["chat_group_rooms"][0].value("id", 0);
  }
};

TEST_F(VersusGroups, PlayersOneAndTwoAndPlayersThreeAndFourEachHaveAGroupOfTheirOwn) {
  const std::string first = VersusGroupName(1), second = VersusGroupName(2);
  EXPECT_NE(first, second);
  // Players are counted from 0 here, so the test name's players one and two are 0 and 1.
  const struct {
    int player;
    bool inFirst, inSecond;
  } cases[] = {{0, true, false}, {1, true, false}, {2, false, true}, {3, false, true}};
  for (const auto& c : cases) {
    // Comparing "found" with the expected flag covers both directions: player 0 must see the first
    // group and must not see the second.
    EXPECT_EQ(GroupOf(c.player, first) != 0, c.inFirst) << "player " << c.player;
    EXPECT_EQ(GroupOf(c.player, second) != 0, c.inSecond) << "player " << c.player;
    // The party group of everyone is still the first one listed.
    auto groups = ClientFor(c.player).Get("/v2/chat_groups?type=newer&offset=0");
    EXPECT_EQ(groups.json["chat_groups"][0]["name"], "Kestrona Party");
  }
}

// Plays the whole path for each pair in turn: find the group and its room, enter it, ask for
// candidates, open a session with them, then fetch the tickets. The ids gathered on the way are
// compared across both pairs at the end.
TEST_F(VersusGroups, EachOwnerOpensASessionOfItsTwoAndEveryMemberGetsATicketOfItsOwnSession) {
  std::map<int, int> sessionOf;  // player index -> session id
  std::set<std::string> roomUsers;
  for (int team = 0; team < 2; ++team) {
    // Team 0 is players 0 and 1, team 1 is players 2 and 3; the even one owns the group.
    const int owner = team * 2, member = owner + 1;
    const int group = GroupOf(owner, VersusGroupName(team + 1));
    ASSERT_NE(group, 0);
    const int room = RoomOf(owner, group);
    const std::string roomPath = RoomPath(group, room);
    for (int p : {owner, member})
      ASSERT_EQ(ClientFor(p).Post(roomPath + "/chat_group_room_users", nullptr).status, 200u);
    // Asked only after both have entered the room. The two candidates include the owner, since
    // their ids alone are sent for the session and both players then get a ticket for it.
    auto candidates = ClientFor(owner).Get(roomPath + "/chat_group_room_sessions/candidates");
    ASSERT_EQ(candidates.json["users"].size(), 2u) << candidates.body;
    nlohmann::json ids = nlohmann::json::array();
    for (const auto& user : candidates.json["users"]) ids.push_back(user["id"]);
    auto created = ClientFor(owner).Post(
        roomPath + "/chat_group_room_sessions",
        {{"chat_group_room_session", {{"app_type", "internal"}, {"app_id", 9}, {"user_ids", ids}}}});
    ASSERT_EQ(created.status, 200u) << created.body;
    const auto& session = created.json["chat_group_room_session"];
    ASSERT_EQ(session["chat_group_room_session_users"].size(), 2u);
    const int sessionId = session.value("id", 0);
    for (int p : {owner, member}) {
      sessionOf[p] = sessionId;
      auto ticket = ClientFor(p).Get(roomPath + "/chat_group_room_sessions/" +
                                     std::to_string(sessionId) + "/room_ticket?app_id=martial");
      ASSERT_EQ(ticket.status, 200u) << ticket.body;
      // The ticket's user id joins session and player: session 5 and player id 3 would give "5_3".
      EXPECT_EQ(ticket.json.value("user_id", ""),
                std::to_string(sessionId) + "_" + std::to_string(players[static_cast<size_t>(p)].id));
      roomUsers.insert(ticket.json.value("user_id", ""));
    }
    // The other group's players are no members of this session.
    const int stranger = (owner + 2) % 4;
    // For owner 0 the stranger is player 2, and for owner 2 it wraps round to player 0, so each
    // session is tried by the other group's owner.
    EXPECT_EQ(ClientFor(stranger)
                  .Get(roomPath + "/chat_group_room_sessions/" + std::to_string(sessionId) +
                       "/room_ticket?app_id=martial")
                  .status,
              403u);
  }
  // Partners share a session and the two pairs do not. The set drops duplicates, so a size of four
  // shows that no two players were given the same room user id.
  EXPECT_EQ(sessionOf[0], sessionOf[1]);
  EXPECT_EQ(sessionOf[2], sessionOf[3]);
  EXPECT_NE(sessionOf[0], sessionOf[2]);
  EXPECT_EQ(roomUsers.size(), 4u);
}

// The same server with two players, too few for a second pair.
class TwoPlayerServer : public DevServerFixture {
 protected:
  ServerSettings Settings() override {
    ServerSettings settings;
    settings.playerCount = 2;
    return settings;
  }
  // Stands in for the fixture's own SetUp instead of calling it, so it must fill server, port and
  // players itself.
  void SetUp() override {
    server = std::make_unique<GameServer>(Settings());
    // Port 0 asks for a free port; a returned 0 means the start failed, and LastError() then says
    // why.
    port = server->Start(0);
    ASSERT_NE(port, 0) << server->LastError();
    players = server->Players();
  }
};

TEST_F(TwoPlayerServer, SeedsNoVersusGroupsForTooFewPlayers) {
  auto reply = ClientFor(0).Get("/v1/chat_groups");
  ASSERT_EQ(reply.status, 200u);
  for (const auto& group : reply.json["chat_groups"])
    EXPECT_EQ(group.value("name", "").rfind("Kestrona Versus", 0), std::string::npos)
        << group.dump();
}

}  // namespace
}  // namespace devserver::testing
