/*
 * Drives the owner's game data manager against the shipped master: merging JSON into the record,
 * drawing a set-up, passing the turn, picking swords and recognising a losing stab. The fixture
 * gives each test a fresh manager and makes 11 the local user, which decides which answers a merge
 * accepts. Set-up and turn tests hand in their own record and judge what was written into it,
 * while the merge and sword tests work on the record the manager holds. Random draws run over
 * fixed seeds, so a failure repeats exactly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ZBKMasterFixture.h"
#include "frame/util/Util.h"
#include "games/zorbek/data/ZBKGameDataManager.h"
#include "server/UserDataManager.h"

namespace zorbek {
namespace {

using GameMode = Constants::GameMode;
using Result = ZBKGameDataManager::SetUpResult;

// The base constructor has already put the master manager into the world, so set-ups made through
// this manager find the shipped genres and themes. The user id is set before any merge because
// SetGameData compares it with request_user_id.
struct ZBKOwnerRules : testing::ZBKMasterWorld {
  ZBKGameDataManager* data = nullptr;
  ZBKOwnerRules() {
    data = engine::GameObject::Create("ZBKGameDataManager")->AddComponent<ZBKGameDataManager>();
    common::UserDataManager::SetUserID(11);
  }
  ZBKGameData Players(std::vector<int32_t> ids) {
    ZBKGameData record;
    record.user_ids = ids;
    return record;
  }
};

TEST_F(ZBKOwnerRules, AMergeKeepsAbsentKeysAndRefusesAnswersToOthers) {
  int updates = 0;
  auto c = data->UpdateGameDataListener().Connect([&](const ZBKGameData&) { ++updates; });
  ASSERT_TRUE(
      data->SetGameData(R"({"user_ids":[11,12],"current_state":"zorbek.ZBKStateRuleSetting"})"));
  // This text names neither user_ids nor current_state, so both must survive from the first merge.
  ASSERT_TRUE(data->SetGameData(R"({"mode_rule_data":{"game_mode":2,"number_of_holes":4}})"));
  EXPECT_EQ(data->GameData().user_ids, (std::vector<int32_t>{11, 12}));
  EXPECT_EQ(data->GameData().current_state, "zorbek.ZBKStateRuleSetting");
  EXPECT_EQ(data->GameData().NumberOfHoles(), 4);
  EXPECT_EQ(updates, 2);
  // The refused texts run from empty, a list and a cut-off object to an answer for user 12. The
  // last one gives the id as the string "11", which does not count as user 11.
  for (const char* refused : {"", "[]", "{", R"({"request_user_id":12,"user_ids":[1]})",
                              R"({"request_user_id":"11","user_ids":[1]})"})
    EXPECT_FALSE(data->SetGameData(refused)) << refused;
  EXPECT_EQ(updates, 2);
  EXPECT_EQ(data->GameData().user_ids, (std::vector<int32_t>{11, 12}));
  // Addressed to the local user, so it is accepted. A list that is present replaces the old one
  // whole: [11,12] becomes [11].
  EXPECT_TRUE(data->SetGameData(R"({"request_user_id":11,"user_ids":[11]})"));
  EXPECT_EQ(data->GameData().user_ids, (std::vector<int32_t>{11}));
}

TEST_F(ZBKOwnerRules, SetUpsOverManySeedsDrawFairOrdersHolesAndThemes) {
  const std::vector<int32_t> players = {11, 12, 13, 14};
  std::map<int32_t, int> loses;
  std::map<int32_t, int> firstOnTurn;
  const int runs = 3000;
  for (int seed = 0; seed < runs; ++seed) {
    common::Util::SetRandomSeed(static_cast<uint32_t>(seed));
    ZBKGameData record = Players(players);
    // The modes 1, 2 and 3 take turns, so each gets 1000 of the 3000 seeds.
    const GameMode mode = static_cast<GameMode>(1 + seed % 3);
    // The set-up asks for 6 holes, 2 losses and genre 1. Genre 1 is the master's random genre, so
    // outside normal mode a real genre has to be drawn in its place.
    ASSERT_EQ(data->SetGameData(record, mode, 6, 2, 1), Result::Done);
    // Sorting a copy shows that nobody was lost or doubled, and leaves the record's own turn order
    // intact for the count of first players.
    auto order = record.Order();
    std::sort(order.begin(), order.end());
    ASSERT_EQ(order, players);
    ++firstOnTurn[record.CurrentOrderUserID()];
    ASSERT_EQ(record.HoleDataList().size(), 6u);
    int lost = 0;
    for (const auto& h : record.HoleDataList())
      if (h.lose_hole) ++lost, ++loses[h.id];
    ASSERT_EQ(lost, 2);
    ASSERT_EQ(record.SwordDataList().size(), 6u);
    for (const auto& s : record.SwordDataList()) ASSERT_TRUE(!s.used && s.theme_id == 0);
    const int32_t genre = record.SelectGenreID();
    if (mode == GameMode::NormalMode) {
      EXPECT_EQ(genre, 1);
      EXPECT_TRUE(record.ThemeDataList().empty());
      EXPECT_EQ(record.SelectThemeID(), 0);
      continue;
    }
    ASSERT_NE(genre, 1);
    ASSERT_TRUE(master->GetGenreData(genre));
    if (mode == GameMode::RandomMode) {
      ASSERT_TRUE(master->GetThemeData(record.SelectThemeID()));
      EXPECT_EQ(master->GetThemeData(record.SelectThemeID())->genre_id, genre);
      EXPECT_TRUE(record.ThemeDataList().empty());
    } else {
      std::set<int32_t> themes;
      for (const auto& t : record.ThemeDataList()) {
        ASSERT_EQ(master->GetThemeData(t.theme_id)->genre_id, genre);
        themes.insert(t.theme_id);
      }
      // The set drops repeats, so six entries mean six different themes, one for each hole.
      EXPECT_EQ(themes.size(), 6u);
    }
  }
  // Each hole loses 2 times in 6 and each player starts 1 time in 4, within a few percent.
  for (int id = 1; id <= 6; ++id) EXPECT_NEAR(loses[id], runs / 3, runs / 30) << id;
  // With 3000 runs a hole should lose 1000 times, give or take 100, and a player should start 750
  // times, give or take 120.
  for (int32_t p : players) EXPECT_NEAR(firstOnTurn[p], runs / 4, runs / 25) << p;
}

TEST_F(ZBKOwnerRules, TwoHolesWithOneLossLoseAboutEquallyOften) {
  std::map<int32_t, int> loses;
  // A new generator for each seed tests the first numbers a seed yields, where a lopsided choice
  // between two holes would show. The standard deviation of 4000 even draws is about 32, so a
  // margin of 150 does not fail by chance.
  for (uint32_t seed = 0; seed < 4000; ++seed) {
    std::mt19937 random(seed);
    for (int32_t id : ZBKGameDataManager::DrawLoseHoles(2, 1, random)) ++loses[id];
  }
  EXPECT_NEAR(loses[1], 2000, 150);
  EXPECT_NEAR(loses[2], 2000, 150);
}

TEST_F(ZBKOwnerRules, ASetUpTheMasterCannotServeChangesNothing) {
  ZBKGameData record = Players({11, 12});
  // One record goes through all the cases, so its text is taken once and compared after each
  // refusal. A set-up that wrote before it had checked everything would show up here.
  const std::string before = record.ToJson();
  struct Case {
    GameMode mode;
    int32_t holes, losses, genre;
    Result result;
  };
  // Seventeen holes fail in two ways: the named genre 2 has too few themes, while genre 1 asks for
  // a draw and no genre qualifies. Zero losses, or 4 losses in 3 holes, are bad counts whatever
  // the genre.
  const Case cases[] = {
      {GameMode::SelectMode, 17, 1, 2, Result::TooFewThemes},  // no genre has 17 themes
      {GameMode::SelectMode, 17, 1, 1, Result::NoGenre},
      {GameMode::RandomMode, 6, 1, 99, Result::NoGenre},
      {GameMode::NormalMode, 6, 0, 1, Result::BadCounts},
      {GameMode::NormalMode, 3, 4, 1, Result::BadCounts},
      {GameMode::None, 6, 1, 1, Result::BadCounts},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(data->SetGameData(record, c.mode, c.holes, c.losses, c.genre), c.result)
        << c.holes << " " << c.genre;
    EXPECT_EQ(record.ToJson(), before);
  }
}

TEST_F(ZBKOwnerRules, GenreDrawsSkipGenresWithoutEnoughThemes) {
  // Genre 2 keeps only three themes: a select game of four holes must draw another.
  auto& themes = master->MasterData()->zorbek_master.theme_data;
  // The counter is captured by reference because remove_if may copy its predicate. It rises only
  // for genre 2, so that genre's first three themes stay and the other genres lose none.
  int kept = 0;
  themes.erase(std::remove_if(themes.begin(), themes.end(),
                              [&](const ZBKThemeData& t) { return t.genre_id == 2 && ++kept > 3; }),
               themes.end());
  for (uint32_t seed = 0; seed < 200; ++seed) {
    std::mt19937 random(seed);
    int32_t genre = ZBKGameDataManager::GetGenreIDByRandom(*master, 4, random);
    ASSERT_NE(genre, 2);
    ASSERT_NE(genre, 1);
  }
  // Without themes even a game of one hole finds no genre, and the draw answers 0.
  themes.clear();
  std::mt19937 random(1);
  EXPECT_EQ(ZBKGameDataManager::GetGenreIDByRandom(*master, 1, random), 0);
}

TEST_F(ZBKOwnerRules, TheTurnWrapsSkipsLeaversAndStaysWhenNobodyIsLeft) {
  ZBKGameData record = Players({5, 7});
  record.ModeRuleData().order = {6, 5, 7};
  // Index 2 is player 7. The next step wraps to index 0, but player 6 is not in user_ids, so the
  // turn lands on index 1, player 5.
  record.SetCurrentOrder(2);
  ZBKGameDataManager::NextOrder(record);
  EXPECT_EQ(record.PrevOrderUserID(), 7);
  EXPECT_EQ(record.CurrentOrder(), 1);

  record.user_ids = std::vector<int32_t>{};
  ZBKGameDataManager::NextOrder(record);
  EXPECT_EQ(record.CurrentOrder(), 1);
  EXPECT_EQ(ZBKGameDataManager::GetOrderIndex(record, record.Order(), 0), std::nullopt);
  // Player 5 is alone and already on turn: the search passes 7 and 6, who are both gone, and comes
  // back to 5.
  record.user_ids = std::vector<int32_t>{5};
  EXPECT_EQ(ZBKGameDataManager::GetNextOrderUserID(record), 5);
}

TEST_F(ZBKOwnerRules, SwordsAndLosingStabs) {
  ZBKGameData& record = data->Data();
  for (int i = 0; i < 4; ++i) {
    record.SwordData().AddData(0);
    record.HoleData().AddData();
  }
  // Swords 2 and 4 stay free, and the lower id is chosen.
  record.SwordData().SetUsed(1, true);
  record.SwordData().SetUsed(3, true);
  data->SetNextSword();
  EXPECT_EQ(record.SelectSwordID(), 2);
  for (int id = 1; id <= 4; ++id) record.SwordData().SetUsed(id, true);
  data->SetNextSword();
  EXPECT_EQ(record.SelectSwordID(), 2) << "all used: unchanged";

  record.HoleData().SetLoseHole(4, true);
  // Two swords in harmless holes are no loss; the answer turns true once hole 4, the losing one,
  // holds a sword.
  record.HoleData().SetSwordID(1, 1);
  record.HoleData().SetSwordID(2, 3);
  EXPECT_FALSE(data->ShouldZorbek());
  record.HoleData().SetSwordID(4, 2);
  EXPECT_TRUE(data->ShouldZorbek());

  data->AddReadyUser(11);
  data->AddReadyUser(11);
  data->AddReadyUser(12);
  EXPECT_EQ(record.ready_user_ids, (std::vector<int32_t>{11, 12}));
}

}  // namespace
}  // namespace zorbek
