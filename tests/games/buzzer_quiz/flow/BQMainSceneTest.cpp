// The scene root's dispatch of pushes and its next-question repeater, on one player with a fake
// HTTP client.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "boot/Player.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "frame/data/ApplicationDataManager.h"
#include "frame/content/ContentSource.h"
#include "frame/states/StateManager.h"
#include "games/buzzer_quiz/BQMainScene.h"
#include "games/buzzer_quiz/BQReceiverHandler.h"
#include "games/buzzer_quiz/data/BQGameDataManager.h"
#include "games/buzzer_quiz/flow/BQStateGameSync.h"
#include "games/buzzer_quiz/flow/BQStateRuleSetting.h"
#include "games/buzzer_quiz/flow/BQStateTitleLoading.h"
#include "platform/bridge/FakeHost.h"
#include "platform/bridge/HostBridge.h"
#include "platform/device/DeviceServices.h"
#include "platform/net/FakeHttpClient.h"
#include "platform/net/NetServices.h"
#include "server/NetworkManager.h"
#include "server/UserDataManager.h"

namespace buzzer_quiz {
namespace {

using NT = Constants::NetworkDataType;

// Each test gets its own manual clock and world. The order of the fields matters: `world` is built
// on `clock` and `scope` on `world`, and members are destroyed in reverse, so neither is left
// pointing at something already gone.
struct MainSceneTest : ::testing::Test {
  engine::ManualClock clock;
  engine::World world{clock, "bq"};
  engine::World::Scope scope{world};
  std::shared_ptr<platform::FakeHttpClient> http;
  BQMainScene* main = nullptr;
  BQReceiverHandler* handler = nullptr;

  void SetUp() override {
    engine::Log::SetEnabled(true);
    engine::Log::SetConsole(false);
    const char* out = std::getenv("KESTRONA_TEST_OUTPUT");
    std::string dir = std::string(out ? out : "/tmp") + "/bq_flow/main_scene/" +
                      ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // The folder carries the test's name and is emptied first, so settings saved by an earlier run
    // or by another test cannot change how the scene starts.
    std::filesystem::remove_all(dir);
    // The fake host, the settings folder and the HTTP client go in before `Boot`, so they are
    // already in place when the first scene comes up.
    platform::HostBridge::Of(world).SetTransport(std::make_shared<platform::FakeHost>());
    platform::DeviceServices::Of(world).Settings().UseRoot(dir);
    platform::DeviceServices::Of(world).Settings().SetFilesDirectory(dir + "/files");
    http = std::make_shared<platform::FakeHttpClient>(world.Io());
    platform::NetServices::Of(world).SetHttp(http);
    boot::RegisterScenes();
    world.Boot("ManagerScene");
    ContentSource::UseContentUrl("");
    NetworkManager::Instance()->Init("http://game.test", "token", "device", "", "", "");
    common::UserDataManager::SetUserID(1);
    common::UserDataManager::SetIsOwner(true);
    world.LoadSceneAsync("BuzzerQuizScene");
    // The scene loads asynchronously, so a few frames must pass before its root and receiver can
    // be fetched. If either is still null, the fatal assertion keeps the test body from running.
    Step(3);
    main = BQMainScene::Instance();
    handler = BQReceiverHandler::Instance();
    ASSERT_NE(main, nullptr);
    ASSERT_NE(handler, nullptr);
  }
  void TearDown() override { engine::Log::SetConsole(true); }

  // Time moves before the frame runs, so each frame sees a clock that is 1/30 s further on.
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      clock.Advance(1.0 / 30);
      world.Frame();
    }
  }
  // Runs whole frames until their sum reaches `seconds`; 5.1 s takes about 153 frames. The tests
  // therefore keep a margin around the 5 s period instead of stopping exactly on it.
  void Advance(double seconds) {
    for (double t = 0; t < seconds; t += 1.0 / 30) Step();
  }
  // Counts by substring over everything sent since `SetUp`. A short part also matches longer
  // addresses: "/buzzer_quiz" counts the "/buzzer_quiz/next/0" requests too.
  size_t RequestsTo(const std::string& part) const {
    size_t n = 0;
    for (const auto& r : http->Requests()) n += r.url.find(part) != std::string::npos ? 1 : 0;
    return n;
  }
  const BQGameData& Record() { return BQGameDataManager::Instance()->GameData(); }
  StateBase* Current() { return StateManager::Instance()->CurrentState(); }
};

// Two of the five channels must not arrive: one has another game's prefix, the other is spelled in
// lower case, so the match minds the case. The remaining three arrive in the order they were sent.
TEST_F(MainSceneTest, OnlyTheGamesChannelsReachItsListenersAsTheirTypes) {
  std::vector<NT> seen;
  auto c = handler->_onReceiveListener.Connect(
      [&](NT type, const std::string&) { seen.push_back(type); });
  for (const char* channel : {"BuzzerQuizCreated", "BuzzerQuizRestart", "DrawingQuizNext",
                              "buzzerquizready", "BuzzerQuizUsersUpdated"})
    handler->receiverListener(channel, "{}");
  EXPECT_EQ(seen, (std::vector<NT>{NT::Create, NT::Restart, NT::UsersUpdated}));
}

// Both pushes reach the same loading state and only the observer flag differs. The first leaves
// [1] in the record; the second would make it [1,2], so finding [1] still there shows it was
// dropped.
TEST_F(MainSceneTest, AnObserversPushesDuringLoadingAreDroppedAndAParticipantsMerged) {
  ASSERT_NE(dynamic_cast<BQStateTitleLoading*>(Current()), nullptr);
  handler->receiverListener("BuzzerQuizReady", R"({"buzzer_quiz":{"ready_user_ids":[1]}})");
  EXPECT_EQ(Record().ready_user_ids, (std::vector<int32_t>{1}));
  common::ApplicationDataManager::Instance()->SetIsObserver(true);
  handler->receiverListener("BuzzerQuizReady", R"({"buzzer_quiz":{"ready_user_ids":[1,2]}})");
  EXPECT_EQ(Record().ready_user_ids, (std::vector<int32_t>{1}));
}

TEST_F(MainSceneTest, CallingNextTwiceKeepsOneRepeaterWhoseFirstRequestGoesOutAtOnce) {
  main->Next();
  Step();
  EXPECT_EQ(RequestsTo("/buzzer_quiz/next/0"), 1u);
  Advance(2);
  // The second call sends its own request at once and must also replace the first repeater, not
  // run beside it.
  main->Next();
  Step();
  EXPECT_EQ(RequestsTo("/buzzer_quiz/next/0"), 2u);
  // The new repeater is due once in this span, 5 s after its start. A surviving first one would be
  // due about 3 s in and bring the count to 4.
  Advance(5.1);
  EXPECT_EQ(RequestsTo("/buzzer_quiz/next/0"), 3u) << "one repeater, every 5 s";
  // The next-question push ends it; the progress it carries is merged first.
  handler->receiverListener("BuzzerQuizNext", R"({"buzzer_quiz":{"quiz_progress":1}})");
  EXPECT_FALSE(main->IsNextRunning());
  EXPECT_EQ(Record().quiz_progress, 1);
  // Long enough for two more periods. The part searched for ends before the question index, so a
  // request for question 1 would be noticed as well as one for question 0.
  Advance(11);
  EXPECT_EQ(RequestsTo("/buzzer_quiz/next/"), 3u);
}

TEST_F(MainSceneTest, ObserversRepeatNoNextRequest) {
  common::ApplicationDataManager::Instance()->SetIsObserver(true);
  main->Next();
  Advance(11);
  EXPECT_EQ(RequestsTo("/buzzer_quiz/next/"), 0u);
}

TEST_F(MainSceneTest, ARestartEmptiesTheRecordAndReadsTheGameAgain) {
  handler->receiverListener("BuzzerQuizCreated",
                            R"({"buzzer_quiz":{"number_of_questions":10,"end_score":10,)"
                            R"("quiz_progress":3,"user_ids":[1,2]}})");
  ASSERT_EQ(Record().quiz_progress, 3);
  // Taken just before the restart, because the loading phase may already have sent requests that
  // match.
  size_t infoBefore = RequestsTo("/buzzer_quiz");
  handler->receiverListener("BuzzerQuizRestart", R"({"buzzer_quiz":{"quiz_progress":3}})");
  // The restart push itself carries a progress of 3, yet the record reads 0: its body must not end
  // up in the emptied record.
  EXPECT_EQ(Record().quiz_progress, 0);
  EXPECT_EQ(Record().number_of_questions, 0);
  EXPECT_FALSE(Record().user_ids.has_value());
  Advance(1);
  EXPECT_NE(dynamic_cast<BQStateGameSync*>(Current()), nullptr);
  EXPECT_GT(RequestsTo("/buzzer_quiz"), infoBefore) << "the game is read again";
}

// The created push fills in the rules before the state is entered. The state must then stay
// current, count as handled and start the repeater itself; with 2 s passed and a 5 s period,
// exactly one request has gone out.
TEST_F(MainSceneTest, ARuleSettingEnteredAfterTheRulesExistGoesStraightToTheRepeater) {
  handler->receiverListener("BuzzerQuizCreated",
                            R"({"buzzer_quiz":{"number_of_questions":10,"end_score":6}})");
  auto* rules = BQMainScene::ChangeState<BQStateRuleSetting>();
  ASSERT_NE(rules, nullptr);
  Advance(2);
  EXPECT_EQ(Current(), rules);
  EXPECT_TRUE(rules->Handled());
  EXPECT_TRUE(rules->Indicator()->IsPlaying());
  EXPECT_TRUE(main->IsNextRunning());
  EXPECT_EQ(RequestsTo("/buzzer_quiz/next/0"), 1u);
}

}  // namespace
}  // namespace buzzer_quiz
