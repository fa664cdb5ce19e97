/*
 * Plays whole sessions with an owner and up to two guests, each in a world of its own, against one
 * development server. The owner's actions go out as commands, the server passes them on, and a
 * test waits until the guests' records, lists or boards show the effect. Seats move from loading
 * to the rule screen and on to the wheel, so helpers for a screen are called only once its state
 * is reached. Late loading, refused commands, dropped pushes and closed sockets must all end with
 * the same wheel for everybody.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/World.h"
#include "engine/input/TextInput.h"
#include "engine/input/Touches.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "games/roulette/RLTMainScene.h"
#include "games/roulette/board/RLTRouletteBoard.h"
#include "games/roulette/board/RLTRouletteItem.h"
#include "games/roulette/data/RLTGameDataManager.h"
#include "games/roulette/flow/RLTStateGameMain.h"
#include "games/roulette/flow/RLTStateRuleSetting.h"
#include "games/roulette/flow/RLTStateTitleLoading.h"
#include "games/roulette/views/RLTItemListCell.h"
#include "games/roulette/views/RLTItemListScrollController.h"
#include "games/roulette/views/RLTSelectRatioDialog.h"
#include "games/roulette/views/UIRLTMain.h"
#include "games/roulette/views/UIRLTRatioCell.h"
#include "games/roulette/views/UIRLTResultDialog.h"
#include "games/roulette/views/UIRLTRuleSetting.h"
#include "server/NetworkManager.h"
#include "server/Receiver.h"
#include "server/UserDataManager.h"
#include "support/SessionWorlds.h"
#include "support/TapSweep.h"

namespace roulette {
namespace {

using testsupport::Current;
using testsupport::Seat;
using Items = std::vector<RLTSettingData::ItemData>;

// The owner and two guests; the server in-process unless a test asks for loopback sockets.
struct RLTWorlds : ::testing::Test, testsupport::SessionWorlds {
  // The seats are members and already exist when this body runs, so their addresses can be handed
  // over here. Only one of them is marked as owner; that mark is what tells the sides apart.
  explicit RLTWorlds(bool inProcess = true)
      : SessionWorlds({"roulette", 3000, common::Constants::ApplicationID::Roulette,
                       "RouletteScene", inProcess}) {
    owner.name = "owner";
    guest1.name = "guest1";
    guest2.name = "guest2";
    owner.owner = true;
    UseSeats({&owner, &guest1, &guest2});
  }
  Seat owner, guest1, guest2;

  // Runs `f` with the seat's world current.
  template <class F>
  auto In(Seat& seat, F f) {
    // Managers and scenes are looked up in the current world, so the same Instance() call gives
    // each seat's own object. The scope lasts until f has returned, and its result is formed
    // before the scope ends.
    engine::World::Scope scope(*seat.world);
    return f();
  }
  // Returns a copy that stays valid outside the seat's world. A seat that has no manager yet gives
  // an empty list, so a wait can poll it while the game is loading.
  Items ItemsOf(Seat& seat) {
    return In(seat, [] {
      RLTGameDataManager* data = RLTGameDataManager::Instance();
      return data ? data->Items() : Items{};
    });
  }
  std::string RecordOf(Seat& seat) {
    return In(seat, [] {
      RLTGameDataManager* data = RLTGameDataManager::Instance();
      return data ? data->GameDataJson() : std::string();
    });
  }
  // Null unless the seat is on the rule screen and its view exists. Callers that use the result
  // directly must have reached that screen first.
  RLTItemListScrollController* ListOf(Seat& seat) {
    auto* setting = Current<RLTStateRuleSetting>(seat);
    return setting && setting->View() ? setting->View()->_list.Get() : nullptr;
  }
  template <class State>
  bool AllOn(std::vector<Seat*> seats) {
    // Current gives null while a seat is in another state, so this also waits through loading and
    // screen changes. All seats must be in the state at the same moment.
    return RunUntil([&] {
      for (Seat* s : seats)
        if (!Current<State>(*s)) return false;
      return true;
    });
  }
  // The owner and the first guest loaded and on the rule screen.
  bool OnTheRules() {
    // The qualified name is needed: the test base class has a SetUp as well, and the bare name
    // would be ambiguous.
    if (!SessionWorlds::SetUp()) return false;
    LoadGame(owner);
    LoadGame(guest1);
    return AllOn<RLTStateRuleSetting>({&owner, &guest1});
  }
  // Then one item added and the rules decided: both on the wheel.
  bool OnTheWheel() {
    // The added item makes two sectors, so a result can differ between seats. The decision goes
    // out only after the guest has the item.
    if (!OnTheRules() || !Add({&guest1})) return false;
    In(owner, [&] { Current<RLTStateRuleSetting>(owner)->OnDecision(); });
    return AllOn<RLTStateGameMain>({&owner, &guest1});
  }
  // The owner's edits, each waited for until every given guest's record shows it.
  bool Add(std::vector<Seat*> guests) {
    // The size is taken before the press, so the wait looks for exactly one more item. With no
    // guests given, only the owner's record is waited for.
    size_t before = ItemsOf(owner).size();
    In(owner, [&] { Current<RLTStateRuleSetting>(owner)->OnAdd(); });
    return RunUntil([&] {
      if (ItemsOf(owner).size() != before + 1) return false;
      for (Seat* g : guests)
        if (ItemsOf(*g).size() != before + 1) return false;
      return true;
    });
  }
  // Types into an item's field like the owner does; true once the owner's record has it.
  bool Type(int32_t id, const std::string& text) {
    // Pressing the guard button focuses the field, and the second argument of Type ends the edit,
    // which is what reports the text. Both must happen in the owner's world, whose text input is
    // the current one.
    In(owner, [&] {
      RLTItemListCell* cell = ListOf(owner)->GetItemListCell(id);
      cell->_guardButton->onClick.Invoke();
      engine::input::TextInput::Current().Type(text, true);
    });
    return RunUntil([&] {
      // An id that is missing from the record counts as not yet done, so the wait ends in false
      // instead of a crash.
      for (const auto& item : ItemsOf(owner))
        if (item.id == id) return item.text == text;
      return false;
    });
  }
  // Takes ratios the dialog offers, 1 to 10: ratio 3 presses index 2. The ASSERT inside leaves
  // only the lambda, and nothing is returned, so the caller has to wait for the new ratio itself.
  void PickRatio(int32_t id, int ratio) {
    In(owner, [&] {
      auto* setting = Current<RLTStateRuleSetting>(owner);
      setting->OnRatio(ListOf(owner)->GetItemListCell(id));
      auto dialogs = setting->_dialogRoot->GetComponentsInChildren<RLTSelectRatioDialog>();
      ASSERT_EQ(dialogs.size(), 1u);
      dialogs[0]->OnclickRatioBtn(dialogs[0]->RatioCells()[static_cast<size_t>(ratio - 1)]);
      dialogs[0]->OnClickOK();
    });
  }
  // Filters the server's record of commands by channel and keeps their order, so index 1 is the
  // second command of that kind.
  std::vector<devserver::CommandRecord> CommandsOn(const std::string& channel) {
    std::vector<devserver::CommandRecord> out;
    for (auto& c : Commands())
      if (c.channel == channel) out.push_back(c);
    return out;
  }
  // Spins on the owner's board; every loaded seat shows the result; they are confirmed.
  int32_t SpinAndConfirm(std::vector<Seat*> seats) {
    // One press on the owner's board has to open a result dialog on every given seat. The dialogs
    // are still open on return; a test that needs idle boards calls Confirm next.
    In(owner, [&] { Current<RLTStateGameMain>(owner)->Board()->OnClickStart(); });
    EXPECT_TRUE(RunUntil(
        [&] {
          for (Seat* s : seats) {
            auto* game = Current<RLTStateGameMain>(*s);
            if (!game || !game->ResultDialog()) return false;
          }
          return true;
        },
        30 * 20));
    // The owner's record gives the expected id, and each board must have stopped on the item with
    // that id, not merely on some item.
    int32_t id = In(owner, [] { return RLTGameDataManager::Instance()->RouletteResultID(); });
    for (Seat* s : seats) {
      auto* board = Current<RLTStateGameMain>(*s)->Board();
      EXPECT_TRUE(board->ResultItem()) << s->name;
      if (board->ResultItem()) {
        EXPECT_EQ(board->ResultItem()->Id(), id) << s->name;
      }
    }
    return id;
  }
  // Presses OK wherever a dialog is open, then waits for every board to be idle. The seats must be
  // on the wheel, since the state is used without a null check.
  void Confirm(std::vector<Seat*> seats) {
    for (Seat* s : seats) {
      In(*s, [&] {
        if (auto* dialog = Current<RLTStateGameMain>(*s)->ResultDialog()) dialog->OnClickOK();
      });
    }
    EXPECT_TRUE(RunUntil([&] {
      for (Seat* s : seats)
        if (Current<RLTStateGameMain>(*s)->Board()->GetState() != RLTRouletteBoard::State::Idle)
          return false;
      return true;
    }));
  }
};

// The same seats on real loopback sockets.
struct RLTLoopbackWorlds : RLTWorlds {
  RLTLoopbackWorlds() : RLTWorlds(false) {}
};

TEST_F(RLTLoopbackWorlds, AnEditAndASpinReachTheGuestOverLoopbackSockets) {
  ASSERT_TRUE(OnTheWheel());
  EXPECT_GT(SpinAndConfirm({&owner, &guest1}), 0);
}

// Follows one session from the first edit to a second decision. The owner edits, a guest mirrors
// it, a second guest joins late, all spin together, and the settings button brings everyone back
// to the list.
TEST_F(RLTWorlds, TheOwnersWheelReachesEveryGuestAndStopsAlikeEverywhere) {
  ASSERT_TRUE(OnTheRules());
  EXPECT_EQ(ItemsOf(guest1).size(), 1u);
  EXPECT_FALSE(engine::input::Touches::Of(*owner.world).MultiTouchEnabled())
      << "one finger at a time on the wheel's screens";

  ASSERT_TRUE(Add({&guest1}));
  ASSERT_TRUE(Add({&guest1}));
  ASSERT_TRUE(Type(1, "ラーメン"));
  ASSERT_TRUE(Type(2, "寿司"));
  Advance(1);
  testsupport::ExpectEveryTapLands(
      *owner.world, "items",
      {"InputField/GuardButton", "RatioButton", "RemoveButton", "AddButton"});
  PickRatio(2, 3);
  ASSERT_TRUE(RunUntil([&] {
    // The size is compared first, so the indexes behind it are reached only when three items
    // exist.
    Items g = ItemsOf(guest1);
    return g.size() == 3 && g[0].text == "ラーメン" && g[1].text == "寿司" && g[1].ratio == 3;
  }));
  In(owner, [&] { Current<RLTStateRuleSetting>(owner)->OnRemove(3); });
  ASSERT_TRUE(RunUntil([&] { return ItemsOf(guest1).size() == 2; }));
  // The record shrinks before the cells have finished sliding, so the list gets some extra frames.
  // The result is ignored here because the next line makes the check and prints the message.
  RunUntil([&] { return ListOf(guest1)->Cells().size() == 2; }, 30);
  EXPECT_EQ(ListOf(guest1)->Cells().size(), 2u) << "the guest's list follows with its slides";
  EXPECT_FALSE(In(guest1, [&] { return ListOf(guest1)->IsAddButtonShown(); }));
  Screenshot(guest1, "guest_list");
  testsupport::ExpectEveryTapLands(*guest1.world, "items");

  In(owner, [&] { Current<RLTStateRuleSetting>(owner)->OnDecision(); });
  ASSERT_TRUE(AllOn<RLTStateGameMain>({&owner, &guest1}));
  ASSERT_EQ(CommandsOn("RuleDecision").size(), 1u);
  EXPECT_FALSE(CommandsOn("RuleDecision")[0].message.is_null()) << "after edits: the record";

  // A guest that loads late enters the spin screen where the owner is.
  LoadGame(guest2);
  ASSERT_TRUE(AllOn<RLTStateGameMain>({&guest2}));
  // This guest saw none of the edits as they happened; its two items must come from the current
  // record, which no longer has item 3.
  EXPECT_EQ(ItemsOf(guest2).size(), 2u);

  Advance(1);
  testsupport::ExpectEveryTapLands(*owner.world, "wheel", {"StartButton", "SettingsButton"});
  // Returns with the dialogs open, which the screenshot and the tap check on the OK button depend
  // on.
  SpinAndConfirm({&owner, &guest1, &guest2});
  Advance(0.5);
  Screenshot(guest2, "guest_result");
  testsupport::ExpectEveryTapLands(*owner.world, "spin result", {"OKButton"});
  Confirm({&owner, &guest1, &guest2});
  // With the boards idle again, only the owner may go back to the settings; the guest's button
  // object stays inactive.
  EXPECT_TRUE(In(owner, [&] {
    return Current<RLTStateGameMain>(owner)->MainView()->_settingsButtonObject->ActiveSelf();
  }));
  EXPECT_FALSE(In(guest1, [&] {
    return Current<RLTStateGameMain>(guest1)->MainView()->_settingsButtonObject->ActiveSelf();
  }));

  // Settings lead everybody back to the list; a decision without edits sends no record.
  In(owner, [&] { Current<RLTStateGameMain>(owner)->OnSettings(); });
  ASSERT_TRUE(AllOn<RLTStateRuleSetting>({&owner, &guest1, &guest2}));
  const std::string guestRecord = RecordOf(guest1);
  In(owner, [&] { Current<RLTStateRuleSetting>(owner)->OnDecision(); });
  ASSERT_TRUE(AllOn<RLTStateGameMain>({&owner, &guest1, &guest2}));
  ASSERT_EQ(CommandsOn("RuleDecision").size(), 2u);
  // A null message tells the guests to go on with the record they have. Their items must therefore
  // survive the change of screen, as the next checks show.
  EXPECT_TRUE(CommandsOn("RuleDecision")[1].message.is_null());
  EXPECT_EQ(ItemsOf(guest1).size(), 2u);
  EXPECT_EQ(RecordOf(guest1).find("寿司") != std::string::npos, true);
  (void)guestRecord;
}

TEST_F(RLTWorlds, AGuestStillLoadingWhenTheOwnerSpinsPlaysTheSameSpinOnArrival) {
  ASSERT_TRUE(OnTheWheel());
  LoadGame(guest2);
  // Waits until the late guest is in its loading state, so that the spin is sure to start during
  // loading and not before it.
  ASSERT_TRUE(RunUntil([&] { return Current<RLTStateTitleLoading>(guest2) != nullptr; }));
  // The spin starts while the late guest is still on its loading bar.
  In(owner, [&] { Current<RLTStateGameMain>(owner)->Board()->OnClickStart(); });
  ASSERT_TRUE(RunUntil([&] { return !CommandsOn("RouletteStart").empty(); }));
  // Confirms the timing: the start command is already on the server while this guest is not yet on
  // the wheel. Without that the test would only repeat an ordinary spin.
  EXPECT_FALSE(Current<RLTStateGameMain>(guest2));
  // Covers the rest of the loading as well as the whole spin, hence the longer limit of 900 steps.
  ASSERT_TRUE(RunUntil(
      [&] {
        auto* game = Current<RLTStateGameMain>(guest2);
        return game && game->ResultDialog();
      },
      30 * 30));
  const int32_t id = In(owner, [] { return RLTGameDataManager::Instance()->RouletteResultID(); });
  auto* board = Current<RLTStateGameMain>(guest2)->Board();
  ASSERT_TRUE(board->ResultItem());
  EXPECT_EQ(board->ResultItem()->Id(), id);
}

TEST_F(RLTWorlds, AGuestAskingWhileTheOwnerChangesScreenIsSentTheScreenItGoesTo) {
  ASSERT_TRUE(OnTheRules());
  ASSERT_TRUE(Add({&guest1}));
  // Loading the guest may already have caused such sends, so only a command beyond this count is
  // the answer to the request below.
  const size_t before = CommandsOn("SendGameData").size();
  // Both calls run without a frame between them, so the request arrives while the change of state
  // has only been asked for. An answer naming the old screen would leave the guest on the rules
  // while the owner moves on.
  In(owner, [&] {
    RLTMainScene::ChangeState<RLTStateGameMain>();
    RLTMainScene::Instance()->ReceiverListener(Constants::NetworkDataType::RequestGameData, "");
  });
  ASSERT_TRUE(RunUntil([&] { return CommandsOn("SendGameData").size() > before; }));
  // The empty default turns a missing key into a failed comparison.
  EXPECT_EQ(CommandsOn("SendGameData").back().message.value("_currentState", ""),
            "roulette.RLTStateGameMain");
  ASSERT_TRUE(AllOn<RLTStateGameMain>({&owner, &guest1}));
}

TEST_F(RLTWorlds, AHundredItemsHideTheAddButton) {
  ASSERT_TRUE(OnTheRules());
  // The owner starts with one item, so 99 adds reach the limit of 100. Each waits only for the
  // owner; the guest is checked once at the end, which keeps the loop short.
  for (int i = 1; i < RLTGameDataManager::ItemMax; ++i) ASSERT_TRUE(Add({})) << i;
  ASSERT_TRUE(RunUntil([&] { return ItemsOf(guest1).size() == 100u; }));
  EXPECT_FALSE(In(owner, [&] { return ListOf(owner)->IsAddButtonShown(); }));
  In(owner, [&] { Current<RLTStateRuleSetting>(owner)->OnRemove(50); });
  ASSERT_TRUE(
      RunUntil([&] { return ItemsOf(owner).size() == 99u && ItemsOf(guest1).size() == 99u; }));
  EXPECT_TRUE(In(owner, [&] { return ListOf(owner)->IsAddButtonShown(); }));
}

TEST_F(RLTWorlds, AGuestCannotRewriteTheWheelAndSeesTheOwnerLeaveOncePerDisconnection) {
  ASSERT_TRUE(OnTheRules());

  // Zero means that no answer has come yet, and -1 stands for an answer without a network object,
  // so either outcome ends the wait. The callback writes to this local by reference.
  int status = 0;
  In(guest1, [&] {
    NetworkManager::Instance()->RLTAddItem(
        5, [&](const std::shared_ptr<Network>& n) { status = n ? n->StatusCode() : -1; });
  });
  ASSERT_TRUE(RunUntil([&] { return status != 0; }));
  EXPECT_EQ(status, 403);
  // Gives a wrongly accepted add time to arrive; checking the sizes at once could pass too early.
  Advance(1);
  EXPECT_EQ(ItemsOf(owner).size(), 1u);
  EXPECT_EQ(ItemsOf(guest1).size(), 1u);

  auto alertOpen = [&] {
    // The scene is tested for null first, so the condition can be polled at any point of the
    // guest's session.
    return In(guest1, [] {
      auto* scene = RLTMainScene::Instance();
      return scene && scene->IsWithdrawalDialogOpen();
    });
  };
  CloseSocketsOf(owner.creds.id);
  ASSERT_TRUE(RunUntil(alertOpen, 300));
  // The alert is for those left behind: the owner, whose own connection was closed, must not see
  // it.
  EXPECT_FALSE(In(owner, [] { return RLTMainScene::Instance()->IsWithdrawalDialogOpen(); }));
  Screenshot(guest1, "owner_left");
}

TEST_F(RLTWorlds, FaultsAtBusyMomentsEndWithTheSameWheelEverywhere) {
  ASSERT_TRUE(SessionWorlds::SetUp());
  for (Seat* s : {&owner, &guest1, &guest2}) LoadGame(*s);
  ASSERT_TRUE(AllOn<RLTStateRuleSetting>({&owner, &guest1, &guest2}));

  // The owner's add is reset once on its way: it is sent again and applied once everywhere.
  Faults().ResetNext("*/general_game/commands");
  ASSERT_TRUE(Add({&guest1, &guest2}));
  // The repeated request must not count as a second add: the server keeps a single command, and
  // each record grows by one item only.
  EXPECT_EQ(CommandsOn("AddItem").size(), 1u);

  // One guest misses an add's push; the decision's whole record brings the item back.
  Faults().DropNextPushes(1, guest2.creds.id, "AddItem");
  // Waits for the first guest alone, because the other one is not going to receive this push.
  ASSERT_TRUE(Add({&guest1}));
  Advance(1);
  // Two items, the starting one and the first add, show that the push really was lost and that
  // this guest is now behind the others.
  EXPECT_EQ(ItemsOf(guest2).size(), 2u);

  // A guest's socket closes mid-edit: it reconnects, asks for the record and follows.
  CloseSocketsOf(guest1.creds.id);
  ASSERT_TRUE(Type(1, "ラーメン"));
  ASSERT_TRUE(Type(2, "寿司"));
  ASSERT_TRUE(Type(3, "カレー"));
  ASSERT_TRUE(RunUntil([&] { return ItemsOf(owner)[2].text == "カレー"; }));
  // Runs past the receiver's reconnect delay, so the guest has had its chance to connect again
  // before the wait for its record begins.
  Advance(common::Receiver::ReconnectDelaySeconds + 1);
  ASSERT_TRUE(
      RunUntil([&] { return ItemsOf(guest1).size() == 3 && ItemsOf(guest1)[2].text == "カレー"; }));

  In(owner, [&] { Current<RLTStateRuleSetting>(owner)->OnDecision(); });
  ASSERT_TRUE(AllOn<RLTStateGameMain>({&owner, &guest1, &guest2}));
  // Index 2 is the item whose add the second guest missed. Both guests must have it, with its
  // text, before the spin; otherwise the same angle would fall into different sectors.
  for (Seat* s : {&guest1, &guest2}) {
    Items items = ItemsOf(*s);
    ASSERT_EQ(items.size(), 3u) << s->name;
    EXPECT_EQ(items[2].text, "カレー") << s->name;
  }
  // The final spin proves agreement in use: each board has to stop on the item with the owner's
  // result id, after all the faults above.
  int32_t result = SpinAndConfirm({&owner, &guest1, &guest2});
  EXPECT_GT(result, 0);
  Confirm({&owner, &guest1, &guest2});
}

}  // namespace
}  // namespace roulette
