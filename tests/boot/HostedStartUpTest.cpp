// Hosted start-up against the fake host and the local game server on loopback: the bridge
// requests in order, the values stored, the game's scene, and each stop on the entry scene.
#include <gtest/gtest.h>

#include "StartUpFixture.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "frame/data/ApplicationDataManager.h"
#include "frame/bridge/FirebaseAnalytics.h"
#include "frame/scenes/ForceRenderRate.h"
#include "server/NetworkManager.h"
#include "server/UserDataManager.h"

using common::ApplicationDataManager;
using common::UserDataManager;
using HostedStartUp = StartUpFixture;

namespace {
// Position doubles as the expected request id below, with ids counted from 1: "getSession" at
// index 6 must carry id 7. An entry put in or taken out here shifts the id of each one after it.
const std::vector<std::string> kHandshake = {
    "getAppID",     "hideNextContentList",    "closeWebView", "getInitValue",
    "sendLog:boot", "sendLog:websocket_open", "getSession"};

// Clamps `n` to the list's size, so a start-up that stopped early gives a shorter vector and a
// failed comparison instead of a read past the end: 3 names with `n` 7 give 3 names.
std::vector<std::string> Prefix(const std::vector<std::string>& names, size_t n) {
  return {names.begin(), names.begin() + static_cast<long>(std::min(n, names.size()))};
}
}  // namespace

// The reference run of a hosted start for player 0. It checks the request order first, then where
// each value of the two replies ended up: application data, network manager and user data.
TEST_F(HostedStartUp, SendsTheHandshakeInOrderStoresItsValuesAndLoadsTheGameScene) {
  BootTestPlayer p;
  // The answers are in place before Install boots the world, so the host has them ready when the
  // first request comes.
  AnswerAll(p, 16, InitValues(0), SessionReply());
  p.Install();
  ASSERT_TRUE(p.RunUntil([] { return OnScene(SceneType::BuzzerQuiz); }));
  // The scene manager's type and the engine's active scene are separate states, so the test waits
  // for the second one as well before it looks at which scenes are loaded.
  ASSERT_TRUE(p.RunUntil([&] { return p.ActiveSceneName() == "BuzzerQuizScene"; }, 60));

  // Only the first seven names are compared, because further requests may have followed by the
  // time the game scene is active.
  EXPECT_EQ(Prefix(p.RequestNames(), kHandshake.size()), kHandshake);
  for (size_t i = 0; i < kHandshake.size(); ++i) {
    EXPECT_EQ(p.host->Requests()[i].id, static_cast<int>(i + 1)) << kHandshake[i];
    EXPECT_EQ(p.host->Requests()[i].seq, "start") << kHandshake[i];
  }

  // The singletons read from here on are those of this player's world, so the scope has to be open
  // before the first Instance() call.
  engine::World::Scope scope(p.world);
  auto* app = ApplicationDataManager::Instance();
  ASSERT_NE(app, nullptr);
  EXPECT_EQ(app->ApplicationID(), common::Constants::ApplicationID::BuzzerQuiz);
  ASSERT_NE(app->StartUpData(), nullptr);
  EXPECT_EQ(app->StartUpData()->name, "BuzzerQuiz");
  // The reply carries the mode as a number: `matching_mode` 1 from InitValues is read as Friend.
  EXPECT_EQ(app->MatchingMode(), common::Constants::MatchingMode::Friend);
  EXPECT_FALSE(app->IsObserver());
  EXPECT_EQ(app->BuildEnv(), "development");
  EXPECT_TRUE(app->IsDebug());
  EXPECT_FLOAT_EQ(ForceRenderRate::Rate(), 30);

  auto* net = NetworkManager::Instance();
  ASSERT_NE(net, nullptr);
  EXPECT_EQ(net->SERVER(), server.BaseUrl());
  EXPECT_EQ(net->Token(), players[0].token);
  EXPECT_EQ(net->DeviceID(), players[0].deviceId);
  EXPECT_EQ(net->Platform(), "desktop");
  EXPECT_EQ(net->Version(), "1.2.3");
  EXPECT_EQ(net->Language(), "ja");
  EXPECT_EQ(net->ChatGroupID(), 1);
  EXPECT_EQ(net->ChatGroupRoomID(), 1);
  EXPECT_EQ(net->WS_ENDPOINT(), server.WebSocketUrl());
  EXPECT_EQ(net->ChatGroupRoomSessionID(), sessionId);
  // A hosted start leaves this id at 0 even with a session stored. The stand-alone road, by
  // contrast, ends with the id of the user's own entry in the session.
  EXPECT_EQ(net->ChatGroupRoomSessionUserID(), 0);

  EXPECT_EQ(UserDataManager::UserID(), players[0].id);
  EXPECT_TRUE(UserDataManager::IsOwner());
  EXPECT_EQ(UserDataManager::OwnerUserID(), players[0].id);
  ASSERT_NE(UserDataManager::Instance(), nullptr);
  // Compared as an ordered list: the users must be kept in the order in which they joined the
  // room.
  EXPECT_EQ(UserDataManager::Instance()->GetUserIDs(),
            (std::vector<int32_t>{players[0].id, players[1].id}));
  EXPECT_EQ(FirebaseAnalytics::SessionId(), sessionId);
  EXPECT_TRUE(p.Logged("Boot type isStandAlone:False build_env:development matchingMode:Friend"));
  // The entry scene went with the change; the managers stay.
  EXPECT_EQ(p.world.GetSceneByName("EntryScene"), nullptr);
  EXPECT_NE(p.world.GetSceneByName("ManagerScene"), nullptr);
}

// One refused upgrade makes the first attempt fail and lets the next one through. Start-up must
// pick up from the later opening as if it were the first, and the counts of 1 guard against the
// session request or the open event being repeated for each attempt.
TEST_F(HostedStartUp, AFailedFirstSocketIsResumedByTheReconnection) {
  server.Faults().RefuseNextUpgrades(1);
  BootTestPlayer p;
  AnswerAll(p, 6, InitValues(0), SessionReply());
  p.Install();
  ASSERT_TRUE(p.RunUntil([] { return OnScene(SceneType::Whiteboard); }));
  EXPECT_TRUE(p.LoggedContaining("WebScoket OnError"));
  auto names = p.RequestNames();
  EXPECT_EQ(std::count(names.begin(), names.end(), "getSession"), 1);
  EXPECT_EQ(std::count(names.begin(), names.end(), "sendLog:websocket_open"), 1);
}

// Player 1 is used here, who isn't the owner, so the owner's id can't come from the local user: it
// has to be read from the session, which names player 0. The analytics count shows that observing
// silences the event after the socket opens, but not the boot event sent before it.
TEST_F(HostedStartUp, AnObserversBootEventIsSentButNotTheLaterOnes) {
  auto init = InitValues(1);
  init["is_observer"] = true;
  BootTestPlayer p;
  AnswerAll(p, 6, init, SessionReply());
  p.Install();
  ASSERT_TRUE(p.RunUntil([] { return OnScene(SceneType::Whiteboard); }));
  auto names = p.RequestNames();
  EXPECT_EQ(std::count(names.begin(), names.end(), "sendLog:boot"), 1);
  EXPECT_EQ(std::count(names.begin(), names.end(), "sendLog:websocket_open"), 0);
  engine::World::Scope scope(p.world);
  EXPECT_TRUE(ApplicationDataManager::Instance()->IsObserver());
  EXPECT_FALSE(UserDataManager::IsOwner());
  EXPECT_EQ(UserDataManager::OwnerUserID(), players[0].id);
}

// The session gets a second owner flag on its second user, beside that of player 0. OwnerUserID
// then ends as player 1, the last flagged entry, while IsOwner stays true for player 0 from their
// own entry. The two can therefore disagree, and IsOwner must not be replaced by a comparison of
// the two ids.
TEST_F(HostedStartUp, WithTwoOwnersTheLaterIsTheOwnerAndTheLocalFlagIsTheUsersOwn) {
  auto session = SessionReply();
  // The reply is edited before AnswerAll, which turns it into text; a later change to `session`
  // wouldn't reach the host.
  session["chat_group_room_session"]["chat_group_room_session_users"][1]["is_owner"] = true;
  BootTestPlayer p;
  AnswerAll(p, 6, InitValues(0), session);
  p.Install();
  ASSERT_TRUE(p.RunUntil([] { return OnScene(SceneType::Whiteboard); }));
  engine::World::Scope scope(p.world);
  EXPECT_TRUE(UserDataManager::IsOwner());
  EXPECT_EQ(UserDataManager::OwnerUserID(), players[1].id);
}

// Without the local user's entry no user is stored at all: player 1 is still in the reply, yet the
// count is 0 and the owner id stays 0. The session id is stored all the same, and the game scene
// still loads.
TEST_F(HostedStartUp, ALocalUserMissingFromTheSessionIsLoggedAndStartUpGoesOnWithNoUsers) {
  auto session = SessionReply();
  // A reference into `session`, so that the erase below changes the reply itself. Its first entry
  // is player 0, the local user of this run.
  auto& members = session["chat_group_room_session"]["chat_group_room_session_users"];
  members.erase(members.begin());
  BootTestPlayer p;
  AnswerAll(p, 6, InitValues(0), session);
  p.Install();
  ASSERT_TRUE(p.RunUntil([] { return OnScene(SceneType::Whiteboard); }));
  EXPECT_TRUE(p.Logged("sessionDataに自分がいない"));
  engine::World::Scope scope(p.world);
  EXPECT_EQ(UserDataManager::Instance()->NumberOfUsers(), 0);
  EXPECT_EQ(UserDataManager::OwnerUserID(), 0);
  EXPECT_EQ(NetworkManager::Instance()->ChatGroupRoomSessionID(), sessionId);
}

// The "Boot type" line that a development run logs has to be absent here, which shows that the
// logger is already off by the time start-up reaches it.
TEST_F(HostedStartUp, AProductionBuildSwitchesTheLoggerOffAndStillLoadsTheGame) {
  auto init = InitValues(0);
  init["build_env"] = "production";
  BootTestPlayer p;
  AnswerAll(p, 6, init, SessionReply());
  p.Install();
  ASSERT_TRUE(p.RunUntil([] { return OnScene(SceneType::Whiteboard); }));
  EXPECT_FALSE(engine::Log::Enabled());
  EXPECT_FALSE(p.LoggedContaining("Boot type"));
}

// Each stop leaves the player on the entry scene with its line, and nothing goes further.
struct StopCase {
  // Also becomes the suffix of the test's name, so it must be unique among the cases and hold only
  // letters, digits and underscores, as googletest demands.
  const char* name;
  // Runs after the standard answers are set and before the world boots, so a case only has to
  // override the one thing that it breaks.
  std::function<void(StartUpFixture&, BootTestPlayer&, TempAssets&)> arrange;
  const char* logLine;  // empty: the stop has no line of its own
  // The last request apart from the "sendLog" ones, which tells how far start-up came before it
  // stopped.
  const char* lastRequest;
};

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of
// StopCase. It makes a failure print the case's name instead of the raw bytes of the struct.
void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }

class HostedStartUpStops : public StartUpFixture, public ::testing::WithParamInterface<StopCase> {};

// Runs one broken start for each case. The standard answers would carry the player through to the
// game scene, so whatever holds it back comes from `arrange`.
TEST_P(HostedStartUpStops, LeaveThePlayerOnTheEntryScene) {
  const StopCase& c = GetParam();
  TempAssets assets;
  BootTestPlayer p(assets.Root());
  AnswerAll(p, 6, InitValues(0), SessionReply());
  c.arrange(*this, p, assets);
  p.Install();
  // The run advances by a fixed amount instead of waiting on a condition, because the result
  // wanted is that nothing more happens.
  p.driver.SetFrameInterval(0.1);
  // Long enough for the push socket's delayed reconnections.
  p.driver.Advance(25);
  // Looks at the first character, so a case without a line must give "" and not a null pointer.
  if (*c.logLine) {
    EXPECT_TRUE(p.LoggedContaining(c.logLine)) << c.logLine;
  }
  EXPECT_EQ(p.ActiveSceneName(), "EntryScene");
  engine::World::Scope scope(p.world);
  EXPECT_TRUE(OnScene(SceneType::Entry));
  auto names = p.RequestNames();
  // Analytics would hide the stopping point: a run that stops after "getInitValue" may already
  // have sent "sendLog:boot" as its last request.
  std::erase_if(names, [](const std::string& n) { return n.rfind("sendLog", 0) == 0; });
  // Calling back() on an empty vector is undefined, so the test has to end here if nothing was
  // asked.
  ASSERT_FALSE(names.empty());
  EXPECT_EQ(names.back(), c.lastRequest);
}

INSTANTIATE_TEST_SUITE_P(
    EachStop, HostedStartUpStops,
    ::testing::Values(StopCase{"NoStartUpRecord",
                               [](StartUpFixture&, BootTestPlayer& p, TempAssets&) {
                                 // A well-formed reply whose id has no start-up record, unlike the
                                 // next case, where the id itself is absent.
                                 p.host->AnswerWith("getAppID", R"({"app_id":999})");
                               },
                               "NO STARTUP DATA", "closeWebView"},
                      StopCase{"AppIdMissing",
                               [](StartUpFixture&, BootTestPlayer& p, TempAssets&) {
                                 p.host->AnswerWith("getAppID", R"({"id":16})");
                               },
                               "getAppID: the reply has no app_id", "closeWebView"},
                      StopCase{"StartUpAssetMissing",
                               [](StartUpFixture&, BootTestPlayer&, TempAssets& a) {
                                 // The entry in the package folder is a link, and remove() deletes
                                 // a symbolic link without following it, so the real assets stay
                                 // as they are.
                                 std::filesystem::remove(std::filesystem::path(a.Root()) /
                                                         "StartUp");
                               },
                               "StartUp/ApplicationStartUpData", "closeWebView"},
                      StopCase{"InitValuesNeverCome",
                               [](StartUpFixture&, BootTestPlayer& p, TempAssets&) {
                                 // An empty optional leaves the request without a reply. Start-up
                                 // then waits instead of failing, which is why this case has no
                                 // line to look for.
                                 p.host->SetResponder("getInitValue", [](const auto&) {
                                   return std::optional<std::string>();
                                 });
                               },
                               "", "getInitValue"},
                      StopCase{"EndpointMissing",
                               [](StartUpFixture& f, BootTestPlayer&, TempAssets&) {
                                 // One failure is enough: start-up doesn't ask for the endpoint
                                 // again within the run.
                                 f.server.Faults().FailNext("/websocket_endpoint", 1, 500);
                               },
                               "WebSocket EndPoint missing in the reply", "getInitValue"},
                      StopCase{"SocketNeverOpens",
                               [](StartUpFixture& f, BootTestPlayer&, TempAssets&) {
                                 // Far more refusals than the run has attempts, so the
                                 // reconnection that saves a single refused socket can't succeed
                                 // here.
                                 f.server.Faults().RefuseNextUpgrades(1000);
                               },
                               "WebScoket OnError", "getInitValue"},
                      StopCase{"SessionNeverComes",
                               [](StartUpFixture&, BootTestPlayer& p, TempAssets&) {
                                 // The socket does open in this case, so its open line is the last
                                 // sign of progress before the wait for the session.
                                 p.host->SetResponder("getSession", [](const auto&) {
                                   return std::optional<std::string>();
                                 });
                               },
                               "WebScoket OnOpen", "getSession"},
                      StopCase{"SettingsFileMissing",
                               [](StartUpFixture& f, BootTestPlayer& p, TempAssets& a) {
                                 // Both halves are needed: the settings file is chosen by
                                 // `build_env`, so removing the staging file only matters once the
                                 // host answers "staging". The stop comes after "getSession" has
                                 // gone out.
                                 a.Remove("Env/env-staging");
                                 auto init = f.InitValues(0);
                                 init["build_env"] = "staging";
                                 p.host->AnswerWith("getInitValue", init.dump());
                               },
                               "Env Error!!", "getSession"}),
    [](const ::testing::TestParamInfo<StopCase>& info) { return std::string(info.param.name); });

// The same values reach the managers as in a hosted run, but from two files. "staging" differs
// from the fixture's usual "development", so the checks on it show that the written file was the
// one read.
TEST_F(HostedStartUp, DummyModeAsksTheHostOnlyForTheAppIdAndReadsTheRestFromTheDummyFiles) {
  TempAssets assets;
  assets.EditEnv([](nlohmann::json& env) { env["isKestronaDummy"] = true; });
  auto init = InitValues(0);
  init["build_env"] = "staging";
  // Written afresh for each run, since the server's port, the token and the session id are known
  // only after SetUp.
  assets.Write("Dummy/DummyInitData", init);
  assets.Write("Dummy/DummySessionData", SessionReply());
  BootTestPlayer p(assets.Root());
  // The only answer prepared, so a start-up that asked the host for more would get none of the
  // fixture's values.
  p.host->AnswerWith("getAppID", R"({"app_id":6})");
  p.Install();
  ASSERT_TRUE(p.RunUntil([] { return OnScene(SceneType::Whiteboard); }));
  EXPECT_EQ(Prefix(p.RequestNames(), 5),
            (std::vector<std::string>{"getAppID", "hideNextContentList", "closeWebView",
                                      "sendLog:boot", "sendLog:websocket_open"}));
  auto names = p.RequestNames();
  // Counted over the whole list, because the comparison above covers only the first five requests.
  EXPECT_EQ(std::count(names.begin(), names.end(), "getInitValue"), 0);
  EXPECT_EQ(std::count(names.begin(), names.end(), "getSession"), 0);
  EXPECT_TRUE(p.Logged("Boot type isStandAlone:False build_env:staging matchingMode:Friend"));
  engine::World::Scope scope(p.world);
  EXPECT_EQ(ApplicationDataManager::Instance()->BuildEnv(), "staging");
  EXPECT_EQ(NetworkManager::Instance()->ChatGroupRoomSessionID(), sessionId);
  EXPECT_EQ(UserDataManager::Instance()->NumberOfUsers(), 2);
}
