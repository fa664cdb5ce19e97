// The UI controller's gate and the input shield around the game's write requests.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "games/quorvel/ui/QV_UIController.h"
#include "games/quorvel/views/QVViewTemplates.h"
#include "support/ServerTestPlayer.h"

namespace quorvel::testing {
namespace {

using platform::FakeHttpClient;

// The player talks to a fake HTTP client, so a request stays pending until a test completes it.
// After SetUp the controller exists but has no UI; GiveUI adds it, and the test of calls before
// the UI leaves that step out.
class QVUIControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::World::Scope scope(player.world);
    http = player.UseFakeHttp();
    player.Connect("http://127.0.0.1:1", "token", "device", 1, 1, 5);
    root = engine::GameObject::Create("UIRoot");
    controller = engine::GameObject::Create("QV_UIController")->AddComponent<QV_UIController>();
    controller->_uiRoot = root;
  }
  void GiveUI() {
    controller->Init(QVViewTemplates::BuildUI(nullptr));
    player.Frame();
  }
  // Each request's shield state at the moment it went out.
  void RecordShieldAtSend() {
    http->SetResponder([this](const platform::HttpRequest&) -> std::optional<platform::HttpResult> {
      shieldAtSend.push_back(controller->IsShieldShown());
      // No result here leaves the request pending, so the test can answer it later with
      // CompleteNext.
      return std::nullopt;
    });
  }
  // The callback keeps a reference to seen, so the vector must outlive the request. It samples the
  // shield inside the completion, which shows whether lowering came first.
  NetworkManager::NetworkCallback Completion(std::vector<bool>& seen) {
    return [this, &seen](const std::shared_ptr<Network>&) {
      seen.push_back(controller->IsShieldShown());
    };
  }

  servertest::ServerTestPlayer player;
  std::shared_ptr<FakeHttpClient> http;
  engine::GameObject* root = nullptr;
  QV_UIController* controller = nullptr;
  std::vector<bool> shieldAtSend;
};

TEST_F(QVUIControllerTest, TheShieldIsUpForTheRequestAndDownBeforeItsCompletionEvenOnFailure) {
  engine::World::Scope scope(player.world);
  GiveUI();
  RecordShieldAtSend();
  std::vector<bool> inCompletion;
  player.net->QuorvelVote(3, Completion(inCompletion));
  player.net->QuorvelConfirmResult(Completion(inCompletion));
  ASSERT_EQ(http->PendingCount(), 2u);
  // Both samples are taken at send time: the shield is already up when each request goes out, not
  // raised afterwards.
  EXPECT_EQ(shieldAtSend, (std::vector<bool>{true, true}));
  EXPECT_TRUE(controller->IsShieldShown());
  // Overlapping requests: the first reply lowers the one shield.
  http->CompleteNext(FakeHttpClient::Reply(422, R"({"errors":["no"]})"));
  player.Frame();
  EXPECT_FALSE(controller->IsShieldShown());
  http->CompleteNext(FakeHttpClient::Reply(200, "{}"));
  player.Frame();
  // One false per request: the 422 and the 200 both found the shield down when their completion
  // ran.
  EXPECT_EQ(inCompletion, (std::vector<bool>{false, false}));
}

TEST_F(QVUIControllerTest, OnlyTheWriteRequestsWithACompletionRaiseTheShield) {
  engine::World::Scope scope(player.world);
  GiveUI();
  RecordShieldAtSend();
  // These four have to go first: nothing is answered in this test, so a shield raised by
  // QuorvelCreate would still be up when they were sampled.
  player.net->QuorvelReady(nullptr);
  player.net->QuorvelRestart(nullptr);
  player.net->QuorvelMasterGet(1, nullptr);
  player.net->QuorvelGetInfo(nullptr);
  EXPECT_EQ(shieldAtSend, (std::vector<bool>{false, false, false, false}));
  player.net->QuorvelCreate(nullptr);
  player.net->QuorvelNext(1, nullptr);
  player.net->QuorvelFinishConfirmResult(nullptr);
  player.net->QuorvelPastVotingResultsOpen(nullptr);
  player.net->QuorvelPastVotingResultsClose(nullptr);
  EXPECT_EQ(shieldAtSend.size(), 9u);
  // Samples 0 to 3 belong to the four calls checked above; 4 to 8 are the five that follow and
  // must find the shield up.
  for (size_t i = 4; i < shieldAtSend.size(); ++i) EXPECT_TRUE(shieldAtSend[i]) << i;
}

TEST_F(QVUIControllerTest, BeforeTheUIExistsEveryCallDoesNothing) {
  engine::World::Scope scope(player.world);
  std::vector<bool> inCompletion;
  // The controller exists without a UI here, yet the request still goes out and its completion
  // still runs.
  player.net->QuorvelVote(3, Completion(inCompletion));
  http->CompleteNext(FakeHttpClient::Reply(200, "{}"));
  player.Frame();
  EXPECT_EQ(inCompletion, (std::vector<bool>{false}));
  QVGameData record;
  controller->SetDataVotingView(record);
  controller->ShowVotingView();
  controller->HideGameResultView();
  controller->SetDataResultView(record);
  controller->ShowShield();
  EXPECT_FALSE(controller->IsShieldShown());
  EXPECT_FALSE(controller->Interactable());
}

TEST_F(QVUIControllerTest, AnObserverSendsNothingAndTouchesNoShield) {
  engine::World::Scope scope(player.world);
  GiveUI();
  player.app->SetIsObserver(true);
  bool called = false;
  // For an observer the call ends before HTTP: no request is recorded, and the completion is
  // dropped rather than called with a failure.
  player.net->QuorvelVote(3, [&](const std::shared_ptr<Network>&) { called = true; });
  EXPECT_EQ(http->Requests().size(), 0u);
  EXPECT_FALSE(controller->IsShieldShown());
  player.Frame();
  EXPECT_FALSE(called);
}

TEST_F(QVUIControllerTest, TheUIIsShutFromAHideUntilTheNextViewHasShown) {
  engine::World::Scope scope(player.world);
  GiveUI();
  EXPECT_EQ(controller->UI()->gameObject()->Parent(), root) << "placed under the UI root";
  EXPECT_FALSE(controller->Interactable()) << "shut from Init";
  controller->InitGameStartView();
  controller->ShowGameStartView();
  EXPECT_FALSE(controller->Interactable()) << "the show is still fading in";
  player.Advance(0.3);
  EXPECT_TRUE(controller->Interactable());
  bool hidden = false;
  // Hiding shuts the gate at once, while its own completion comes within the 0.3 seconds that
  // follow; reopening is left to the next view shown.
  controller->HideGameStartView([&] { hidden = true; });
  EXPECT_FALSE(controller->Interactable()) << "shut at once";
  player.Advance(0.3);
  EXPECT_TRUE(hidden);
  EXPECT_FALSE(controller->Interactable()) << "still shut: no view has shown since";
  bool shown = false;
  controller->InitRuleSettingView();
  controller->ShowRuleSettingView([&] {
    // The flag proves the callback ran; without it the check inside could be skipped unnoticed.
    shown = true;
    EXPECT_TRUE(controller->Interactable()) << "open before the caller's completion";
  });
  player.Advance(0.1);
  EXPECT_TRUE(shown);
  // The past-results list hides without shutting the UI.
  controller->InitPastVotingResultView();
  controller->ShowPastVotingResultView();
  controller->HidePastVotingResultView();
  EXPECT_TRUE(controller->Interactable());
}

TEST_F(QVUIControllerTest, ObserversLoseTheButtonsTheyCannotUse) {
  engine::World::Scope scope(player.world);
  GiveUI();
  QV_UI* ui = controller->UI();
  controller->InitGameFinishView();
  // The finish and how-to-play views take the observer role as an argument, before this test sets
  // the app's flag; the result view below gets no such argument and follows the flag.
  controller->ShowGameFinishView(true);
  EXPECT_FALSE(ui->GameFinishView()->_shareButton->gameObject()->ActiveSelf());
  EXPECT_FALSE(ui->GameFinishView()->_nextButton->gameObject()->ActiveSelf());
  controller->InitHowToPlayView();
  controller->ShowHowToPlayView(true);
  EXPECT_FALSE(ui->HowToPlayView()->_pastResultsButton->gameObject()->ActiveSelf());
  player.app->SetIsObserver(true);
  controller->SetDataResultView(QVGameData{});
  EXPECT_FALSE(ui->ResultView()->_buttonRow->ActiveSelf());
}

}  // namespace
}  // namespace quorvel::testing
