// The barrel game played whole: the owner, two players and an observer against the local game
// server on one manual clock, and the same game with faults at busy moments.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "ZBKSessionWorlds.h"
#include "engine/World.h"
#include "engine/render/Texture.h"
#include "frame/data/ApplicationDataManager.h"
#include "games/zorbek/ZBKMainScene.h"
#include "games/zorbek/barrel/ZBKBarrelManager.h"
#include "games/zorbek/barrel/ZBKPrefabs.h"
#include "games/zorbek/data/ZBKGameDataManager.h"
#include "games/zorbek/flow/ZBKStateGameMain.h"
#include "games/zorbek/flow/ZBKStateGameResult.h"
#include "games/zorbek/flow/ZBKStateRuleSetting.h"
#include "games/zorbek/flow/ZBKStateThemeSelect.h"
#include "games/zorbek/flow/ZBKStateTitleLoading.h"
#include "games/zorbek/views/ZBKGameMainUI.h"
#include "games/zorbek/views/ZBKResultView.h"
#include "platform/device/DeviceServices.h"
#include "platform/device/FakeShareSheet.h"
#include "support/Hue.h"
#include "support/TapSweep.h"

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
  w.Advance(1);
  testsupport::ExpectEveryTapLands(*w.owner.world, "rules",
                                   {"ModeButton1", "ModeButton2", "ModeButton3"});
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
  // With nothing lost, the stabbing seat reports each stab once and asks once for what follows
  // its effect: the next turn after every stab but the last, the result after the last, and
  // that from the loser alone.
  int reports = 0, nextUsers = 0;
  for (Seat* s : w.Everyone()) {
    reports += w.Sent(*s, Kind::EndStabbing);
    nextUsers += w.Sent(*s, Kind::NextUser);
    const bool loser = s->creds.id == outcome.loser;
    EXPECT_EQ(w.Sent(*s, Kind::Result), loser ? 1 : 0) << s->name;
  }
  EXPECT_EQ(reports, stabs);
  EXPECT_EQ(nextUsers, stabs - 1);
  EXPECT_EQ(w.Sent(w.observer, Kind::EndStabbing), 0);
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
  w.Advance(2);  // the black fade and the view's opening
  w.Screenshot(w.owner, "result_select");
  w.Screenshot(w.p1, "result_select_guest");
  testsupport::ExpectEveryTapLands(*w.owner.world, "result", {"ShareButton", "PlayAgainButton"});
  testsupport::ExpectEveryTapLands(*w.p1.world, "result", {"ShareButton"});

  // The share sheet gets the result's picture with the game's hashtag.
  auto sheet = std::make_shared<platform::FakeShareSheet>();
  platform::DeviceServices::Of(*w.owner.world).SetShareSheet(sheet);
  w.In(w.owner, [&] { Current<ZBKStateGameResult>(w.owner)->ResultView()->OnClickShare(); });
  ASSERT_TRUE(w.RunUntil([&] { return sheet->Calls().size() == 1; }));
  const auto& shared = sheet->Calls()[0].request;
  const std::string hashTag =
      w.In(w.owner, [] { return common::ApplicationDataManager::Instance()->HashTag(); });
  EXPECT_NE(shared.text.find(hashTag), std::string::npos) << shared.text;
  auto png = engine::render::Texture::LoadFile(shared.filePath);
  ASSERT_TRUE(png) << shared.filePath;
  EXPECT_GT(png->Width(), 500);
  EXPECT_GT(png->Height(), 500);
  // At a point of the 1080 x 1920 frame the share is laid out in (top left origin): the logo
  // band's lower edge stays clear of the result panel, and the themed result has the pop.
  auto sharedAt = [&](float x, float y) {
    return png->GetPixel(static_cast<int>(x * png->Width() / 1080),
                         static_cast<int>(y * png->Height() / 1920));
  };
  const engine::Color logo = engine::Color::FromRGBA8(0x2C, 0x5A, 0xA0);
  EXPECT_TRUE(SameHue(sharedAt(150, 300), logo));
  EXPECT_TRUE(SameHue(sharedAt(540, 302), logo));
  EXPECT_TRUE(SameHue(sharedAt(740, 673), ZBKPrefabs::Wood));
  // Between the panel and the icons lies the game's background, not the bare warm fill.
  const engine::Color fill = engine::Color::FromRGBA8(0xFF, 0xE9, 0xA8);
  const engine::Color between = sharedAt(100, 1500);
  EXPECT_GT(std::abs(between.r - fill.r) + std::abs(between.g - fill.g) +
                std::abs(between.b - fill.b),
            0.2f);
  std::error_code ec;
  std::filesystem::copy_file(shared.filePath, w.outputDir + "/share.png",
                             std::filesystem::copy_options::overwrite_existing, ec);
  // The result is shown again as it was.
  w.Advance(0.5);
  w.Screenshot(w.owner, "result_after_share");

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
  // The observer's line drops as the turn starts; it comes back and follows.
  w.CloseSocketsOf(w.observer.creds.id);
  ASSERT_TRUE(w.RunUntil([&] {
    return w.In(*first, [&] {
      auto* play = Current<ZBKStateGameMain>(*first);
      return play && play->MainUI() && play->MainUI()->IsStabButtonShown();
    });
  }));
  ASSERT_NE(w.ClickNearestFreeHole(*first), 0);
  w.TouchStabButton(*first, true);
  ASSERT_TRUE(w.RunUntil([&] {
    return w.In(*first, [&] {
      auto* play = Current<ZBKStateGameMain>(*first);
      return play && play->Mode() == ZBKStateGameMain::StabbingMode::Ending;
    });
  }));
  // The sword is in: the report's post is reset on the way, and the owner's copy of the one
  // sent again a second later is lost. It goes until the owner answers.
  w.Faults().ResetNext("*/commands", 1);
  w.Faults().DropNextPushes(1, w.owner.creds.id, "Server");
  ASSERT_TRUE(w.RunUntil([&] {
    for (Seat* s : w.Everyone())
      if (Current<ZBKStateGameMain>(*s)) return false;
    return true;
  })) << w.DebugState();
  w.TouchStabButton(*first, false);
  ASSERT_TRUE(w.RunUntil([&] {
    return w.AllIn<ZBKStateGameResult>(w.Everyone()) || w.AllIn<ZBKStateGameMain>(w.Everyone()) ||
           w.AllIn<ZBKStateThemeSelect>(w.Everyone());
  })) << w.DebugState();
  if (!w.AllIn<ZBKStateGameResult>(w.Everyone())) {
    ASSERT_GT(w.PlayToResult(), 0) << w.DebugState();
  }
  const Outcome outcome = SameResultEverywhere(w);
  EXPECT_GE(w.Sent(*first, Kind::EndStabbing), 2);
  EXPECT_NE(outcome.loser, 0);
}

// A player's socket closes on its turn, before it touches anything or while it holds the stab
// button: the owner drops it and moves the turn on; its line comes back and it watches, and the
// others play on to one loser, whom every seat shows, the leaver too.
TEST(ZBKScenario, APlayerWhoLeavesOnTurnIsDroppedAndTheOthersPlayOnToOneLoser) {
  for (const bool midStab : {false, true}) {
    SCOPED_TRACE(midStab ? "left while stabbing" : "left at the turn's start");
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
        return w.AllIn<ZBKStateGameMain>(w.Everyone()) ||
               w.AllIn<ZBKStateGameResult>(w.Everyone());
      }));
      if (w.AllIn<ZBKStateGameResult>(w.Everyone())) GTEST_SKIP() << "the first stab lost";
      onTurn = w.CurrentSeat();
    }
    if (midStab) {
      ASSERT_TRUE(w.RunUntil([&] {
        return w.In(*onTurn, [&] {
          auto* play = Current<ZBKStateGameMain>(*onTurn);
          return play && play->MainUI() && play->MainUI()->IsStabButtonShown();
        });
      }));
      ASSERT_NE(w.ClickNearestFreeHole(*onTurn), 0);
      w.TouchStabButton(*onTurn, true);
      ASSERT_TRUE(w.RunUntil([&] {
        return w.In(w.owner, [&] {
          auto* play = Current<ZBKStateGameMain>(w.owner);
          return play && play->Mode() == ZBKStateGameMain::StabbingMode::Stabbing;
        });
      })) << w.DebugState();
    }
    w.CloseSocketsOf(onTurn->creds.id);
    ASSERT_TRUE(w.RunUntil([&] { return w.CurrentSeat() != onTurn; })) << w.DebugState();
    auto ids = w.OwnerRecord()["user_ids"];
    for (const auto& id : ids) EXPECT_NE(id.get<int>(), onTurn->creds.id);
    if (midStab) w.TouchStabButton(*onTurn, false);
    // Nothing of the leaver's stab stays on the others' barrels.
    std::string leftOver;
    EXPECT_TRUE(w.RunUntil([&] {
      leftOver.clear();
      for (Seat* s : w.Everyone())
        if (s != onTurn)
          w.In(*s, [&] {
            ZBKBarrelManager* barrel = ZBKBarrelManager::Instance();
            if (barrel && barrel->IsStabbing()) leftOver += s->name + " stabbing; ";
            if (barrel && barrel->IsSelectedHole()) leftOver += s->name + " hole selected; ";
          });
      return leftOver.empty();
    })) << leftOver;
    ASSERT_GT(w.PlayToResult(), 0) << w.DebugState();
    const Outcome outcome = SameResultEverywhere(w);
    EXPECT_NE(outcome.loser, 0);
    EXPECT_NE(outcome.loser, onTurn->creds.id);
  }
}

TEST(ZBKScenario, AWholeNormalGameOverLoopbackSocketsEndsTheSameOnEverySeat) {
  ZBKSessionWorlds w(/*inProcess=*/false);
  ASSERT_TRUE(w.SetUp());
  ReachRules(w);
  ASSERT_TRUE(w.StartGame(Constants::GameMode::NormalMode));
  ASSERT_GT(w.PlayToResult(), 0) << w.DebugState();
  EXPECT_NE(SameResultEverywhere(w).loser, 0);
}

}  // namespace
}  // namespace zorbek::testing
