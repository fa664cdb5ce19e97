// From the scene load to the first question, for the owner, one player and an observer, each a
// player instance against the local game server on loopback.
#include <gtest/gtest.h>

#include "BQFlowWorlds.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "frame/states/StateManager.h"
#include "games/buzzer_quiz/BQMainScene.h"
#include "games/buzzer_quiz/data/BQGameDataManager.h"
#include "games/buzzer_quiz/flow/BQStateGameSync.h"
#include "games/buzzer_quiz/flow/BQStateRuleSetting.h"
#include "games/buzzer_quiz/flow/BQStateTitleLoading.h"
#include "games/buzzer_quiz/play/BQStateGameStart.h"
#include "games/buzzer_quiz/views/BQRuleSettingView.h"
#include "games/buzzer_quiz/views/BQTitleLoadingView.h"
#include "ui/widgets/UIIndicator.h"

namespace buzzer_quiz::testing {
namespace {

class BQFlowScenario : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(worlds.SetUp()) << worlds.server.LastError(); }
  BQFlowWorlds worlds;
};

TEST_F(BQFlowScenario, FromLoadingThroughTheRulesToTheFirstQuestion) {
  Seat& owner = worlds.owner;
  Seat& player = worlds.player;
  Seat& observer = worlds.observer;
  worlds.ClearRecordedRequests();
  worlds.LoadGame(owner);
  worlds.LoadGame(observer);

  // The owner's second half of the bar takes 3 s from the moment the assets are in.
  ASSERT_TRUE(worlds.RunUntil([&] {
    auto* s = StateOf<BQStateTitleLoading>(owner);
    return s && s->AssetLoaded();
  }));
  const double assetsIn = worlds.Now();
  auto* ownerLoading = StateOf<BQStateTitleLoading>(owner);
  bool sentEarly = false;
  ASSERT_TRUE(worlds.RunUntil([&] {
    if (ownerLoading->ReadyRequests() > 0) return true;
    sentEarly = sentEarly || ownerLoading->IsBarFull();
    return false;
  }));
  const double readyAt = worlds.Now();
  EXPECT_FALSE(sentEarly);
  EXPECT_NEAR(readyAt - assetsIn, 3.0, 2 * worlds.driver.FrameInterval());
  EXPECT_FALSE(ownerLoading->LoadingBar()->gameObject()->ActiveSelf());
  EXPECT_TRUE(ownerLoading->TitleLoadingView()->WaitPlayerTextObject()->ActiveSelf());
  std::string loadingShot = worlds.Screenshot(owner, "bq_loading_waiting");
  EXPECT_FALSE(loadingShot.empty());

  // The player arrives late: the owner waits on the loading screen for its "ready".
  worlds.Advance(2);
  EXPECT_EQ(Current<BQStateTitleLoading>(owner), ownerLoading);
  // The observer waits for nobody's readiness: it has left the loading screen already.
  EXPECT_EQ(Current<BQStateTitleLoading>(observer), nullptr);
  EXPECT_TRUE(worlds.RequestsOf(observer, "PATCH", "/buzzer_quiz/ready").empty());
  worlds.LoadGame(player);
  ASSERT_TRUE(worlds.RunUntil([&] {
    auto* s = StateOf<BQStateTitleLoading>(player);
    return s && s->AssetLoaded() && s->Progress() > 0.7f;
  }));
  worlds.Screenshot(player, "bq_loading_bar");
  EXPECT_EQ(Current<BQStateTitleLoading>(owner), ownerLoading);

  ASSERT_TRUE(worlds.RunUntil([&] {
    return Current<BQStateRuleSetting>(owner) && Current<BQStateRuleSetting>(player) &&
           Current<BQStateRuleSetting>(observer);
  }));
  EXPECT_EQ(worlds.RequestsOf(owner, "PATCH", "/buzzer_quiz/ready").size(), 1u);
  EXPECT_EQ(worlds.RequestsOf(player, "PATCH", "/buzzer_quiz/ready").size(), 1u);

  // The owner chooses the rules; the others see how to play.
  auto* ownerRules = StateOf<BQStateRuleSetting>(owner);
  auto* playerRules = StateOf<BQStateRuleSetting>(player);
  auto* observerRules = StateOf<BQStateRuleSetting>(observer);
  ASSERT_NE(ownerRules->RuleSettingView(), nullptr);
  EXPECT_EQ(ownerRules->HowToPlayView(), nullptr);
  EXPECT_NE(playerRules->HowToPlayView(), nullptr);
  EXPECT_EQ(playerRules->RuleSettingView(), nullptr);
  EXPECT_NE(observerRules->HowToPlayView(), nullptr);
  worlds.Advance(1);
  worlds.Screenshot(owner, "bq_rule_setting");
  worlds.Screenshot(player, "bq_how_to_play");
  EXPECT_FALSE(ownerRules->Handled());

  BQRuleSettingView* view = ownerRules->RuleSettingView();
  const int32_t questions = view->NumberOfQuestion();
  const int32_t endScore = view->EndScore();
  {
    engine::World::Scope scope(*owner.world);
    // Two presses send two creates; the server keeps the first and every state reacts once.
    view->OnClickGameStart();
    view->OnClickGameStart();
  }
  ASSERT_TRUE(worlds.RunUntil(
      [&] { return ownerRules->Handled() && playerRules->Handled() && observerRules->Handled(); }));
  nlohmann::json record = worlds.GameRecord("buzzer_quiz");
  EXPECT_EQ(record.value("number_of_questions", 0), questions);
  EXPECT_EQ(record.value("end_score", 0), endScore);

  // Every client shows the indicator until the next-question push moves it on.
  ASSERT_TRUE(worlds.RunUntil([&] {
    for (auto* s : {ownerRules, playerRules, observerRules})
      if (!s->Indicator()->IsPlaying()) return false;
    return true;
  }));
  ASSERT_TRUE(worlds.RunUntil([&] {
    for (Seat* seat : {&owner, &player, &observer}) {
      engine::World::Scope scope(*seat->world);
      auto* data = BQGameDataManager::Instance();
      if (!data || data->GameData().quiz_progress < 1) return false;
    }
    return true;
  }));
  // The next-question push stopped every repeater and moved every client to the intro.
  for (Seat* seat : {&owner, &player, &observer}) {
    engine::World::Scope scope(*seat->world);
    EXPECT_FALSE(BQMainScene::Instance()->IsNextRunning()) << seat->name;
    EXPECT_TRUE(worlds.RunUntil([&] { return Current<BQStateGameStart>(*seat) != nullptr; }))
        << seat->name;
  }

  // The observer asked for nothing that changes the game.
  for (const char* method : {"PATCH", "POST"})
    EXPECT_TRUE(worlds.RequestsOf(observer, method, "/buzzer_quiz").empty()) << method;
  EXPECT_EQ(worlds.RequestsOf(owner, "POST", "/buzzer_quiz").size(), 2u);

  // The owner reports the rules to the host, one pair per event, in order; the observer
  // reports nothing.
  std::vector<std::string> quizView;
  for (const auto& r : owner.host->Requests())
    if (r.name == "sendLog") {
      std::string event = r.data.value("jsonEvent", "");
      if (event.find("\"quiz_view\"") != std::string::npos) quizView.push_back(event);
    }
  ASSERT_EQ(quizView.size(), 4u);
  const char* keys[] = {"\"name\"", "\"numbers\"", "\"win_score\"", "\"genres\""};
  for (size_t i = 0; i < 4; ++i) EXPECT_NE(quizView[i].find(keys[i]), std::string::npos) << i;
  EXPECT_NE(quizView[1].find("\"" + std::to_string(questions) + "\""), std::string::npos);
  for (const auto& r : observer.host->Requests()) EXPECT_NE(r.name, "sendLog");
}

TEST_F(BQFlowScenario, AFailedReadyIsSentAgainAndAMasterWithoutChoicesIsAskedAgain) {
  Seat& owner = worlds.owner;
  Seat& player = worlds.player;
  worlds.ClearRecordedRequests();
  // The first "ready" is refused and the owner's first master reply offers nothing.
  worlds.Faults().FailNext("*/buzzer_quiz/ready", 1, 500);
  worlds.Faults().FailNext("*/buzzer_quiz/master", 1, 503);
  worlds.LoadGame(owner);
  ASSERT_TRUE(worlds.RunUntil([&] {
    auto* s = StateOf<BQStateTitleLoading>(owner);
    return s && s->ReadyRequests() > 0;
  }));
  worlds.LoadGame(player);
  ASSERT_TRUE(worlds.RunUntil(
      [&] { return Current<BQStateRuleSetting>(owner) && Current<BQStateRuleSetting>(player); }));
  auto readies = worlds.RequestsOf(owner, "PATCH", "/buzzer_quiz/ready").size() +
                 worlds.RequestsOf(player, "PATCH", "/buzzer_quiz/ready").size();
  EXPECT_EQ(readies, 3u) << "one of the two was refused and sent again";
  EXPECT_EQ(worlds.RequestsOf(owner, "GET", "/buzzer_quiz/master").size(), 2u);
  engine::World::Scope scope(*owner.world);
  ASSERT_NE(StateOf<BQStateRuleSetting>(owner)->RuleSettingView(), nullptr);
  EXPECT_GT(StateOf<BQStateRuleSetting>(owner)->RuleSettingView()->NumberOfQuestion(), 0);
}

}  // namespace
}  // namespace buzzer_quiz::testing
