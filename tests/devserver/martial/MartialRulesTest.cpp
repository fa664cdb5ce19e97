// Martial's session on the local game server: who may cancel or retry the matchmaking, the
// users' notice on join and leave, and the result's words by language.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "devserver/DevServerFixture.h"
#include "devtools/server/martial/MartialResultTexts.h"
#include "devtools/server/martial/MartialRules.h"

namespace devserver::martial {
namespace {

// A martial session of an owner and two members, each with a push socket; player 3 waits in
// the room outside the session.
class MartialSession : public devserver::testing::DevServerFixture {
 protected:
  void SetUp() override {
    // The base class has to set up first, because creating the session and opening the sockets
    // below use what it prepares.
    DevServerFixture::SetUp();
    sessionId = CreateSession(3, MartialRules::kAppId);
    commands = SessionPath(sessionId) + "/general_game/commands";
    for (int i = 0; i < 3; ++i) sockets.push_back(SocketFor(i));
  }
  // A null message stands for a command sent without one, which is how the cancel and retry
  // commands are posted here.
  unsigned Post(int member, const std::string& channel, const nlohmann::json* message) {
    return ClientFor(member).Post(commands, Command(channel, message)).status;
  }
  std::optional<nlohmann::json> NextFrame(int member) {
    return sockets[static_cast<size_t>(member)]->ReadChannelFrame();
  }
  // No frame gives an empty name instead of reading an empty optional, so a missing push shows up
  // as a failed comparison with the expected channel.
  std::string NextChannel(int member) {
    auto frame = NextFrame(member);
    return frame ? (*frame)["identifier"].value("channel", "") : "";
  }
  // Turns the tests' player indexes into the ids the server gave them. The order is kept, and the
  // comparisons with the pushed lists depend on it.
  std::vector<int> Ids(std::initializer_list<int> indexes) {
    std::vector<int> ids;
    for (int i : indexes) ids.push_back(players[static_cast<size_t>(i)].id);
    return ids;
  }
  std::vector<int> UsersIn(const nlohmann::json& frame) {
    return frame["message"]["martial"]["user_ids"].get<std::vector<int>>();
  }

  int sessionId = 0;
  std::string commands;
  // Index i is the socket of player i, for 0 to 2. Player 3 has none, so the tests check its
  // joining and leaving through the others' sockets.
  std::vector<std::unique_ptr<devserver::testing::DevServerTestSocket>> sockets;
};

TEST_F(MartialSession, OnlyTheOwnerCancelsOrRetriesAndAnyMemberAsksTheOwner) {
  nlohmann::json cancel = {{"network_data_type", 2}};
  for (const char* channel : {"CancelMatching", "RetryMatching"}) {
    EXPECT_EQ(Post(1, channel, nullptr), 403u) << channel;
    EXPECT_EQ(Post(2, channel, nullptr), 403u) << channel;
  }
  EXPECT_TRUE(server->Commands(sessionId).empty());
  // This channel is the server's own notice of who is in the session. Even the owner may not post
  // to it, since receivers could not tell such a message from a real roster.
  EXPECT_EQ(Post(1, "MartialUsersUpdated", nullptr), 403u) << "a member cannot fake the roster";
  EXPECT_EQ(Post(0, "MartialUsersUpdated", nullptr), 403u);

  EXPECT_EQ(Post(1, "Server", &cancel), 200u);
  // The owner's first frame must be this one. Had any of the refused commands been passed on, it
  // would have arrived earlier and been read here.
  EXPECT_EQ(NextChannel(0), "Server") << "the refused commands came before";
  EXPECT_EQ(Post(0, "CancelMatching", nullptr), 200u);
  EXPECT_EQ(Post(0, "RetryMatching", nullptr), 200u);
  for (int member : {1, 2}) {
    // Member 1 sent the Server command and does not get it back, so its first frame is already the
    // cancel. Member 2 has to read the Server frame first.
    if (member == 2) {
      EXPECT_EQ(NextChannel(member), "Server");
    }
    EXPECT_EQ(NextChannel(member), "CancelMatching");
    EXPECT_EQ(NextChannel(member), "RetryMatching");
  }
}

TEST_F(MartialSession, MembersHearTheSessionsPlayersWhenOneJoinsOrLeaves) {
  auto outsider = ClientFor(3);
  ASSERT_EQ(outsider.Post(RoomPath() + "/chat_group_room_users", nullptr).status, 200u);
  auto joined = outsider.Post(SessionPath(sessionId) + "/chat_group_room_session_users",
                              {{"chat_group_room_session_user", {{"user_id", players[3].id}}}});
  ASSERT_EQ(joined.status, 200u) << joined.body;
  for (int member : {0, 1, 2}) {
    auto frame = NextFrame(member);
    ASSERT_TRUE(frame) << member;
    EXPECT_EQ((*frame)["identifier"].value("channel", ""), "MartialUsersUpdated");
    EXPECT_EQ(UsersIn(*frame), Ids({0, 1, 2, 3}));
  }
  // Leaving is addressed by the id of the session entry from the join reply, not by the user's id.
  int entry = joined.json["chat_group_room_session_user"].value("id", 0);
  ASSERT_EQ(outsider
                .Delete(SessionPath(sessionId) + "/chat_group_room_session_users/" +
                        std::to_string(entry))
                .status,
            200u);
  for (int member : {0, 1, 2}) {
    auto frame = NextFrame(member);
    ASSERT_TRUE(frame) << member;
    EXPECT_EQ(UsersIn(*frame), Ids({0, 1, 2}));
  }
}

TEST_F(MartialSession, AnObserverIsNoPlayerOfTheNotice) {
  auto outsider = ClientFor(3);
  ASSERT_EQ(outsider.Post(RoomPath() + "/chat_group_room_users", nullptr).status, 200u);
  ASSERT_EQ(outsider
                .Post(SessionPath(sessionId) + "/chat_group_room_session_users",
                      {{"chat_group_room_session_user",
                        {{"user_id", players[3].id}, {"is_observer", true}}}})
                .status,
            200u);
  // An observer's arrival still sends the notice, but the list in it holds the same three players
  // as before.
  auto frame = NextFrame(1);
  ASSERT_TRUE(frame);
  EXPECT_EQ(UsersIn(*frame), Ids({0, 1, 2}));
}

TEST_F(MartialSession, TheResultIsWordedInTheRequestsLanguage) {
  const std::string result = SessionPath(sessionId) + "/matching_game/result";
  // The first language of the header decides, whatever its case and whether a hyphen or an
  // underscore follows. The whole tag is compared: "jav" begins with the letters of "ja" but gets
  // English, as does a request that names no language. A second language with a lower weight
  // changes nothing.
  struct Case {
    const char* language;
    const char* outcome;
    std::string text;
    std::string reward;
  } cases[] = {
      {"ja", "win", "勝利しました！おめでとう！", "勝利メダル"},
      {"ja-JP,en;q=0.8", "lose", "おしい！次はきっと勝てる！", ""},
      {"JA_jp", "draw", "引き分け！いい勝負でした。", ""},
      {"en", "win", "You won the match!", "Victory medal"},
      {"en-US,ja;q=0.5", "draw", "A draw: well matched.", ""},
      {"", "lose", "So close. Try again!", ""},
      {"jav", "lose", "So close. Try again!", ""},
  };
  for (const Case& c : cases) {
    devserver::testing::Headers headers{{"Content-Type", "application/json"}};
    // The empty case leaves the header out entirely instead of sending it with an empty value.
    if (*c.language) headers.push_back({"Accept-Language", c.language});
    nlohmann::json body = {{"matching_game", {{"result", c.outcome}}}};
    auto reply = ClientFor(1).Request(boost::beast::http::verb::post, result, body.dump(), headers);
    ASSERT_EQ(reply.status, 200u) << reply.body;
    const nlohmann::json& game = reply.json["matching_game"];
    EXPECT_EQ(game.value("text", ""), c.text) << c.language << " " << c.outcome;
    EXPECT_TRUE(game.value("can_next_matching", false));
    // Only a win brings a reward. For the other outcomes the key itself must be absent, not merely
    // empty.
    if (c.reward.empty()) {
      EXPECT_FALSE(game.contains("reward")) << c.language << " " << c.outcome;
    } else {
      EXPECT_EQ(game["reward"].value("text", ""), c.reward);
      EXPECT_FALSE(game["reward"].value("image", "").empty());
    }
  }
  auto before = ClientFor(1).Get(SessionPath(sessionId) + "/matching_game/preparation");
  // Reads back the outcome posted last, so this value depends on the order of the cases above: the
  // final one is a loss.
  EXPECT_EQ(before.json["matching_game"].value("before_result", "?"), "lose");
}

}  // namespace
}  // namespace devserver::martial
