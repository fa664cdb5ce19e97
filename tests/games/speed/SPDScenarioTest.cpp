// Speed played whole: three players and an observer against the local game server on one
// manual clock, and the same game with faults at busy moments.
#include <gtest/gtest.h>

#include <algorithm>
#include <type_traits>

#include "SPDSessionWorlds.h"
#include "engine/World.h"
#include "engine/render/Texture.h"
#include "frame/data/ApplicationDataManager.h"
#include "games/speed/SPDUnattendedPlay.h"
#include "games/speed/cards/SPDCardView.h"
#include "games/speed/cards/SPDCardViewManager.h"
#include "games/speed/cards/SPDFieldCardView.h"
#include "games/speed/cards/SPDPlayerCardView.h"
#include "games/speed/data/SPDGameDataManager.h"
#include "games/speed/flow/SPDModeRuleSetting.h"
#include "games/speed/flow/SPDStateRuleSetting.h"
#include "games/speed/flow/SPDStateTitleLoading.h"
#include "games/speed/hud/SPDAnimations.h"
#include "games/speed/hud/SPDGameUIManager.h"
#include "games/speed/hud/SPDToastManager.h"
#include "games/speed/hud/SPDVfxManager.h"
#include "games/speed/play/SPDStateGameMain.h"
#include "games/speed/result/SPDGameResult.h"
#include "games/speed/result/SPDStateGameResult.h"
#include "platform/device/DeviceServices.h"
#include "platform/device/FakeShareSheet.h"
#include "server/UserDataManager.h"
#include "support/TapSweep.h"

namespace speed::testing {
namespace {

using nlohmann::json;
using testsupport::Current;
using testsupport::StateOf;

// True when each of the seats is in state T, and so also true for an empty list. It stops at the
// first seat that is not there yet, which makes it cheap to poll in RunUntil.
template <class T>
bool AllIn(const std::vector<Seat*>& seats) {
  for (Seat* s : seats)
    if (!Current<T>(*s)) return false;
  return true;
}

// The clock text as this seat shows it. While the HUD or its text does not exist yet the result is
// an empty string, so a wait can call this from the start.
std::string Clock(SPDSessionWorlds& w, Seat& s) {
  return w.In(s, [] {
    SPDGameUIManager* hud = SPDGameUIManager::Instance();
    return hud && hud->_gameTime && hud->_gameTime->_timeText ? hud->_gameTime->_timeText->text()
                                                              : std::string();
  });
}

// The players through loading and the rules into play, the clock past its zero.
void StartGame(SPDSessionWorlds& w) {
  // Seats that have already joined are left alone, so a test may join some of them first. An
  // ASSERT in this helper returns from the helper only, and the calling test carries on.
  auto players = w.Players();
  for (Seat* s : players) {
    auto loaded = w.Loaded();
    if (std::find(loaded.begin(), loaded.end(), s) == loaded.end()) w.Join(*s);
  }
  // The rule state can be current before its panel exists, so the wait asks for the panel too
  // before the start is pressed.
  ASSERT_TRUE(w.RunUntil([&] {
    auto* rule = Current<SPDStateRuleSetting>(w.owner);
    return rule && rule->ModeRuleSettingUI() && AllIn<SPDStateRuleSetting>(players);
  }));
  w.PressStart();
  ASSERT_TRUE(w.RunUntil([&] { return AllIn<SPDStateGameMain>(players); })) << w.DebugState();
  ASSERT_TRUE(w.RunUntil([&] {
    for (Seat* s : players)
      if (!w.In(*s, [&] { return StateOf<SPDStateGameMain>(*s)->IsClockStarted(); })) return false;
    return true;
  }));
  // The clock starts at about four seconds before its zero, so five seconds more take it past
  // zero.
  w.Advance(5);
}

// The ranking the server's record gives: hands by rank, ties in the server's order.
std::vector<std::vector<int>> ExpectedRanking(SPDSessionWorlds& w) {
  // Taken from the server's record and not from a client, so the seats' screens are compared with
  // something they did not compute. A row is user id, rank and 1 for the winner: hands 1 with rank
  // 2 and 2 with rank 1 become {2, 1, 1} and {1, 2, 0}.
  json hands = w.Record()["hand_list"];
  std::vector<json> sorted(hands.begin(), hands.end());
  // A stable sort keeps equal ranks in the record's order. A plain sort could swap them and make
  // the comparison fail at random.
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const json& a, const json& b) { return a["rank"] < b["rank"]; });
  std::vector<std::vector<int>> rows;
  for (const json& h : sorted)
    rows.push_back({h["user_id"].get<int>(), h["rank"].get<int>(), h["rank"] == 1 ? 1 : 0});
  return rows;
}

// Counts the sendLog requests to the host whose text contains the part. Each match adds 1, because
// the condition is a bool added to an int.
int HostLogs(Seat& s, const std::string& part) {
  int n = 0;
  for (const auto& r : s.host->Requests())
    n += r.name == "sendLog" && r.text.find(part) != std::string::npos;
  return n;
}

TEST(SPDScenario, ThreePlayersAndAnObserverPlayAWholeGameToOneRanking) {
  SPDSessionWorlds w;
  ASSERT_TRUE(w.SetUp());

  testsupport::ExpectLoadingWaitsForTheRest<SPDStateTitleLoading>(w, w.owner, w.p1);
  // The observer waits for nobody.
  w.Screenshot(w.owner, "title_loading");
  // Two of the three players have joined by now. The observer goes on to the rules while the owner
  // stays on loading until p2 comes.
  w.Join(w.observer);
  ASSERT_TRUE(w.RunUntil([&] { return Current<SPDStateRuleSetting>(w.observer) != nullptr; }));
  EXPECT_TRUE(Current<SPDStateTitleLoading>(w.owner)) << "p2 is not ready yet";
  w.Join(w.p2);
  auto players = w.Players();
  ASSERT_TRUE(w.RunUntil([&] {
    auto* rule = Current<SPDStateRuleSetting>(w.owner);
    return rule && rule->ModeRuleSettingUI() && AllIn<SPDStateRuleSetting>(players);
  }));
  w.In(w.owner, [&] {
    SPDModeRuleSetting* panel = Current<SPDStateRuleSetting>(w.owner)->ModeRuleSettingUI();
    // Three players are offered two or three piles, and the first count offered is chosen from the
    // start.
    EXPECT_EQ(panel->Offered(), (std::vector<int32_t>{2, 3}));
    EXPECT_EQ(panel->Chosen(), 2);
  });
  w.Screenshot(w.owner, "pile_choice");
  testsupport::ExpectEveryTapLands(*w.owner.world, "pile choice",
                                   {"Toggle0", "Toggle1", "StartButton"});
  for (Seat* s : {&w.p1, &w.observer})
    EXPECT_EQ(w.In(*s, [&] { return Current<SPDStateRuleSetting>(*s)->ModeRuleSettingUI(); }),
              nullptr)
        << s->name << " reads how to play";

  // A second press while the create is under way sends nothing.
  w.PressStart();
  w.PressStart();
  ASSERT_TRUE(w.RunUntil([&] { return AllIn<SPDStateGameMain>(players); })) << w.DebugState();
  EXPECT_EQ(w.RequestsOf(w.owner, "POST", "/speed").size(), 1u);
  // The observer is not among the players, so its arrival at the table needs a wait of its own.
  ASSERT_TRUE(w.RunUntil([&] { return Current<SPDStateGameMain>(w.observer) != nullptr; }));
  EXPECT_EQ(w.Record()["number_of_fields"], 2);

  // Every client plays the start animation, then the clock counts down to its zero and up.
  for (Seat* s : w.Loaded())
    EXPECT_EQ(w.In(*s, [] { return SPDGameDataManager::Instance()->IsPlayStartAnimation(); }), true)
        << s->name;
  ASSERT_TRUE(w.RunUntil([&] {
    return w.In(w.p1, [&] { return StateOf<SPDStateGameMain>(w.p1)->IsClockStarted(); });
  }));
  w.Advance(0.1);
  std::string early = Clock(w, w.p1);
  // Seconds before zero round up: 3.9 s left reads 00:04 and 3.0 s left reads 00:03. Both pass,
  // because the wait above does not fix the exact moment at which the clock started.
  EXPECT_TRUE(early == "00:04" || early == "00:03") << early;
  // 00:00 first shows when zero is reached, so 1.5 s later the time is in the middle of second 1
  // and a small delay in noticing the zero does not change the reading.
  ASSERT_TRUE(w.RunUntil([&] { return Clock(w, w.p1) == "00:00"; }));
  w.Advance(1.5);
  EXPECT_EQ(Clock(w, w.p1), "00:01") << "counting up past the zero";

  // The observer sees the owner's hand at the bottom, large and untouchable.
  w.In(w.observer, [&] {
    SPDCardViewManager* cards = SPDCardViewManager::Instance();
    SPDPlayerCardView* hand =
        cards->_playerCardViewController->GetSPDPlayerCardView(Constants::PlayerPosition::Bottom);
    // An observer has no hand of its own. The card at the bottom must therefore carry the owner's
    // id and have its selection turned off.
    SPDCardView* view = hand->GetCardViewByIndex(0);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->CardData().user_id, w.owner.creds.id);
    EXPECT_EQ(view->RectTransform()->sizeDelta().x, 234);
    EXPECT_FALSE(view->_leanSelectable->Enabled());
  });

  // Plays to the end; a stuck table is dealt anew on the way.
  bool sawDeal = false;
  // The limit of 400 plays ends the loop for a game that does not finish. The assertion after the
  // loop then reports it.
  for (int i = 0; i < 400 && !w.Record().value("is_finished", false); ++i) {
    auto play = w.LegalPlay();
    ASSERT_NE(play.seat, nullptr) << w.Record().dump();
    // The version is read before the play is sent; read afterwards it could already include the
    // play, and the wait would not end.
    int version = w.Record()["processing_id"];
    w.Send(play);
    // Both conditions are needed. The seats are also in step before the play reaches the server,
    // so AllInStep alone could pass at once; the higher processing_id shows that the play has been
    // counted.
    ASSERT_TRUE(w.RunUntil([&] { return w.Record()["processing_id"] > version && w.AllInStep(); }))
        << w.DebugState();
    if (w.Record().value("is_dealt", false) && !w.Record().value("is_finished", false)) {
      // 0.3 s falls inside the deal, when drops are blocked. With the 1.2 s below, 1.5 s have
      // passed and drops must be open again. The blocked check and the screenshot are done for the
      // first deal only, the open check after each one.
      w.Advance(0.3);
      if (!sawDeal) {
        sawDeal = true;
        EXPECT_TRUE(w.In(w.p2, [] { return SPDCardViewManager::Instance()->IsBlockPlayCards(); }))
            << "no drops while the piles are dealt";
        w.Screenshot(w.p2, "redeal");
      }
      w.Advance(1.2);
      EXPECT_FALSE(w.In(w.p2, [] { return SPDCardViewManager::Instance()->IsBlockPlayCards(); }));
    } else {
      // A plain play needs just a short pause before the next one.
      w.Advance(0.25);
    }
  }
  ASSERT_TRUE(w.Record().value("is_finished", false));
  // The player of the last play sees its clear banner, everyone else the finish.
  Seat* last = w.SeatOf(w.Record()["play_user_id"]);
  ASSERT_NE(last, nullptr);
  // The second argument carries only a type: a null pointer cast to the wanted animation, which
  // the lambda turns back into a type and does not dereference. The count is taken inside the
  // seat's own world.
  auto banners = [&](Seat& s, auto* kind) {
    using Kind = std::remove_pointer_t<decltype(kind)>;
    return w.In(s, [] {
      return SPDVfxManager::Instance()->_vfxRoot->GetComponentsInChildren<Kind>().size();
    });
  };
  // The banners are looked at shortly after the last play, while their clips are still running and
  // before the result takes over.
  w.Advance(0.2);
  EXPECT_EQ(banners(*last, static_cast<SPDGameClearAnimation*>(nullptr)), 1u);
  for (Seat* s : w.Loaded()) {
    if (s == last || s == &w.observer) continue;
    EXPECT_EQ(banners(*s, static_cast<SPDGameFinishAnimation*>(nullptr)), 1u) << s->name;
  }
  w.Screenshot(*last, "clear_banner");
  // The result must not cut off the clear banner, so the last player is still at the table here.
  EXPECT_FALSE(Current<SPDStateGameResult>(*last));
  // The toast count goes up with each toast shown, so a value above zero proves that this seat had
  // at least one during the game, the observer included.
  for (Seat* s : w.Loaded())
    EXPECT_GT(w.In(*s, [] { return SPDToastManager::Instance()->IndexCount(); }), 0) << s->name;

  // The last play: the result two seconds after its animation, the same ranking everywhere.
  ASSERT_TRUE(w.RunUntil([&] { return AllIn<SPDStateGameResult>(w.Loaded()); })) << w.DebugState();
  auto expected = ExpectedRanking(w);
  for (Seat* s : w.Loaded()) EXPECT_EQ(w.Ranking(*s), expected) << s->name;
  auto times = w.Times(w.owner);
  ASSERT_EQ(times.size(), 3u);
  // The game ends with one player still holding cards. That player is in the last row and has no
  // clear time.
  EXPECT_EQ(times.back(), "") << "the last never cleared";
  EXPECT_FALSE(times.front().empty());
  EXPECT_FALSE(w.In(w.observer, [&] {
    return StateOf<SPDStateGameResult>(w.observer)->GameResult()->_buttonObject->ActiveSelf();
  })) << "an observer has no result buttons";
  w.Screenshot(w.owner, "ranking");
  EXPECT_GE(HostLogs(w.owner, "speed_view"), 4) << "setting, play, deck and result";

  // The share sheet gets the ranking as a PNG with the game's hashtag.
  auto sheet = std::make_shared<platform::FakeShareSheet>();
  // The fake sheet has to be in place before the click, since it is what records the call.
  platform::DeviceServices::Of(*w.owner.world).SetShareSheet(sheet);
  // Sharing is not possible the moment the result appears, so the click waits until CanShare says
  // yes.
  ASSERT_TRUE(w.RunUntil([&] { return StateOf<SPDStateGameResult>(w.owner)->CanShare(); }));
  w.In(w.owner, [&] { StateOf<SPDStateGameResult>(w.owner)->GameResult()->OnClickShare(); });
  ASSERT_TRUE(w.RunUntil([&] { return sheet->Calls().size() == 1; }));
  const std::string hashTag =
      w.In(w.owner, [] { return common::ApplicationDataManager::Instance()->HashTag(); });
  EXPECT_NE(sheet->Calls()[0].request.text.find(hashTag), std::string::npos);
  // Loading the file back shows that an image was really written at the path handed to the sheet.
  auto png = engine::render::Texture::LoadFile(sheet->Calls()[0].request.filePath);
  ASSERT_TRUE(png) << sheet->Calls()[0].request.filePath;
  int shares = 0;
  // Logs of a page view also contain the game's name, so they are left out and just the log of the
  // share itself is counted.
  for (const auto& r : w.owner.host->Requests())
    shares += r.name == "sendLog" && r.text.find("share") != std::string::npos &&
              r.text.find("speed") != std::string::npos &&
              r.text.find("speed_view") == std::string::npos;
  EXPECT_EQ(shares, 1);
}

TEST(SPDScenario, FaultsAtBusyMomentsEndWithTheRankingOfTheRecord) {
  SPDSessionWorlds w;
  ASSERT_TRUE(w.SetUp());
  StartGame(w);
  auto& faults = w.Faults();
  // Sends one play and waits until the server has counted it and the seats agree. It returns false
  // when the wait runs out, so callers wrap it in an ASSERT.
  auto playOne = [&](SPDSessionWorlds::Play play) {
    int version = w.Record()["processing_id"];
    w.Send(play);
    return w.RunUntil([&] { return w.Record()["processing_id"] > version && w.AllInStep(); });
  };

  // A reset play request is sent again once, 500 ms later, and counts.
  auto play = w.LegalPlay();
  ASSERT_NE(play.seat, nullptr);
  // Applied is a running total, so it is compared with its value from before the reset.
  int applied = faults.Applied();
  faults.ResetNext("*/speed/play", 1);
  ASSERT_TRUE(playOne(play)) << w.DebugState();
  EXPECT_EQ(faults.Applied(), applied + 1);
  // One request was reset and one sent again. The total of two holds because this is the first
  // play of the game.
  EXPECT_EQ(w.RequestsOf(*play.seat, "PATCH", "/speed/play").size(), 2u);
  w.Advance(0.25);

  // One seat's socket closes mid-game: it reconnects, reads the record and is in step again.
  w.CloseSocketsOf(w.p1.creds.id);
  ASSERT_TRUE(playOne(w.LegalPlay(&w.p1))) << w.DebugState();
  // Being in step is not enough here, because a record can also arrive without a socket. The open
  // socket is checked first, then the record.
  ASSERT_TRUE(w.RunUntil([&] { return w.OpenSockets(w.p1.creds.id) > 0; }));
  ASSERT_TRUE(w.RunUntil([&] { return w.AllInStep(); })) << w.DebugState();
  EXPECT_TRUE(Current<SPDStateGameMain>(w.p1));
  EXPECT_FALSE(w.RequestsOf(w.p1, "GET", "/speed").empty()) << "the record read again";

  // One "SpeedPlay" push is lost for one seat: its poll brings the record within 5 s.
  w.ClearRecordedRequests();
  faults.DropNextPushes(1, w.p2.creds.id, "SpeedPlay");
  auto lost = w.LegalPlay(&w.p2);
  int version = w.Record()["processing_id"];
  w.Send(lost);
  // This wait looks at the server only. Waiting for the seats as well would hide the gap in which
  // p2 is still behind.
  ASSERT_TRUE(w.RunUntil([&] { return w.Record()["processing_id"] > version; }));
  w.Advance(1);
  EXPECT_FALSE(w.AllInStep()) << "p2 has not heard yet";
  ASSERT_TRUE(w.RunUntil([&] { return w.AllInStep(); }, 400)) << w.DebugState();
  // Exactly one poll is expected: the first one after the loss brings the record, and no burst of
  // requests follows.
  EXPECT_EQ(w.RequestsOf(w.p2, "GET", "/speed/information").size(), 1u);
  w.In(w.p2, [&] {
    // Piles are numbered from 1 while field_list is indexed from 0, and the last card of a list is
    // the top one. Pile 2 is thus entry 1.
    EXPECT_EQ(SPDGameDataManager::Instance()->GetFieldTopCardID(lost.pile),
              w.Record()["field_list"][lost.pile - 1]["card_id_list"].back().get<int>());
  });

  ASSERT_TRUE(w.PlayToTheEnd()) << w.DebugState();
  ASSERT_TRUE(w.RunUntil([&] { return AllIn<SPDStateGameResult>(w.Loaded()); })) << w.DebugState();
  auto expected = ExpectedRanking(w);
  for (Seat* s : w.Loaded()) EXPECT_EQ(w.Ranking(*s), expected) << s->name;

  // One joining after the end lands on the result.
  w.Join(w.observer);
  ASSERT_TRUE(w.RunUntil([&] { return Current<SPDStateGameResult>(w.observer) != nullptr; }));
  EXPECT_EQ(w.Ranking(w.observer), expected);
}

TEST(SPDScenario, ADroppedCardIsSentAndARefusedOneFliesBack) {
  SPDSessionWorlds w;
  ASSERT_TRUE(w.SetUp());
  StartGame(w);
  // A card that fits no pile, dropped on one: the server refuses it and it flies home.
  SPDSessionWorlds::Play refused;
  // Keeps the first refused play found. Once a seat is set, the remaining players are passed over.
  for (Seat* s : w.Players())
    if (!refused.seat) refused = w.RefusedPlay(*s);
  ASSERT_NE(refused.seat, nullptr);
  Seat& hand = *refused.seat;
  w.Drop(hand, refused.card, refused.pile);
  ASSERT_TRUE(w.RunUntil([&] { return !w.RequestsOf(hand, "PATCH", "/speed/play").empty(); }));
  auto sent = w.RequestsOf(hand, "PATCH", "/speed/play");
  // The card's id in the body shows that the client sends a card which fits nowhere and leaves the
  // decision to the server.
  EXPECT_NE(sent[0].body.find("\"card_id\":" + std::to_string(refused.card)), std::string::npos)
      << sent[0].body;
  // Time for the refusal to come back and for the card to fly home.
  w.Advance(0.4);
  w.In(hand, [&] {
    SPDCardViewManager* cards = SPDCardViewManager::Instance();
    SPDCardView* view =
        cards->_playerCardViewController->GetSPDPlayerCardView(Constants::PlayerPosition::Bottom)
            ->GetSPDCardViewByCardID(refused.card);
    ASSERT_NE(view, nullptr);
    // A card at rest in its slot has a local height of about 0. It must also be selectable again,
    // or the player could not try it on another pile.
    EXPECT_NEAR(view->transform().LocalPosition().y, 0, 0.5) << "back in its slot";
    EXPECT_TRUE(view->_leanSelectable->Enabled());
  });

  // A card that fits, dropped on its pile: sent, and it lands there on every seat.
  SPDSessionWorlds::Play fits = w.LegalPlay();
  ASSERT_NE(fits.seat, nullptr);
  // Read before the drop, so that the wait below sees the change which this card makes.
  int version = w.Record()["processing_id"];
  w.Drop(*fits.seat, fits.card, fits.pile);
  ASSERT_TRUE(w.RunUntil([&] { return w.Record()["processing_id"] > version && w.AllInStep(); }));
  // The record is in step before the card has finished moving, so the views are read a little
  // later.
  w.Advance(0.3);
  for (Seat* s : w.Loaded())
    EXPECT_EQ(w.In(*s,
                   [&] {
                     SPDCardView* top =
                         SPDCardViewManager::Instance()->_fieldCardViewController->GetLastCardView(
                             fits.pile);
                     // A pile without a card view gives 0, which fails the comparison for that
                     // seat without following a null pointer.
                     return top ? top->CardData().card_id : 0;
                   }),
              fits.card)
        << s->name;
}

TEST(SPDScenario, TheDealReachesEverySeatOverLoopbackSockets) {
  // The other scenarios use the default connection. This one takes the deal through real sockets
  // on the local machine.
  SPDSessionWorlds w(/*inProcess=*/false);
  ASSERT_TRUE(w.SetUp());
  StartGame(w);
  // With three players there are three hands, and each seat must know all of them, not just its
  // own.
  for (Seat* s : w.Players())
    EXPECT_EQ(w.In(*s, [] { return SPDGameDataManager::Instance()->GetHandCardDataAll().size(); }),
              3u)
        << s->name;
}

TEST(SPDScenario, UnattendedSeatsStartAndPlayToTheRanking) {
  SPDSessionWorlds w;
  ASSERT_TRUE(w.SetUp());
  const auto players = w.Players();
  for (Seat* s : players) w.Join(*s);
  ASSERT_TRUE(w.RunUntil(
      [&] {
        // The condition does the playing: each poll lets each seat take its step. The &= is
        // deliberate, because && would skip the remaining seats after the first one that is not
        // finished, and the game would stall.
        bool over = true;
        for (Seat* s : players) over &= w.In(*s, [] { return PlayUnattended({}); });
        return over;
      },
      200000))
      << w.DebugState();
  EXPECT_EQ(w.Record()["number_of_fields"], 2) << "the first count offered";
  auto expected = ExpectedRanking(w);
  for (Seat* s : players) EXPECT_EQ(w.Ranking(*s), expected) << s->name;
}

}  // namespace
}  // namespace speed::testing

namespace speed::testing {
namespace {

// The owner's finger on a pile count's card chooses it, as the start then sends.
TEST(SPDScenario, AFingerOnAPileCountsCardChoosesIt) {
  SPDSessionWorlds w;
  ASSERT_TRUE(w.SetUp());
  for (Seat* s : w.Players()) w.Join(*s);
  ASSERT_TRUE(w.RunUntil([&] {
    auto* rule = Current<SPDStateRuleSetting>(w.owner);
    return rule && rule->ModeRuleSettingUI();
  }));
  w.Advance(1);
  // The object is fetched inside the owner's world and used outside it to work out where to tap.
  // Toggle 1 is the second count offered, which is three piles.
  engine::GameObject* three = w.In(w.owner, [&] {
    SPDModeRuleSetting* panel = Current<SPDStateRuleSetting>(w.owner)->ModeRuleSettingUI();
    // Two is chosen before the tap, so the three read afterwards can come only from the finger.
    EXPECT_EQ(panel->Chosen(), 2);
    return panel->_fieldCardSelectToggle[1]->gameObject();
  });
  const auto point = testsupport::TapPoint(*w.owner.world, three);
  ASSERT_TRUE(point);
  // The callback steps the session during the tap, so the press and the release are handled in
  // frames of their own.
  testsupport::FingerTap(*w.owner.world, *point, [&] { w.driver.Step(); });
  EXPECT_EQ(
      w.In(w.owner,
           [&] { return Current<SPDStateRuleSetting>(w.owner)->ModeRuleSettingUI()->Chosen(); }),
      3);
  w.PressStart();
  ASSERT_TRUE(w.RunUntil([&] { return !w.RequestsOf(w.owner, "POST", "/speed").empty(); }));
  // Until the record has a pile count the default of 0 is compared, so the wait just goes on. The
  // server's own 3 shows that the tapped choice was sent and accepted.
  ASSERT_TRUE(w.RunUntil([&] { return w.Record().value("number_of_fields", 0) == 3; }));
}

}  // namespace
}  // namespace speed::testing
