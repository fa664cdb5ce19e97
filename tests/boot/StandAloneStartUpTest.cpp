// The stand-alone road: start-up hands over to the harness scene and goes on from the harness's
// call, reading the session from the local game server's room-user list.
#include <gtest/gtest.h>

#include "StartUpFixture.h"
#include "boot/Entry.h"
#include "engine/World.h"
#include "frame/data/ApplicationDataManager.h"
#include "server/NetworkManager.h"
#include "server/UserDataManager.h"

using common::ApplicationDataManager;
using common::UserDataManager;
using StandAloneStartUp = StartUpFixture;

namespace {
// What the harness sets before it calls StartUp, for the player at `me` joining the session.
void PlayTheHarness(const devserver::PlayerCredentials& me, const std::string& server) {
  // Goes through the managers' instances, so the caller must hold a scope on the player's world,
  // and the manager scene must already be loaded.
  ApplicationDataManager::Instance()->SetApplicationID(
      common::Constants::ApplicationID::BuzzerQuiz);
  UserDataManager::SetUserID(me.id);
  NetworkManager::Instance()->Init(server, me.token, me.deviceId, "", "", "");
  NetworkManager::Instance()->SetChatGroupID(1);
  NetworkManager::Instance()->SetChatGroupRoomID(1);
  // Set by hand because the joining player is player 1, while player 0 owns the session.
  UserDataManager::SetIsOwner(false);
}
}  // namespace

// Start-up runs in two halves. The first ends on the harness scene after two requests to the host;
// the second begins when the test calls StartUp in the harness's place, and takes the application,
// user and server from the managers.
TEST_F(StandAloneStartUp, HandsOverToTheHarnessAndGoesOnFromItsCall) {
  TempAssets assets;
  assets.EditEnv([](nlohmann::json& env) { env["isStandAlone"] = true; });
  BootTestPlayer p(assets.Root());
  p.Install();
  ASSERT_TRUE(p.RunUntil([] { return OnScene(SceneType::KestronaDummy); }));
  ASSERT_TRUE(p.RunUntil([&] { return p.ActiveSceneName() == "KestronaDummyScene"; }, 60));
  // No "getAppID" in the list: on this road the application id is set by the harness.
  EXPECT_EQ(p.RequestNames(), (std::vector<std::string>{"hideNextContentList", "closeWebView"}));

  {
    engine::World::Scope scope(p.world);
    PlayTheHarness(players[1], server.BaseUrl());
    common::Entry::StartUp();
  }
  ASSERT_TRUE(p.RunUntil([] { return OnScene(SceneType::BuzzerQuiz); }));

  // The expected session-user id is made by the server, so it is read back from there. Entry 1
  // belongs to player 1, who joined second.
  auto users = Client(0).Get(RoomPath() + "/chat_group_room_users");
  const auto& members =
      users.json["chat_group_room"]["chat_group_room_sessions"][0]["chat_group_room_session_users"];
  engine::World::Scope scope(p.world);
  auto* net = NetworkManager::Instance();
  EXPECT_EQ(net->ChatGroupRoomSessionID(), sessionId);
  // The default of -1 keeps a missing id from matching the 0 that an unset manager would hold.
  EXPECT_EQ(net->ChatGroupRoomSessionUserID(), members[1].value("id", -1));
  EXPECT_EQ(net->WS_ENDPOINT(), server.WebSocketUrl());
  EXPECT_EQ(UserDataManager::OwnerUserID(), players[0].id);
  EXPECT_FALSE(UserDataManager::IsOwner());
  EXPECT_EQ(UserDataManager::Instance()->GetUserIDs(),
            (std::vector<int32_t>{players[0].id, players[1].id}));
  auto* app = ApplicationDataManager::Instance();
  EXPECT_EQ(app->BuildEnv(), "development");
  // None of the harness's calls sets a matching mode, so it stays None where a hosted run reads
  // Friend.
  EXPECT_EQ(app->MatchingMode(), common::Constants::MatchingMode::None);
  EXPECT_TRUE(p.Logged("Boot type isStandAlone:True build_env:development matchingMode:None"));
  // Stand-alone runs relay no analytics, and the host is never asked for anything more.
  EXPECT_EQ(p.RequestNames(), (std::vector<std::string>{"hideNextContentList", "closeWebView"}));
}

// The room has its members but no session yet.
class StandAloneStartUpWithoutSession : public StartUpFixture {
 protected:
  // SetUp returns before it creates the session: both players are in the room, but `sessionId`
  // stays 0.
  bool CreatesSession() const override { return false; }
};

// The stop comes in the second half, so the player stays on the harness scene and not on the entry
// scene, with no session id and no users stored.
TEST_F(StandAloneStartUpWithoutSession, ARoomWithoutASessionStopsStartUp) {
  TempAssets assets;
  assets.EditEnv([](nlohmann::json& env) { env["isStandAlone"] = true; });
  BootTestPlayer p(assets.Root());
  p.Install();
  ASSERT_TRUE(p.RunUntil([] { return OnScene(SceneType::KestronaDummy); }));
  {
    engine::World::Scope scope(p.world);
    PlayTheHarness(players[1], server.BaseUrl());
    common::Entry::StartUp();
  }
  // A fixed advance gives the room's reply time to arrive; there is no scene change to wait for.
  p.driver.Advance(3);
  EXPECT_TRUE(p.Logged("Entry: the room has no session"));
  engine::World::Scope scope(p.world);
  EXPECT_TRUE(OnScene(SceneType::KestronaDummy));
  EXPECT_EQ(NetworkManager::Instance()->ChatGroupRoomSessionID(), 0);
  EXPECT_EQ(UserDataManager::Instance()->NumberOfUsers(), 0);
}
