/*
 * Gives each start-up test a running local server with two players in one room, and builds the
 * host's replies from that server's live data. SetUp starts the server, joins the players and,
 * unless a subclass declines, creates their session. The reply builders read the port, players and
 * session id it stored, so they work only after it. A test may edit the replies as JSON before
 * AnswerAll hands them to the fake host as text.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "BootTestPlayer.h"
#include "devtools/server/GameServer.h"
#include "frame/scenes/MySceneManager.h"
#include "support/DevServerTestClient.h"

// The local game server on a loopback port with a session of its first two players in the
// party room, and the host's answers that start-up asks for.
class StartUpFixture : public ::testing::Test {
 public:
  // A failed assertion in here ends SetUp, and googletest then skips the test's body but still
  // calls TearDown.
  void SetUp() override {
    server.RecordRequests();
    // Port 0 asks for a free one, and the result is the port in use, or 0 on failure.
    port = server.Start(0);
    ASSERT_NE(port, 0) << server.LastError();
    players = server.Players();
    ASSERT_GE(players.size(), 2u);
    nlohmann::json ids = nlohmann::json::array();
    // Each player joins with their own credentials; player 0 goes first and becomes the session's
    // owner.
    for (int i = 0; i < 2; ++i) {
      auto joined = Client(i).Post(RoomPath() + "/chat_group_room_users", nullptr);
      ASSERT_EQ(joined.status, 200u) << joined.body;
      ids.push_back(players[static_cast<size_t>(i)].id);
    }
    if (!CreatesSession()) return;
    auto created =
        Client(0).Post(RoomPath() + "/chat_group_room_sessions",
                       {{"chat_group_room_session",
                         {{"app_type", "internal"}, {"app_id", 16}, {"user_ids", ids}}}});
    ASSERT_EQ(created.status, 200u) << created.body;
    // A missing id becomes 0, which the next line refuses.
    sessionId = created.json["chat_group_room_session"].value("id", 0);
    ASSERT_NE(sessionId, 0);
  }
  void TearDown() override { server.Stop(); }
  // Asked during SetUp and not in the constructor, so a subclass's override takes effect.
  virtual bool CreatesSession() const { return true; }

  static std::string RoomPath() { return "/v1/chat_groups/1/chat_group_rooms/1"; }
  devserver::testing::DevServerTestClient Client(int index) {
    return devserver::testing::DevServerTestClient(port, players[static_cast<size_t>(index)]);
  }

  // What the host's "getInitValue" answers for player `index`.
  nlohmann::json InitValues(int index = 0) {
    const auto& me = players[static_cast<size_t>(index)];
    return {{"chat_group_id", 1},
            {"api_host", server.BaseUrl()},
            {"device_id", me.deviceId},
            {"token", me.token},
            {"user_id", me.id},
            {"chat_group_room_id", 1},
            {"chat_group_room_session_id", sessionId},
            {"platform", "desktop"},
            {"app_version", "1.2.3"},
            {"accept_language", "ja"},
            {"is_observer", false},
            {"matching_mode", 1},
            {"build_env", "development"}};
  }
  // What the host's "getSession" answers: the server's session of the room.
  nlohmann::json SessionReply() {
    // Takes the room's first session, so it needs one to exist.
    auto users = Client(0).Get(RoomPath() + "/chat_group_room_users");
    return {
        {"chat_group_room_session", users.json["chat_group_room"]["chat_group_room_sessions"][0]}};
  }
  // The host answers every request of start-up.
  void AnswerAll(BootTestPlayer& p, int appId, const nlohmann::json& init,
                 const nlohmann::json& session) {
    p.host->AnswerWith("getAppID", nlohmann::json{{"app_id", appId}}.dump());
    p.host->AnswerWith("getInitValue", init.dump());
    p.host->AnswerWith("getSession", session.dump());
  }
  // False while there is no scene manager yet, so it can be polled from the first frame.
  static bool OnScene(SceneType type) {
    auto* scenes = MySceneManager::Instance();
    return scenes && scenes->CurrentSceneType() == type;
  }

  devserver::GameServer server;
  uint16_t port = 0;
  std::vector<devserver::PlayerCredentials> players;
  int sessionId = 0;
};
