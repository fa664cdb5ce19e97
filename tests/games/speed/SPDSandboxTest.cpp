// The test scene "SpeedSceneSandbox": the fixed result, the text-only table's play buttons,
// and a root that takes its listeners with it.
#include <gtest/gtest.h>

#include "SPDSessionWorlds.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Toggle.h"
#include "games/speed/SPDReceiverHandler.h"
#include "games/speed/data/SPDGameDataManager.h"
#include "games/speed/result/SPDGameResult.h"
#include "games/speed/test/SPDMainSceneTest.h"
#include "games/speed/test/SPDSandboxStates.h"
#include "server/NetworkManager.h"

namespace speed::testing {
namespace {

using testsupport::Current;

// The session worlds opened on the sandbox scene in place of the default one, with the server in
// process.
struct Sandbox : SPDSessionWorlds {
  Sandbox() : SPDSessionWorlds(true, SPDMainSceneTest::SceneName) {}
};

TEST(SPDSandbox, OpensOnTheFixedResultWithTheFirstRowHighlighted) {
  Sandbox w;
  ASSERT_TRUE(w.SetUp());
  w.Join(w.owner);
  ASSERT_TRUE(w.RunUntil([&] { return Current<SPDStateGameResultTest>(w.owner) != nullptr; }));
  // In runs the lambda inside the owner's world, where the Instance calls find that seat's
  // objects. An ASSERT in the lambda leaves only the lambda, so the test goes on to the screenshot
  // even after a failure here.
  w.In(w.owner, [&] {
    SPDGameResult* result = Current<SPDStateGameResultTest>(w.owner)->GameResult();
    ASSERT_NE(result, nullptr);
    ASSERT_EQ(result->Items().size(), 2u);
    // The local player is expected in the first row. The crown is tied to rank 1, so just that row
    // shows it.
    struct Row {
      int rank;
      const char* time;
      bool mine;
    } rows[] = {{1, "00:10", true}, {2, "00:20", false}};
    for (size_t i = 0; i < 2; ++i) {
      SPDResultUserItem* item = result->Items()[i].Get();
      EXPECT_EQ(item->Rank(), rows[i].rank);
      EXPECT_EQ(item->_timeText->text(), rows[i].time);
      EXPECT_EQ(item->_mineBaseImage->ActiveSelf(), rows[i].mine);
      EXPECT_EQ(item->_crownImageObject->ActiveSelf(), rows[i].rank == 1);
    }
  });
  w.Screenshot(w.owner, "sandbox_result");
}

TEST(SPDSandbox, APlayButtonSendsOnlyWithAPileToggledAndTheRootTakesItsListeners) {
  Sandbox w;
  ASSERT_TRUE(w.SetUp());
  w.Join(w.owner);
  ASSERT_TRUE(w.RunUntil([&] { return Current<SPDStateGameResultTest>(w.owner) != nullptr; }));
  // Everyone marked ready by the test route, then a game of two piles.
  bool created = false;
  w.In(w.owner, [&] {
    NetworkManager* net = NetworkManager::Instance();
    // The create is sent from the callback of the ready request, so the game is not asked for
    // before the players are marked ready. The flag is captured by reference and lives in the test
    // body, which waits for it below.
    net->SpeedTest([net, &created](const std::string&) {
      net->SpeedCreate(2, [&created](const auto&) { created = true; });
    });
  });
  ASSERT_TRUE(w.RunUntil([&] { return created; }));
  // The reply to the create and the game data on the client are two separate things. The table
  // state is entered only after both have come.
  ASSERT_TRUE(w.RunUntil([&] {
    return w.In(w.owner, [] { return SPDGameDataManager::Instance()->IsGameCreated(); });
  }));
  w.In(w.owner, [] { SPDMainSceneTest::ChangeState<SPDStateGameMainTest>(); });
  ASSERT_TRUE(w.RunUntil([&] { return Current<SPDStateGameMainTest>(w.owner) != nullptr; }));
  w.In(w.owner, [&] {
    auto* table = Current<SPDStateGameMainTest>(w.owner);
    // The hand texts are keyed by user id, and at throws if the owner has no entry.
    const auto& mine = table->HandTexts().at(w.owner.creds.id);
    ASSERT_FALSE(mine.empty());
    EXPECT_FALSE(mine[0]->text().empty()) << "the first slot's card";
    table->OnClickPlayTest(0);
  });
  // Half a second gives a request time to go out, so that finding none means that none was sent.
  w.Advance(0.5);
  EXPECT_TRUE(w.RequestsOf(w.owner, "PATCH", "/speed/play").empty()) << "no pile toggled";
  w.In(w.owner, [&] {
    auto* table = Current<SPDStateGameMainTest>(w.owner);
    // Index 1 is the second toggle and stands for pile 2, since piles are numbered from 1. That is
    // the placement_id looked for in the body below.
    table->_fieldRoot->GetComponentsInChildren<engine::ui::Toggle>()[1]->SetIsOn(true);
    table->OnClickPlayTest(0);
  });
  ASSERT_TRUE(w.RunUntil([&] { return !w.RequestsOf(w.owner, "PATCH", "/speed/play").empty(); }));
  EXPECT_NE(w.RequestsOf(w.owner, "PATCH", "/speed/play")[0].body.find("\"placement_id\":2"),
            std::string::npos);
  w.Screenshot(w.owner, "sandbox_table");

  // Once the root has gone its handler has no listener of it left.
  w.In(w.owner, [&] { engine::Destroy(SPDMainSceneTest::Instance()); });
  w.Advance(0.1);
  // The handler is still there after the root has been destroyed. A listener left in it would be
  // called for an object that no longer exists.
  w.In(w.owner, [&] {
    SPDReceiverHandler* handler = SPDReceiverHandler::Instance();
    ASSERT_NE(handler, nullptr);
    EXPECT_TRUE(handler->_onReceiveListener.Empty());
  });
}

}  // namespace
}  // namespace speed::testing
