// The barrel game's busy moments, seat by seat: the ready handshake with a late owner, prepare
// and the theme dialog on every client, a stab released early, an observer who comes in during
// play, and play again with one player left.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

#include "ZBKSessionWorlds.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/input/PointerInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Slider.h"
#include "games/zorbek/barrel/ZBKBarrel.h"
#include "games/zorbek/barrel/ZBKBarrelManager.h"
#include "games/zorbek/data/ZBKGameDataManager.h"
#include "games/zorbek/flow/ZBKStateGameMain.h"
#include "games/zorbek/flow/ZBKStateGamePrepare.h"
#include "games/zorbek/flow/ZBKStateGameResult.h"
#include "games/zorbek/flow/ZBKStateRuleSetting.h"
#include "games/zorbek/flow/ZBKStateThemeSelect.h"
#include "games/zorbek/flow/ZBKStateTitleLoading.h"
#include "games/zorbek/views/ZBKGameMainUI.h"
#include "games/zorbek/views/ZBKResultView.h"
#include "games/zorbek/views/ZBKThemeSelectCellView.h"
#include "games/zorbek/views/ZBKThemeSelectDialogView.h"
#include "games/zorbek/views/ZBKThemeSelectView.h"
#include "ui/dialog/AlertDialog.h"
#include "ui/dialog/DialogManager.h"

namespace zorbek::testing {
namespace {

using Kind = Constants::NetworkDataType;
using testsupport::Current;
using Mode = ZBKStateGameMain::StabbingMode;

// True when this seat is in the theme state and its dialog is visible. The dialog is made on first
// use, so a missing state, view or dialog counts as not shown and the function can be polled at
// any time.
bool DialogShown(ZBKSessionWorlds& w, Seat& s) {
  return w.In(s, [&] {
    auto* state = Current<ZBKStateThemeSelect>(s);
    auto* view = state ? state->ThemeView() : nullptr;
    return view && view->_themeSelectDialogView &&
           view->_themeSelectDialogView->gameObject()->ActiveInHierarchy();
  });
}

// Waits for the list to be filled, then selects the first cell that can be tapped, which skips
// used themes. Returns false when the list does not come or has no free cell, as on a seat that is
// not on turn.
bool TapFirstFreeTheme(ZBKSessionWorlds& w, Seat& seat) {
  if (!w.RunUntil([&] {
        auto* state = Current<ZBKStateThemeSelect>(seat);
        return state && state->ThemeView() && !state->ThemeView()->Cells().empty();
      }))
    return false;
  return w.In(seat, [&] {
    for (ZBKThemeSelectCellView* cell : Current<ZBKStateThemeSelect>(seat)->ThemeView()->Cells())
      if (cell && cell->_button && cell->_button->interactable()) {
        cell->OnSelect();
        return true;
      }
    return false;
  });
}

// Loads the players and the observer first and the owner 3.5 s later, and samples all seats in
// between. It checks the spacing of the ready reports and that no seat shows a full bar or moves
// on before the handshake is complete.
TEST(ZBKScenarioChecks, PlayersReportReadyEachSecondUntilListedAndNobodyLeavesLoadingEarly) {
  ZBKSessionWorlds w;
  ASSERT_TRUE(w.SetUp());
  // The owner comes last: until it listens, the players' reports go unanswered.
  for (Seat* s : {&w.p1, &w.p2, &w.observer}) w.LoadGame(*s);
  std::map<Seat*, std::vector<double>> readyTimes;
  // Number of reports already given a time, per seat. It starts at 0 on first access.
  std::map<Seat*, int> seen;
  bool barFullBeforeReady = false, leftBeforeAllReady = false;
  // Must run on each poll, because a report gets the time at which it is noticed. A long gap
  // between calls would spoil the spacing measured at the end.
  auto watch = [&] {
    for (Seat* s : w.Players()) {
      const int sent = w.Sent(*s, Kind::Ready);
      // Catches up one by one, so two reports found in the same poll both get an entry.
      for (; seen[s] < sent; ++seen[s]) readyTimes[s].push_back(w.Now());
    }
    for (Seat* s : w.Everyone())
      w.In(*s, [&] {
        auto* title = Current<ZBKStateTitleLoading>(*s);
        ZBKGameDataManager* data = ZBKGameDataManager::Instance();
        if (title) {
          engine::ui::Slider* bar =
              title->LoadingBar() ? title->LoadingBar()->LoadingBar() : nullptr;
          // A full bar tells the player that loading is over, so it may not be reached while the
          // ready handshake is still open.
          if (bar && bar->value() >= bar->maxValue() && !title->ReadyComplete())
            barFullBeforeReady = true;
        } else if (s != &w.observer && Current<ZBKStateRuleSetting>(*s) && data &&
                   !data->IsAllReadyUsers()) {
          // Counts for the players alone. The observer is left out of this check, as it sends no
          // ready report.
          leftBeforeAllReady = true;
        }
      });
  };
  // Long enough for at least three reports at one a second, which the count below relies on.
  const double ownerLate = w.Now() + 3.5;
  ASSERT_TRUE(w.RunUntil([&] {
    watch();
    return w.Now() >= ownerLate;
  }));
  w.Screenshot(w.p1, "loading_waiting_for_owner");
  w.LoadGame(w.owner);
  ASSERT_TRUE(w.RunUntil([&] {
    watch();
    return w.AllIn<ZBKStateRuleSetting>(w.Everyone());
  })) << w.DebugState();
  // Two more seconds after the handshake: a player that kept reporting would add entries here and
  // could exceed the upper bound.
  w.Advance(2);
  watch();
  w.Screenshot(w.owner, "mode_choice");
  w.Screenshot(w.p1, "how_to_play");
  EXPECT_FALSE(barFullBeforeReady);
  EXPECT_FALSE(leftBeforeAllReady);
  for (Seat* s : {&w.p1, &w.p2}) {
    const auto& times = readyTimes[s];
    // Unanswered while the owner loaded, then no more once listed.
    ASSERT_GE(times.size(), 3u) << s->name;
    // Loose on purpose, since the owner's loading time adds reports. It still catches a seat that
    // goes on reporting once it is listed.
    EXPECT_LE(times.size(), 8u) << s->name;
    for (size_t i = 1; i < times.size(); ++i)
      EXPECT_NEAR(times[i] - times[i - 1], ZBKStateTitleLoading::ReadySeconds, 0.15)
          << s->name << " report " << i;
  }
  EXPECT_EQ(w.Sent(w.observer, Kind::Ready), 0);
  // The observer asks for the game data instead of reporting itself ready.
  EXPECT_GE(w.Sent(w.observer, Kind::RequestGameData), 1);
}

TEST(ZBKScenarioChecks, PrepareLastsItsBarOnEverySeatAndBackClosesTheDialogEverywhere) {
  ZBKSessionWorlds w;
  ASSERT_TRUE(w.SetUp());
  w.LoadAll();
  ASSERT_TRUE(w.RunUntil([&] { return w.AllIn<ZBKStateRuleSetting>(w.Players()); }));
  ASSERT_TRUE(w.StartGame(Constants::GameMode::SelectMode));
  // First time each seat was seen in the prepare state and in the theme state after it. The count
  // checks keep later polls from overwriting them.
  std::map<Seat*, double> entered, left;
  ASSERT_TRUE(w.RunUntil([&] {
    for (Seat* s : w.Everyone()) {
      if (!entered.count(s) && Current<ZBKStateGamePrepare>(*s)) entered[s] = w.Now();
      if (entered.count(s) && !left.count(s) && Current<ZBKStateThemeSelect>(*s)) left[s] = w.Now();
    }
    // A seat gets a leaving time only after an entering time, so a seat that skipped the prepare
    // state would keep this waiting until it fails.
    return left.size() == w.Everyone().size();
  })) << w.DebugState();
  for (Seat* s : w.Everyone()) {
    const double shown = left[s] - entered[s];
    // The bar takes 3 s. The lower bound allows 0.05 s for polling, the upper one a full second
    // for the change of state.
    EXPECT_GE(shown, 3.0 - 0.05) << s->name;
    EXPECT_LE(shown, 3.0 + 1.0) << s->name;
  }

  Seat* seat = w.CurrentSeat();
  ASSERT_NE(seat, nullptr);
  ASSERT_TRUE(TapFirstFreeTheme(w, *seat));
  ASSERT_TRUE(w.RunUntil([&] {
    for (Seat* s : w.Everyone())
      if (!DialogShown(w, *s)) return false;
    return true;
  })) << "the dialog opens on every seat";
  w.In(*seat, [&] {
    // Pressed on the seat that is on turn; the others must close their dialog from the message
    // alone.
    Current<ZBKStateThemeSelect>(*seat)->ThemeView()->_themeSelectDialogView->OnClickReturn();
  });
  ASSERT_TRUE(w.RunUntil([&] {
    for (Seat* s : w.Everyone())
      if (DialogShown(w, *s)) return false;
    return true;
  })) << "back closes it on every seat";
  w.Advance(1);
  // Back closes the dialog but must not leave the theme state, even a second later.
  EXPECT_TRUE(w.AllIn<ZBKStateThemeSelect>(w.Everyone()));
  // The list is still there to choose from again.
  ASSERT_TRUE(w.ChooseTheme()) << w.DebugState();
  ASSERT_TRUE(w.Stab()) << w.DebugState();
  ASSERT_TRUE(w.RunUntil([&] {
    return w.AllIn<ZBKStateThemeSelect>(w.Everyone()) || w.AllIn<ZBKStateGameResult>(w.Everyone());
  }));
  // Where the losing hole lies is not fixed here, so the first stab may end the game. Then there
  // is no next player to look at, and the rest is skipped.
  if (w.AllIn<ZBKStateGameResult>(w.Everyone())) GTEST_SKIP() << "the first stab lost";
  // The next player's list shows the theme just played as used.
  Seat* next = w.CurrentSeat();
  ASSERT_NE(next, nullptr);
  w.Advance(1);
  w.Screenshot(*next, "theme_list_with_a_used_theme");
  ASSERT_TRUE(TapFirstFreeTheme(w, *next));
  // The dialog must show on p1 as well as on the next player, which may be the same seat.
  ASSERT_TRUE(w.RunUntil([&] { return DialogShown(w, w.p1) && DialogShown(w, *next); }));
  w.Advance(1);
  w.Screenshot(*next, "theme_dialog");
}

// Holds the stab button for 0.8 s and lets go before the stab is complete. Every seat must first
// show the stab and then take it back, with no sword left in the barrel or in the data.
TEST(ZBKScenarioChecks, AStabReleasedEarlyIsTakenBackOnEverySeat) {
  ZBKSessionWorlds w;
  ASSERT_TRUE(w.SetUp());
  w.LoadAll();
  ASSERT_TRUE(w.RunUntil([&] { return w.AllIn<ZBKStateRuleSetting>(w.Players()); }));
  ASSERT_TRUE(w.StartGame(Constants::GameMode::NormalMode));
  ASSERT_TRUE(w.RunUntil([&] { return w.AllIn<ZBKStateGameMain>(w.Everyone()); }));
  Seat* seat = w.CurrentSeat();
  ASSERT_NE(seat, nullptr);
  ASSERT_TRUE(w.RunUntil([&] {
    return w.In(*seat, [&] {
      auto* play = Current<ZBKStateGameMain>(*seat);
      return play && play->MainUI() && play->MainUI()->IsStabButtonShown();
    });
  }));
  // Another player turns its own view of the barrel with the mouse; nobody else's turns.
  Seat* other = seat == &w.p1 ? &w.p2 : &w.p1;
  auto yaw = [&](Seat& s) {
    return w.In(s, [] {
      return ZBKBarrelManager::Instance()->Barrel()->RootObject()->transform().LocalEulerAngles().y;
    });
  };
  const float otherBefore = yaw(*other), seatBefore = yaw(*seat);
  using Phase = engine::input::PointerInput::Phase;
  // Sends one mouse event to the other player's world and then lets a few frames pass, so that
  // presses and moves are handled one after the other and not merged into one frame.
  auto mouse = [&](Phase phase, engine::Vec2 at) {
    w.In(*other, [&] { engine::ui::EventSystem::Current().Simulate(phase, at); });
    int frames = 0;
    w.RunUntil([&] { return ++frames > 2; });
  };
  mouse(Phase::Down, {300, 1500});
  mouse(Phase::Move, {330, 1500});
  mouse(Phase::Move, {360, 1500});
  mouse(Phase::Up, {360, 1500});
  // The drag covers 60 pixels and lowers the yaw by 60 degrees. Adding 360 before the remainder
  // handles the wrap: from 20 to 320 gives -300 + 360 = 60.
  const float turned = std::fmod(otherBefore - yaw(*other) + 360.0f, 360.0f);
  EXPECT_NEAR(turned, 60, 1) << "one degree a pixel, against the drag";
  EXPECT_FLOAT_EQ(yaw(*seat), seatBefore);

  const int32_t hole = w.ClickNearestFreeHole(*seat);
  // Hole ids start at 1, and 0 means that no free hole was found.
  ASSERT_NE(hole, 0);
  w.TouchStabButton(*seat, true);
  w.Advance(0.8);
  for (Seat* s : w.Everyone())
    w.In(*s, [&] {
      EXPECT_EQ(Current<ZBKStateGameMain>(*s)->Mode(), Mode::Stabbing) << s->name;
      EXPECT_NE(ZBKBarrelManager::Instance()->CurrentSword(), nullptr) << s->name;
      // The player who stabs chose the hole itself; the others must have learned it from the
      // messages.
      if (s != seat) {
        EXPECT_EQ(ZBKBarrelManager::Instance()->GetSelectedHoleID(), hole) << s->name;
      }
    });
  w.TouchStabButton(*seat, false);
  w.Advance(1);
  for (Seat* s : w.Everyone())
    w.In(*s, [&] {
      auto* play = Current<ZBKStateGameMain>(*s);
      ASSERT_NE(play, nullptr) << s->name;
      EXPECT_EQ(play->Mode(), Mode::None) << s->name;
      EXPECT_EQ(ZBKBarrelManager::Instance()->CurrentSword(), nullptr) << s->name;
      // Ids start at 1 and the list at 0, hence hole - 1. A sword id of 0 means the hole is empty.
      EXPECT_EQ(ZBKGameDataManager::Instance()->HoleDataList().at(hole - 1).sword_id, 0) << s->name;
    });
  // An early release must not count as a finished stab, or the turn would pass on.
  EXPECT_EQ(w.Sent(*seat, Kind::EndStabbing), 0);
  // The same player stabs again, to the end this time.
  ASSERT_TRUE(w.Stab()) << w.DebugState();
  // One in total over the whole test, so the released stab added none even later.
  EXPECT_EQ(w.Sent(*seat, Kind::EndStabbing), 1);
}

TEST(ZBKScenarioChecks, AnObserverWhoComesInDuringPlayLandsOnThePlayScreenWithTheSwords) {
  ZBKSessionWorlds w;
  ASSERT_TRUE(w.SetUp());
  for (Seat* s : w.Players()) w.LoadGame(*s);
  // Only the players are loaded so far. The list grows to everyone once the observer has been
  // loaded below.
  w.present = w.Players();
  ASSERT_TRUE(w.RunUntil([&] { return w.AllIn<ZBKStateRuleSetting>(w.Players()); }));
  ASSERT_TRUE(w.StartGame(Constants::GameMode::NormalMode));
  ASSERT_TRUE(w.RunUntil([&] { return w.AllIn<ZBKStateGameMain>(w.Players()); }));
  ASSERT_TRUE(w.Stab()) << w.DebugState();
  // The stab either leads back to the play screen or ends the game. In the second case there is no
  // running game to join, and the test is skipped.
  ASSERT_TRUE(w.RunUntil([&] {
    return w.AllIn<ZBKStateGameMain>(w.Players()) || w.AllIn<ZBKStateGameResult>(w.Players());
  }));
  if (w.AllIn<ZBKStateGameResult>(w.Players())) GTEST_SKIP() << "the first stab lost";
  w.LoadGame(w.observer);
  w.present = w.Everyone();
  ASSERT_TRUE(w.RunUntil([&] { return w.AllIn<ZBKStateGameMain>(w.Everyone()); }))
      << w.DebugState();
  w.Advance(1);
  w.In(w.observer, [&] {
    ZBKBarrel* barrel = ZBKBarrelManager::Instance()->Barrel();
    ASSERT_NE(barrel, nullptr);
    int swords = 0;
    for (const ZBKGameHoleData& hole : ZBKGameDataManager::Instance()->HoleDataList())
      if (hole.sword_id > 0) {
        ++swords;
        // The game data and the barrel on the stage must agree: a sword known to the data but not
        // placed in its hole would be invisible to the observer.
        EXPECT_EQ(barrel->GetHole(hole.id)->SwordID(), hole.sword_id);
      }
    // One stab has been made, so exactly one hole is filled. This also keeps the loop above from
    // passing on an empty list.
    EXPECT_EQ(swords, 1);
  });
  // It watches the next stab like everybody else.
  ASSERT_TRUE(w.Stab()) << w.DebugState();
}

TEST(ZBKScenarioChecks, PlayAgainWithOnePlayerLeftShowsTheAlertAndSendsNothing) {
  ZBKSessionWorlds w;
  ASSERT_TRUE(w.SetUp());
  w.LoadAll();
  ASSERT_TRUE(w.RunUntil([&] { return w.AllIn<ZBKStateRuleSetting>(w.Players()); }));
  ASSERT_TRUE(w.StartGame(Constants::GameMode::NormalMode));
  ASSERT_GT(w.PlayToResult(), 0) << w.DebugState();
  // Both other players leave: the owner drops them from its list.
  w.CloseSocketsOf(w.p1.creds.id);
  w.CloseSocketsOf(w.p2.creds.id);
  // The owner's own record has to shrink to one user before the click. Otherwise the click could
  // still see enough players and start a new round.
  ASSERT_TRUE(w.RunUntil([&] { return w.OwnerRecord()["user_ids"].size() == 1; }))
      << w.OwnerRecord().dump();
  EXPECT_NE(Current<ZBKStateGameResult>(w.owner), nullptr);
  // Looks in the owner's world for a visible alert. No dialog manager or no dialog counts as none.
  auto alert = [&] {
    return w.In(w.owner, [] {
      auto* dialogs = common::ui::dialog::DialogManager::Instance();
      auto* shown =
          dialogs ? dialogs->gameObject()->GetComponentInChildren<common::ui::dialog::AlertDialog>()
                  : nullptr;
      return shown && shown->gameObject()->ActiveInHierarchy();
    });
  };
  // Checked before the click, so an alert found later was caused by the click and not by the
  // players leaving.
  EXPECT_FALSE(alert());
  w.In(w.owner, [&] { Current<ZBKStateGameResult>(w.owner)->ResultView()->OnClickPlayAgain(); });
  w.Advance(1);
  // Nothing may be sent and the owner stays on the result screen, so the alert replaces the
  // restart instead of going with it.
  EXPECT_EQ(w.Sent(w.owner, Kind::Restart), 0);
  EXPECT_NE(Current<ZBKStateGameResult>(w.owner), nullptr);
  EXPECT_TRUE(alert()) << "the lack-of-participants alert";
}

}  // namespace
}  // namespace zorbek::testing
