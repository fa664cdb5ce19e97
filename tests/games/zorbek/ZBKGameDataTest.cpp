/*
 * Checks the game record by itself, with no manager or master: its JSON form, what Init clears and
 * keeps, and how its lists number and find their entries. A complete sample text is the reference
 * for reading and writing, and it also gives the Init test a filled record to start from. The
 * remaining tests build small records by hand to reach the edges, such as an empty order, an
 * unknown id or a very large seed.
 */
#include <gtest/gtest.h>

#include <string>

#include "games/zorbek/data/ZBKGameData.h"

namespace zorbek {
namespace {

// The adjacent literals join into one text with no spaces or line breaks between them. It is
// compared as a string, so the order of the keys and the form of numbers such as 0.0 count as well
// as the values.
constexpr const char* kSample =
    R"({"user_ids":[11,12],"ready_user_ids":[11,12],"current_state":"zorbek.ZBKStateGameMain",)"
    R"("mode_rule_data":{"game_mode":1,"number_of_holes":3,"number_of_losses":1,)"
    R"("select_genre_id":0,"order":[12,11],"current_order":0,"select_theme_id":0,)"
    R"("prev_user_id":0},"hole_data":{"hole_data_list":[{"id":1,"sword_id":0,"lose_hole":false},)"
    R"({"id":2,"sword_id":0,"lose_hole":true},{"id":3,"sword_id":0,"lose_hole":false}]},)"
    R"("sword_data":{"sword_data_list":[{"id":1,"theme_id":0,"used":false},)"
    R"({"id":2,"theme_id":0,"used":false},{"id":3,"theme_id":0,"used":false}]},)"
    R"("theme_data":{"theme_data_list":[]},"result_data":{"lose_user_id":0,"theme_id":0},)"
    R"("select_data":{"select_hole_id":0,"select_sword_id":1},"popup_data":{"user_id":0,)"
    R"("isPopUp":false,"type":0,"force":{"x":0.0,"y":0.0,"z":0.0},)"
    R"("torque":{"x":0.0,"y":0.0,"z":0.0},"vibrationSeed":977}})";

TEST(ZBKGameData, TheSampleRecordRoundTripsByteForByte) {
  auto data = ZBKGameData::FromJson(kSample);
  ASSERT_TRUE(data);
  EXPECT_EQ(data->ToJson(), kSample);
  // current_order is an index into order, not into user_ids: index 0 of [12,11] is player 12.
  EXPECT_EQ(data->CurrentOrderUserID(), 12);
  EXPECT_TRUE(data->GetGameHoleData(2)->lose_hole);
  EXPECT_EQ(data->PopupData().vibrationSeed, 977u);
}

TEST(ZBKGameData, ANewRecordHasEmptyListsAndNobodyOnTurn) {
  ZBKGameData data;
  auto j = nlohmann::json::parse(data.ToJson());
  // An unset user_ids is left out of the text instead of being written as an empty list. A merge
  // can then tell "not mentioned" from "nobody".
  EXPECT_FALSE(j.contains("user_ids"));
  EXPECT_EQ(j["current_state"], "");
  EXPECT_TRUE(j["mode_rule_data"]["order"].empty());
  EXPECT_TRUE(j["hole_data"]["hole_data_list"].empty());
  EXPECT_TRUE(j["sword_data"]["sword_data_list"].empty());
  EXPECT_TRUE(j["theme_data"]["theme_data_list"].empty());
  EXPECT_EQ(data.CurrentOrderUserID(), 0);
}

TEST(ZBKGameData, SeedsFromTwoToTheThirtyFirstUpReadAlike) {
  // These are 2^31, a value in between and 2^32 - 1. Passed through a signed 32-bit number they
  // would turn negative, the last one into -1, so both the written digits and the value read back
  // are checked.
  for (uint32_t seed : {2147483648u, 3735928559u, 4294967295u}) {
    ZBKGameData data;
    data.popup_data.vibrationSeed = seed;
    std::string text = data.ToJson();
    EXPECT_NE(text.find("\"vibrationSeed\":" + std::to_string(seed)), std::string::npos) << text;
    EXPECT_EQ(ZBKGameData::FromJson(text)->PopupData().vibrationSeed, seed);
  }
}

TEST(ZBKGameData, InitKeepsThePlayersTheReadyListAndTheStateAndReseeds) {
  auto data = *ZBKGameData::FromJson(kSample);
  // The chosen hole and the result get values other than zero first, since the sample holds zeros
  // there and a missing reset would go unnoticed.
  data.SetSelectHoleID(2);
  data.ResultData().Init(11, 4);
  const uint32_t seed = data.PopupData().vibrationSeed;
  data.Init();
  EXPECT_EQ(data.user_ids, (std::vector<int32_t>{11, 12}));
  EXPECT_EQ(data.ready_user_ids, (std::vector<int32_t>{11, 12}));
  EXPECT_EQ(data.current_state, "zorbek.ZBKStateGameMain");
  EXPECT_EQ(data.NumberOfHoles(), 0);
  EXPECT_TRUE(data.HoleDataList().empty());
  EXPECT_TRUE(data.Order().empty());
  EXPECT_EQ(data.SelectHoleID(), 0);
  EXPECT_EQ(data.ResultData().lose_user_id, 0);
  // The seed must change from the sample's 977, so Init draws a new one instead of keeping or
  // copying it.
  EXPECT_NE(data.PopupData().vibrationSeed, seed);
}

TEST(ZBKGameData, ListIdsFollowTheLengthAndUnknownIdsCountAsTaken) {
  ZBKGameData data;
  for (int i = 0; i < 3; ++i) data.HoleData().AddData();
  // Removing hole 3 leaves two entries, so the next one added gets id 3 again: a new id is the
  // length of the list plus one.
  data.HoleData().HoleDataList().pop_back();
  data.HoleData().AddData();
  EXPECT_EQ(data.HoleDataList().back().id, 3);
  data.SwordData().AddData(0);
  data.SwordData().AddData(7);
  EXPECT_EQ(data.SwordData().GetDataWithThemeID(7)->id, 2);
  data.HoleData().SetSwordID(1, 2);
  EXPECT_TRUE(data.IsStabbedHole(1));
  EXPECT_FALSE(data.IsStabbedHole(2));
  // Hole 9 does not exist and still counts as stabbed, so a caller that asks only this question
  // will not put a sword there.
  EXPECT_TRUE(data.IsStabbedHole(9));
  EXPECT_EQ(data.GetGameSwordData(9), nullptr);
  data.ModeRuleData().order = {5};
  // Index 1 is past the end of a one-player order, which reads as nobody on turn and not as an
  // error.
  data.SetCurrentOrder(1);
  EXPECT_EQ(data.CurrentOrderUserID(), 0);
}

}  // namespace
}  // namespace zorbek
