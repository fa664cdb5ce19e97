/*
 * Feeds network requests and session updates to the game owner's process and checks which
 * broadcast, if any, comes back and how the record changed. The fixture holds one record and a
 * context of stubs for the player list, the drawn outcome and the current state, so a test can
 * step through a turn message by message. An empty result means that the request was refused.
 * Order matters throughout: a turn takes one stab, and its outcome decides whether NextUser or
 * Result may follow.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "games/zorbek/flow/ZBKOwnerProcess.h"
#include "nlohmann/json.hpp"

namespace zorbek {
namespace {

using Kind = Constants::NetworkDataType;
using Json = nlohmann::json;

struct ZBKOwnerProcessFlow : ::testing::Test {
  ZBKGameData record;
  ZBKOwnerProcess::Context context;
  std::vector<bool> draws;  // the pop flag of each draw

  // Players 11 and 12 in order, 6 holes, 3 a losing hole, one sword per hole.
  void SetUp() override {
    record.user_ids = std::vector<int32_t>{11, 12};
    record.ModeRuleData().Init(Constants::GameMode::SelectMode, 6, 1, 1, {11, 12}, 0);
    for (int i = 0; i < 6; ++i) {
      record.HoleData().AddData();
      record.SwordData().AddData(0);
    }
    record.HoleData().SetLoseHole(3, true);
    record.ThemeData().AddData(70);
    record.ThemeData().AddData(71);
    record.SetSelectSwordID(1);
    context.playerIDs = [] { return std::vector<int32_t>{11, 12}; };
    // The stub notes the pop flag it is asked for, so a test can see both how often an outcome was
    // drawn and whether the stab counted as a losing one.
    context.drawOutcome = [this](int32_t user, bool popup) {
      draws.push_back(popup);
      ZBKGamePopUpData data;
      data.user_id = user;
      data.isPopUp = popup;
      return data;
    };
    context.currentState = std::string(Constants::StateGameMain);
  }
  std::optional<ZBKOwnerProcess::Broadcast> Request(Json request) {
    return ZBKOwnerProcess::Process(record, request.dump(), context);
  }
  // Reduces the answer to its kind, with nullopt for a refused request.
  std::optional<Kind> KindOf(Json request) {
    auto b = Request(std::move(request));
    return b ? std::optional<Kind>(b->kind) : std::nullopt;
  }
  // Takes the fields by value so that it can add the message type, as a number, without changing
  // the caller's object.
  static Json Of(Kind kind, Json fields = Json::object()) {
    fields["network_data_type"] = static_cast<int>(kind);
    return fields;
  }
  std::optional<Kind> Session(Json guests) {
    auto b = ZBKOwnerProcess::SessionUpdate(record, Json{{"guests", guests}}.dump(), context);
    return b ? std::optional<Kind>(b->kind) : std::nullopt;
  }
};

// At the start the session lists players whose line is not up yet: they are joining, not
// leaving, and stay in the game; once seen connected, a player shown disconnected is gone.
TEST_F(ZBKOwnerProcessFlow, APlayerStillJoiningIsKeptAndDroppedOnlyOnceItHasBeenConnected) {
  // The set lives outside the context so that it lasts from one update to the next. Without it a
  // disconnected guest is dropped at once, which the test of leavers relies on.
  std::set<int32_t> seen;
  context.seenConnected = &seen;
  record.user_ids = std::vector<int32_t>{10, 11, 12};
  auto guest = [](int id, bool connected) {
    return Json{{"id", id}, {"is_connected", connected}};
  };
  // Player 12 has not been seen connected and is kept. The next update marks 12 as seen, so the
  // same disconnected entry removes that player in the third. Player 10 is in none of the guest
  // lists and stays throughout.
  EXPECT_EQ(Session(Json::array({guest(11, true), guest(12, false)})), Kind::UpdateGameData);
  EXPECT_EQ(*record.user_ids, std::vector<int32_t>({10, 11, 12}));
  EXPECT_EQ(Session(Json::array({guest(11, true), guest(12, true)})), Kind::UpdateGameData);
  EXPECT_EQ(*record.user_ids, std::vector<int32_t>({10, 11, 12}));
  EXPECT_EQ(Session(Json::array({guest(11, true), guest(12, false)})), Kind::UpdateGameData);
  EXPECT_EQ(*record.user_ids, std::vector<int32_t>({10, 11}));
}

TEST_F(ZBKOwnerProcessFlow, AStabThatMissesGoesOnToTheNextPlayerOnce) {
  EXPECT_EQ(KindOf(Of(Kind::NextUser)), std::nullopt);  // no stab yet this turn
  EXPECT_EQ(KindOf(Of(Kind::EndStabbing, {{"hole_id", 9}})), std::nullopt);  // no such hole
  EXPECT_EQ(KindOf(Of(Kind::EndStabbing, {{"hole_id", 2}})), Kind::EndStabbing);
  // The stab puts the selected sword, 1, into the hole and marks it used.
  EXPECT_EQ(record.GetGameHoleData(2)->sword_id, 1);
  EXPECT_TRUE(record.GetGameSwordData(1)->used);
  EXPECT_EQ(record.SelectHoleID(), 2);
  EXPECT_EQ(draws, std::vector<bool>({false}));
  // A repeat of the stab, or a stab into a sworded hole, changes nothing.
  EXPECT_EQ(KindOf(Of(Kind::EndStabbing, {{"hole_id", 2}})), std::nullopt);
  // Hole 4 is still free, but the turn has already had its stab.
  EXPECT_EQ(KindOf(Of(Kind::EndStabbing, {{"hole_id", 4}})), std::nullopt);
  // The outcome did not pop: a Result is refused, NextUser moves the turn once.
  EXPECT_EQ(KindOf(Of(Kind::Result, {{"lose_user_id", 11}, {"theme_id", 0}})), std::nullopt);
  EXPECT_EQ(KindOf(Of(Kind::NextUser)), Kind::NextUser);
  EXPECT_EQ(record.CurrentOrderUserID(), 12);
  EXPECT_EQ(record.SelectHoleID(), 0);
  // The turn change cleared the chosen hole, so a second NextUser finds no stab to finish and
  // player 12 is not skipped.
  EXPECT_EQ(KindOf(Of(Kind::NextUser)), std::nullopt);
  EXPECT_EQ(record.CurrentOrderUserID(), 12);
}

TEST_F(ZBKOwnerProcessFlow, APoppingStabIsReportedOnceWithItsPlayerAndTheme) {
  record.SetSelectThemeID(70);
  ASSERT_EQ(KindOf(Of(Kind::EndStabbing, {{"hole_id", 3}})), Kind::EndStabbing);
  EXPECT_EQ(draws, std::vector<bool>({true}));
  EXPECT_TRUE(record.ThemeData().GetUsed(70));
  // After a popping stab the turn may not move on; only a Result is accepted.
  EXPECT_EQ(KindOf(Of(Kind::NextUser)), std::nullopt);
  struct Case {
    int loser, theme;
    bool taken;
  };
  // The loser must be the player on turn and the theme the selected one. The matching case comes
  // last because an accepted Result closes the matter, and even an identical one is refused
  // afterwards.
  for (const Case& c : {Case{12, 70, false}, Case{11, 71, false}, Case{11, 70, true}})
    EXPECT_EQ(KindOf(Of(Kind::Result, {{"lose_user_id", c.loser}, {"theme_id", c.theme}})),
              c.taken ? std::optional<Kind>(Kind::Result) : std::nullopt)
        << c.loser << " " << c.theme;
  EXPECT_EQ(record.ResultData().lose_user_id, 11);
  EXPECT_EQ(record.ResultData().theme_id, 70);
  EXPECT_EQ(KindOf(Of(Kind::Result, {{"lose_user_id", 11}, {"theme_id", 70}})), std::nullopt);
  // Restart only from the result screen.
  EXPECT_EQ(KindOf(Of(Kind::Restart)), std::nullopt);
  context.currentState = std::string(Constants::StateGameResult);
  EXPECT_EQ(KindOf(Of(Kind::Restart)), Kind::Restart);
}

TEST_F(ZBKOwnerProcessFlow, ThemesReadyAndRecordRequestsKeepToTheirRules) {
  EXPECT_EQ(KindOf(Of(Kind::OpenThemeConfirmDialog, {{"theme_id", 99}})), std::nullopt);
  record.ThemeData().SetUsed(71, true);
  EXPECT_EQ(KindOf(Of(Kind::OpenThemeConfirmDialog, {{"theme_id", 71}})), std::nullopt);
  EXPECT_EQ(KindOf(Of(Kind::OpenThemeConfirmDialog, {{"theme_id", 70}})),
            Kind::OpenThemeConfirmDialog);
  EXPECT_EQ(record.SelectThemeID(), 70);
  // Theme 70 is unused and was accepted just before, so the mode alone causes this refusal.
  record.ModeRuleData().game_mode = Constants::GameMode::NormalMode;
  EXPECT_EQ(KindOf(Of(Kind::OpenThemeConfirmDialog, {{"theme_id", 70}})), std::nullopt);

  // With no player list in the record, a Ready request fills it from the context. User 99 is
  // refused because neither list names them.
  record.user_ids.reset();
  auto ready = Request(Of(Kind::Ready, {{"user_id", 12}}));
  ASSERT_TRUE(ready);
  EXPECT_FALSE(ready->loopBack);
  EXPECT_EQ(*record.user_ids, std::vector<int32_t>({11, 12}));          // from the session
  EXPECT_EQ(KindOf(Of(Kind::Ready, {{"user_id", 99}})), std::nullopt);  // not a listed player
  EXPECT_EQ(*record.ready_user_ids, std::vector<int32_t>({12}));

  auto answer = Request(Of(Kind::RequestGameData, {{"request_user_id", 12}}));
  ASSERT_TRUE(answer && answer->text);
  EXPECT_EQ(answer->kind, Kind::SendGameData);
  // The answer carries the id of the player who asked, so that the others can tell it is not meant
  // for them.
  EXPECT_EQ(Json::parse(*answer->text).value("request_user_id", 0), 12);
  // The type has to be a known number. A string "2" and the unknown 99 fail, and so does a numeric
  // 2 without the fields it needs.
  for (const std::string bad : {"", "[]", "{}", R"({"network_data_type":"2"})",
                                R"({"network_data_type":2})", R"({"network_data_type":99})"})
    EXPECT_FALSE(ZBKOwnerProcess::Process(record, bad, context)) << bad;
}

TEST_F(ZBKOwnerProcessFlow, LeaversLeaveTheListsAndTheTurnMovesOnOrEndsInTheirLoss) {
  record.ready_user_ids = std::vector<int32_t>{11, 12};
  // Player 11 is on turn, so when 12 leaves only the lists change and the broadcast is a plain
  // update.
  EXPECT_EQ(Session(Json::array({{{"id", 12}, {"is_connected", false}}})), Kind::UpdateGameData);
  EXPECT_EQ(*record.user_ids, std::vector<int32_t>({11}));
  EXPECT_EQ(*record.ready_user_ids, std::vector<int32_t>({11}));

  SetUp();
  // This time the player on turn leaves, so the turn passes to 12 without waiting for a stab.
  EXPECT_EQ(Session(Json::array({{{"id", 11}, {"is_connected", false}}})), Kind::NextUser);
  EXPECT_EQ(record.CurrentOrderUserID(), 12);

  // Gone right after a popping stab: that player loses.
  SetUp();
  ASSERT_EQ(KindOf(Of(Kind::EndStabbing, {{"hole_id", 3}})), Kind::EndStabbing);
  // The pop has already been drawn for 11, so leaving does not escape the loss: the process writes
  // the Result itself.
  EXPECT_EQ(Session(Json::array({{{"id", 11}, {"is_connected", false}}})), Kind::Result);
  EXPECT_EQ(record.ResultData().lose_user_id, 11);

  // In the result the turn never moves; bad updates are ignored.
  SetUp();
  context.currentState = std::string(Constants::StateGameResult);
  EXPECT_EQ(Session(Json::array({{{"id", 11}, {"is_connected", false}}})), Kind::UpdateGameData);
  EXPECT_EQ(record.CurrentOrderUserID(), 11);
  EXPECT_FALSE(ZBKOwnerProcess::SessionUpdate(record, R"({"guests":3})", context));
  // Entries without an id or a connection flag, or that are not objects, are skipped. Player 12,
  // the one left after the update above, is therefore not dropped.
  EXPECT_EQ(Session(Json::array({{{"id", 12}}, 5, {{"is_connected", false}}})),
            Kind::UpdateGameData);
  EXPECT_EQ(record.user_ids->size(), 1u);
}

}  // namespace
}  // namespace zorbek
