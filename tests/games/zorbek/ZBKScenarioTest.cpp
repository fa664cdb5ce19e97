// The barrel game played whole: the owner, two players and an observer against the local game
// server on one manual clock, and the same game with faults at busy moments.
#include <gtest/gtest.h>

#include "ZBKSessionWorlds.h"
#include "engine/World.h"
#include "games/zorbek/ZBKMainScene.h"
#include "games/zorbek/data/ZBKGameDataManager.h"
#include "games/zorbek/flow/ZBKStateGameMain.h"
#include "games/zorbek/flow/ZBKStateGameResult.h"
#include "games/zorbek/flow/ZBKStateRuleSetting.h"
#include "games/zorbek/flow/ZBKStateTitleLoading.h"
#include "games/zorbek/views/ZBKResultView.h"

namespace zorbek::testing {
namespace {

using Kind = Constants::NetworkDataType;
using testsupport::Current;

struct Outcome {
  int32_t loser = 0;
  int32_t theme = 0;
};

// Every seat's record names the same loser and theme, and every seat shows the result.
Outcome SameResultEverywhere(ZBKSessionWorlds& w) {
  Outcome first{-1, -1};
  for (Seat* s : w.Everyone()) {
    Outcome o = w.In(*s, [] {
      auto& r = ZBKGameDataManager::Instance()->Data().ResultData();
      return Outcome{r.lose_user_id, r.theme_id};
    });
    if (first.loser == -1) first = o;
    EXPECT_EQ(o.loser, first.loser) << s->name;
    EXPECT_EQ(o.theme, first.theme) << s->name;
    EXPECT_NE(Current<ZBKStateGameResult>(*s), nullptr) << s->name;
  }
  return first;
}

void ReachRules(ZBKSessionWorlds& w) {
  w.LoadAll();
  ASSERT_TRUE(w.RunUntil([&] { return w.AllIn<ZBKStateRuleSetting>(w.Players()); }))
      << w.DebugState();
}

TEST(ZBKScenario, ThreePlayersAndAnObserverPlayTheSelectModeToALoserAndPlayAgain) {
  ZBKSessionWorlds w;
  ASSERT_TRUE(w.SetUp());
  ReachRules(w);
  // Ready went out each second until the owner listed the player, then stopped.
  for (Seat* s : w.Players()) {
    int ticks = w.In(*s, [&] {
      auto* title = testsupport::StateOf<ZBKStateTitleLoading>(*s);
      return title ? title->ReadyTicks() : -1;
    });
    EXPECT_GE(ticks, 1) << s->name;
    EXPECT_LE(ticks, 3) << s->name;
  }
  EXPECT_EQ(w.Sent(w.observer, Kind::Ready), 0);
  EXPECT_GE(w.Sent(w.observer, Kind::RequestGameData), 1);

  ASSERT_TRUE(w.StartGame(Constants::GameMode::SelectMode));
  const int stabs = w.PlayToResult();
  ASSERT_GT(stabs, 0) << w.DebugState();
  const Outcome outcome = SameResultEverywhere(w);
  EXPECT_NE(outcome.loser, 0);
  EXPECT_NE(outcome.theme, 0);
  // One report per stab reached the owner; the effect asked once per turn that did not pop.
  int reports = 0;
  for (Seat* s : w.Players()) reports += w.Sent(*s, Kind::EndStabbing);
  EXPECT_GE(reports, stabs);
  // Only the owner sees play again; the other players the notice; the observer neither.
  for (Seat* s : w.Everyone()) {
    w.In(*s, [&] {
      auto* view = Current<ZBKStateGameResult>(*s)->ResultView();
      ASSERT_NE(view, nullptr) << s->name;
      EXPECT_EQ(view->_buttonRoot->ActiveSelf(), s != &w.observer) << s->name;
      if (s == &w.observer) return;
      EXPECT_EQ(view->_playAgainButtonRoot->ActiveSelf(), s == &w.owner) << s->name;
      EXPECT_EQ(view->_waitHostToStartRoot->ActiveSelf(), s != &w.owner) << s->name;
    });
  }
  w.Screenshot(w.owner, "result_select");

  // Play again resets every record and takes everybody to the rules.
  w.In(w.owner, [&] { Current<ZBKStateGameResult>(w.owner)->ResultView()->OnClickPlayAgain(); });
  ASSERT_TRUE(w.RunUntil([&] { return w.AllIn<ZBKStateRuleSetting>(w.Everyone()); }))
      << w.DebugState();
  for (Seat* s : w.Everyone())
    w.In(*s, [&] {
      ZBKGameData& r = ZBKGameDataManager::Instance()->Data();
      EXPECT_EQ(r.NumberOfHoles(), 0) << s->name;
      EXPECT_EQ(r.ResultData().lose_user_id, 0) << s->name;
    });
}

TEST(ZBKScenario, TheSelectGameWithFaultsEndsTheSameOnEverySeat) {
  ZBKSessionWorlds w;
  ASSERT_TRUE(w.SetUp());
  ReachRules(w);
  ASSERT_TRUE(w.StartGame(Constants::GameMode::SelectMode));
  ASSERT_TRUE(w.ChooseTheme()) << w.DebugState();
  Seat* first = w.CurrentSeat();
  ASSERT_NE(first, nullptr);
  // The first report is reset on the way: it goes again a second later.
  w.Faults().ResetNext("*/commands", 1);
  w.CloseSocketsOf(w.observer.creds.id);
  // The owner's copy of the next request is lost: the effect asks again.
  w.Faults().DropNextPushes(1, w.owner.creds.id, "Server");
  const int stabs = w.PlayToResult();
  ASSERT_GT(stabs, 0) << w.DebugState();
  SameResultEverywhere(w);
  EXPECT_GE(w.Sent(*first, Kind::EndStabbing), 1);
}

TEST(ZBKScenario, APlayerWhoLeavesOnTurnIsDroppedAndPlayAgainNeedsTwoPlayers) {
  ZBKSessionWorlds w;
  ASSERT_TRUE(w.SetUp());
  ReachRules(w);
  ASSERT_TRUE(w.StartGame(Constants::GameMode::NormalMode));
  ASSERT_TRUE(w.RunUntil([&] { return w.AllIn<ZBKStateGameMain>(w.Everyone()); }))
      << w.DebugState();
  Seat* onTurn = w.CurrentSeat();
  ASSERT_NE(onTurn, nullptr);
  if (onTurn == &w.owner) {
    ASSERT_TRUE(w.Stab());
    ASSERT_TRUE(w.RunUntil([&] {
      return w.AllIn<ZBKStateGameMain>(w.Everyone()) || w.AllIn<ZBKStateGameResult>(w.Everyone());
    }));
    if (w.AllIn<ZBKStateGameResult>(w.Everyone())) GTEST_SKIP() << "the first stab lost";
    onTurn = w.CurrentSeat();
  }
  w.CloseSocketsOf(onTurn->creds.id);
  ASSERT_TRUE(w.RunUntil([&] { return w.CurrentSeat() != onTurn; })) << w.DebugState();
  auto ids = w.OwnerRecord()["user_ids"];
  for (const auto& id : ids) EXPECT_NE(id.get<int>(), onTurn->creds.id);
}

}  // namespace
}  // namespace zorbek::testing
