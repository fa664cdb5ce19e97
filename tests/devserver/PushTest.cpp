/*
 * Plays several users against a running server: requests go in over HTTP, and the frames they
 * cause are read from the users' push sockets or looked up in the server's own records. Each
 * socket is opened before the request it should hear about, and its frames are taken in order.
 * That is how most absences are shown: a frame that must not be sent would arrive ahead of a later
 * marker command and be read in its place. Presence updates are read with ReadSystemFrame,
 * commands with ReadChannelFrame.
 */
#include <gtest/gtest.h>

#include "DevServerFixture.h"

namespace devserver::testing {
namespace {

using DevServerPush = DevServerFixture;

TEST_F(DevServerPush, CommandsReachEveryOtherClientOfTheSessionButNotTheSender) {
  int sessionId = CreateSession(3);
  auto a = SocketFor(0);
  auto b = SocketFor(1);
  auto c = SocketFor(2);
  auto outsider = SocketFor(3);  // not in the session
  std::string commands = SessionPath(sessionId) + "/general_game/commands";

  // Kept in a variable because the same object is later compared with both the pushed frame and
  // the stored record.
  nlohmann::json first = {{"hole_id", 3}, {"sword_id", 5}};
  auto posted = ClientFor(0).Post(commands, Command("StartStabbing", &first));
  ASSERT_EQ(posted.status, 200u);
  EXPECT_EQ(posted.json["ok"], true);
  for (auto* s : {b.get(), c.get()}) {
    auto frame = s->ReadChannelFrame();
    ASSERT_TRUE(frame);
    // The whole frame is compared, so an extra key would fail here as well as a wrong value.
    EXPECT_EQ(*frame,
              (nlohmann::json{{"identifier", {{"channel", "StartStabbing"}}}, {"message", first}}));
  }
  // B answers without a message; A gets it next, so A never saw its own command.
  ASSERT_EQ(ClientFor(1).Post(commands, Command("CancelStabbing", nullptr)).status, 200u);
  auto toA = a->ReadChannelFrame();
  ASSERT_TRUE(toA);
  // A command posted without a message is pushed with no "message" key at all, not with a null
  // one.
  EXPECT_EQ(*toA, (nlohmann::json{{"identifier", {{"channel", "CancelStabbing"}}}}));
  // C already took StartStabbing in the loop above, so its second frame has to be B's command.
  auto toC = c->ReadChannelFrame();
  ASSERT_TRUE(toC);
  EXPECT_EQ((*toC)["identifier"]["channel"], "CancelStabbing");
  // C's turn: B's next frame is C's, not its own.
  nlohmann::json third = {{"id", 1}};
  ASSERT_EQ(ClientFor(2).Post(commands, Command("AddItem", &third)).status, 200u);
  auto toB = b->ReadChannelFrame();
  ASSERT_TRUE(toB);
  EXPECT_EQ((*toB)["identifier"]["channel"], "AddItem");
  EXPECT_EQ((*toB)["message"], third);

  // The outsider's first frame is a command of its own session, none of the one above.
  int other = CreateSessionOf(3);
  // Player 2 joins so that someone other than player 3 can send: a sender gets no copy of its own
  // command, so player 3 could not trigger the frame it waits for.
  ASSERT_EQ(ClientFor(2)
                .Post(SessionPath(other) + "/chat_group_room_session_users",
                      {{"chat_group_room_session_user",
                        {{"user_id", players[2].id}, {"is_observer", false}}}})
                .status,
            200u);
  nlohmann::json hello = {{"x", 1}};
  ASSERT_EQ(ClientFor(2)
                .Post(SessionPath(other) + "/general_game/commands", Command("Own", &hello))
                .status,
            200u);
  auto own = outsider->ReadChannelFrame();
  ASSERT_TRUE(own);
  EXPECT_EQ((*own)["identifier"]["channel"], "Own");

  // Three, not four: the "Own" command went to the other session and is kept apart from this one.
  // The records stand in the order the commands were posted.
  auto recorded = server->Commands(sessionId);
  ASSERT_EQ(recorded.size(), 3u);
  EXPECT_EQ(recorded[0].userId, players[0].id);
  EXPECT_EQ(recorded[0].channel, "StartStabbing");
  EXPECT_EQ(recorded[0].message, first);
  // The record holds a null message where the pushed frame left the key out.
  EXPECT_TRUE(recorded[1].message.is_null());
}

TEST_F(DevServerPush, SessionUpdatesFollowJoinsLeavesAndConnections) {
  int sessionId = CreateSession(2);
  auto owner = SocketFor(0);
  // One event gives one update, so this one has to be read off first or it would be taken for the
  // join below.
  auto first = owner->ReadSystemFrame();  // the owner's own connection
  ASSERT_TRUE(first);
  EXPECT_EQ((*first)["system"]["session_update"]["owner"]["is_connected"], true);

  // Player 2 only speaks HTTP here and opens no socket, which is why the update shows it as joined
  // but not connected.
  auto late = ClientFor(2);
  ASSERT_EQ(late.Post(SessionPath(sessionId) + "/chat_group_room_session_users",
                      {{"chat_group_room_session_user",
                        {{"user_id", players[2].id}, {"is_observer", true}}}})
                .status,
            200u);
  auto joined = owner->ReadSystemFrame();
  ASSERT_TRUE(joined);
  const auto& update = (*joined)["system"]["session_update"];
  EXPECT_EQ(update["id"], sessionId);
  EXPECT_EQ(update["match"], "playing");
  EXPECT_EQ(update["owner"]["id"], players[0].id);
  // The owner is not among the guests: index 0 is player 1 from CreateSession(2), index 1 is the
  // observer who just joined.
  ASSERT_EQ(update["guests"].size(), 2u);
  EXPECT_EQ(update["guests"][1]["id"], players[2].id);
  EXPECT_EQ(update["guests"][1]["is_observer"], true);
  EXPECT_EQ(update["guests"][1]["is_connected"], false);

  // The guest's socket opening and closing are both told.
  {
    // The socket lives only in this block. Its destruction at the closing brace is the disconnect
    // that the next read waits for.
    auto guest = SocketFor(1);
    auto connected = owner->ReadSystemFrame();
    ASSERT_TRUE(connected);
    EXPECT_EQ((*connected)["system"]["session_update"]["guests"][0]["is_connected"], true);
  }
  auto gone = owner->ReadSystemFrame();
  ASSERT_TRUE(gone);
  EXPECT_EQ((*gone)["system"]["session_update"]["guests"][0]["is_connected"], false);

  // The owner leaving is seen by the others as the owner disconnected.
  auto guest = SocketFor(1);
  // Takes the update for the guest's own connection, so that the next frame can only come from the
  // owner closing.
  ASSERT_TRUE(guest->ReadSystemFrame());
  owner->Close();
  auto withdrawn = guest->ReadSystemFrame();
  ASSERT_TRUE(withdrawn);
  EXPECT_EQ((*withdrawn)["system"]["session_update"]["owner"]["is_connected"], false);
  EXPECT_EQ((*withdrawn)["type"], "systemSessionUpdate");
}

TEST_F(DevServerPush, GeneralGameInfoNamesTheSessionAndSocket) {
  int sessionId = CreateSession(2);
  auto info = ClientFor(1).Get(SessionPath(sessionId) + "/general_game");
  ASSERT_EQ(info.status, 200u);
  EXPECT_EQ(info.json["ok"], true);
  EXPECT_EQ(info.json["payload"]["chat_group_room_session_id"], sessionId);
  EXPECT_EQ(info.json["payload"]["websocket_endpoint"], server->WebSocketUrl());
}

TEST_F(DevServerPush, RefusesMalformedCommandsAndPushesNothing) {
  int sessionId = CreateSession(2);
  auto b = SocketFor(1);
  std::string commands = SessionPath(sessionId) + "/general_game/commands";
  // Each body breaks at a different depth: no command, no payload, no identifier, no channel, an
  // empty channel, a channel that is a number, and a command that is not an object.
  const char* bodies[] = {
      R"({})",
      R"({"command":{}})",
      R"({"command":{"payload":{"version":1,"type":"Ready","game":{}}}})",
      R"({"command":{"payload":{"identifier":{}}}})",
      R"({"command":{"payload":{"identifier":{"channel":""}}}})",
      R"({"command":{"payload":{"identifier":{"channel":7}}}})",
      R"({"command":"x"})",
  };
  auto owner = ClientFor(0);
  for (const char* body : bodies) {
    // Sent as raw text, so each body reaches the server exactly as written above.
    auto r = owner.Request(boost::beast::http::verb::post, commands, body);
    EXPECT_EQ(r.status, 422u) << body;
    EXPECT_FALSE(r.FirstError().empty()) << body;
  }
  EXPECT_TRUE(server->Commands(sessionId).empty());
  // Had any of the seven refused bodies been pushed, B would read that frame before this marker.
  nlohmann::json marker = {{"n", 1}};
  ASSERT_EQ(owner.Post(commands, Command("Marker", &marker)).status, 200u);
  auto frame = b->ReadChannelFrame();
  ASSERT_TRUE(frame);
  EXPECT_EQ((*frame)["identifier"]["channel"], "Marker");
}

TEST_F(DevServerPush, MatchingRequestsAreRecordedPerSession) {
  int sessionId = CreateSession(2);
  auto a = ClientFor(0);
  std::string base = SessionPath(sessionId) + "/matching_game";
  auto prep = a.Get(base + "/preparation");
  ASSERT_EQ(prep.status, 200u);
  // Empty until this user has reported a result in this session.
  EXPECT_EQ(prep.json["matching_game"]["before_result"], "");
  EXPECT_EQ(a.Request(boost::beast::http::verb::post, base + "/play").status, 200u);
  auto won = a.Post(base + "/result", {{"matching_game", {{"result", "win"}}}});
  ASSERT_EQ(won.status, 200u);
  const auto& reply = won.json["matching_game"];
  EXPECT_EQ(reply["can_next_matching"], true);
  EXPECT_FALSE(reply["text"].get<std::string>().empty());
  EXPECT_FALSE(reply["reward"]["text"].get<std::string>().empty());
  EXPECT_FALSE(reply["reward"]["image"].get<std::string>().empty());
  // An unknown result and a missing one are both 422, while reading the result path with GET is
  // 405. None of the three may disturb the stored "win", which is read again below.
  EXPECT_EQ(a.Post(base + "/result", {{"matching_game", {{"result", "tie"}}}}).status, 422u);
  EXPECT_EQ(a.Post(base + "/result", {{"matching_game", {}}}).status, 422u);
  EXPECT_EQ(a.Get(base + "/result").status, 405u);
  EXPECT_EQ(a.Get(base + "/preparation").json["matching_game"]["before_result"], "win");
  // The earlier result is kept per user, so player 1 still sees none after player 0 has won.
  EXPECT_EQ(ClientFor(1).Get(base + "/preparation").json["matching_game"]["before_result"], "");

  auto recorded = server->MatchingRecords(sessionId);
  // Eight requests were made but five count: player 0's preparation, play, win and second
  // preparation, then player 1's preparation. The two 422 replies and the 405 leave no record.
  ASSERT_EQ(recorded.size(), 5u);
  EXPECT_EQ(recorded[0].kind, "preparation");
  EXPECT_EQ(recorded[1].kind, "play");
  EXPECT_EQ(recorded[2].kind, "result");
  EXPECT_EQ(recorded[2].result, "win");
  EXPECT_EQ(recorded[4].userId, players[1].id);
}

}  // namespace
}  // namespace devserver::testing
