/*
 * Checks the ranking and the lookups computed from player lists, mostly through static calls on
 * hand-built records, so no world is needed except for the local seat's entry. Players are sorted
 * by points, highest first, and the win predictions list their users in that same order.
 */
#include <gtest/gtest.h>

#include "BQDataFixture.h"
#include "server/UserDataManager.h"

namespace buzzer_quiz::testing {
namespace {

using Ids = std::vector<int32_t>;

// Ids run from 1 in list order, so the tables below can name a player by position.
std::vector<BQGamePlayerData> Players(const std::vector<int32_t>& points) {
  std::vector<BQGamePlayerData> players;
  int32_t id = 1;
  for (int32_t p : points) players.push_back({id++, p, true});
  return players;
}

TEST(BQRanking, GivesCompetitionRanksAndKeepsListOrderOnTies) {
  struct Case {
    std::vector<int32_t> points;
    Ids users, ranks, internal;  // in ranked order
  } cases[] = {
      {{9, 7, 7, 3}, {1, 2, 3, 4}, {1, 2, 2, 4}, {1, 2, 3, 4}},
      {{5, 5, 5}, {1, 2, 3}, {1, 1, 1}, {1, 2, 3}},
      {{4, 6, 4, 2}, {2, 1, 3, 4}, {1, 2, 2, 4}, {1, 2, 3, 4}},
      {{0, 0, 1}, {3, 1, 2}, {1, 2, 2}, {1, 2, 3}},
      {{}, {}, {}, {}},
  };
  for (const auto& c : cases) {
    auto ranking = BQGameDataManager::GetRanking(Players(c.points));
    Ids users, ranks, internal;
    for (const auto& e : ranking) {
      users.push_back(e.user_id);
      ranks.push_back(e.rank);
      internal.push_back(e.internalRank);
      EXPECT_TRUE(e.can_answer);
    }
    EXPECT_EQ(users, c.users);
    EXPECT_EQ(ranks, c.ranks);
    EXPECT_EQ(internal, c.internal);
  }
}

TEST(BQRanking, PlayersWhoLeftKeepTheirPlaceUnlessExcluded) {
  BQGameData d;
  d.player_data = Players({3, 8, 5});
  // User 2, who has the most points, is no longer in the session. Without that entry user 3 moves
  // up to first and user 1 to second.
  d.user_ids = Ids{1, 3};
  EXPECT_EQ(BQGameDataManager::GetRanking(d, false).size(), 3u);
  auto present = BQGameDataManager::GetRanking(d, true);
  ASSERT_EQ(present.size(), 2u);
  EXPECT_EQ(present[0].user_id, 3);
  EXPECT_EQ(present[1].rank, 2);
}

TEST(BQRanking, PredictsWhoWinsWithOneOrTwoMoreCorrectAnswers) {
  struct Case {
    int32_t endScore;
    std::vector<int32_t> points;
    Ids at1, at2;  // user ids in ranking order
  } cases[] = {
      {10, {8, 6, 5}, {1}, {1, 2}},   {10, {5, 10, 9}, {2, 3}, {2, 3}},
      {4, {0, 2, 1}, {2}, {2, 3, 1}}, {10, {0}, {}, {}},
      {0, {0, 0}, {1, 2}, {1, 2}},  // before the rules exist everybody "wins"
      {10, {2147483647}, {1}, {1}},
  };
  for (const auto& c : cases) {
    BQGameData d;
    d.end_score = c.endScore;
    d.player_data = Players(c.points);
    Ids at1, at2;
    for (const auto& e : BQGameDataManager::ClearAt1QuestionPlayers(d)) at1.push_back(e.user_id);
    for (const auto& e : BQGameDataManager::ClearAt2QuestionPlayers(d)) at2.push_back(e.user_id);
    EXPECT_EQ(at1, c.at1) << c.endScore;
    EXPECT_EQ(at2, c.at2) << c.endScore;
    // The single-player query must agree with the list for each player, including those not on it.
    for (const auto& p : d.player_data) {
      bool in1 = std::find(c.at1.begin(), c.at1.end(), p.user_id) != c.at1.end();
      EXPECT_EQ(BQGameDataManager::ContainsClearAt1QuestionPlayer(d, p.user_id), in1);
    }
  }
}

TEST(BQRanking, LastQuestionAndPlayerLookups) {
  BQGameData d;
  d.number_of_questions = 5;
  d.quiz_progress = 5;
  d.player_data = Players({1, 2});
  EXPECT_TRUE(BQGameDataManager::IsLastQuestion(d));
  d.quiz_progress = 4;
  EXPECT_FALSE(BQGameDataManager::IsLastQuestion(d));
  ASSERT_NE(BQGameDataManager::GetPlayerData(d, 2), nullptr);
  EXPECT_EQ(BQGameDataManager::GetPlayerData(d, 2)->point, 2);
  EXPECT_EQ(BQGameDataManager::GetPlayerData(d, 9), nullptr);
}

TEST_F(BQDataFixture, MyRankingIsTheLocalSeatsEntry) {
  // Users 2 and 3 tie at 9 points, so the local seat has rank 1; an id that is not in the list
  // gives an empty result.
  common::UserDataManager::SetUserID(2);
  auto players = Players({4, 9, 9});
  auto mine = BQGameDataManager::GetMyRanking(players);
  ASSERT_TRUE(mine);
  EXPECT_EQ(mine->rank, 1);
  EXPECT_EQ(mine->point, 9);
  common::UserDataManager::SetUserID(42);
  EXPECT_FALSE(BQGameDataManager::GetMyRanking(players));
}

}  // namespace
}  // namespace buzzer_quiz::testing
