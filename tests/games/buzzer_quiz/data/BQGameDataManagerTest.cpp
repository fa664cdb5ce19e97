/*
 * Drives the live game record through successive JSON merges and checks what the manager derives
 * from it. A merge overwrites the members it names and leaves the rest, so later steps in a test
 * build on the state of earlier ones. The current question follows from quiz_progress, and the
 * picked characters, exclusions and answer lookups depend on that question in turn. Two snapshots,
 * one renewed by accepted merges and one taken on request, keep older states for comparison.
 */
#include <gtest/gtest.h>

#include "BQDataFixture.h"
#include "engine/Log.h"
#include "server/UserDataManager.h"

namespace buzzer_quiz::testing {
namespace {

using AS = Constants::AnswerStatus;
using Ids = std::vector<int32_t>;

TEST_F(BQDataFixture, AMergeReplacesOnlyThePresentMembers) {
  ASSERT_TRUE(Merge({{"number_of_questions", 3},
                     {"end_score", 6},
                     {"genre_type", 1},
                     {"question_data", {Question(11, "ab", "abc"), Question(12, "cd", "dcx")}},
                     {"player_data", {{{"user_id", 1}, {"point", 0}, {"can_answer", true}}}},
                     {"user_ids", {1, 2}}}));
  const BQGameData& live = manager->GameData();
  // Progress counts from 1, so the value 1 selects the first question, id 11, and 0 means that no
  // question is current.
  ASSERT_TRUE(Merge({{"answer_status", 1}, {"answer_char_indexes", {0}}, {"quiz_progress", 1}}));
  EXPECT_EQ(&live, &manager->GameData()) << "the live record is overwritten in place";
  EXPECT_EQ(live.answer_status, AS::Answering);
  EXPECT_EQ(live.answer_char_indexes, Ids{0});
  EXPECT_EQ(live.question_data.size(), 2u);
  EXPECT_EQ(live.player_data.size(), 1u);
  EXPECT_EQ(live.genre_type, Constants::GenreType::Default);
  EXPECT_EQ(live.user_ids, (Ids{1, 2}));
  ASSERT_NE(manager->CurrentQuestion(), nullptr);
  EXPECT_EQ(manager->CurrentQuestion()->id, 11);
  EXPECT_TRUE(manager->IsRuleCreated());
  EXPECT_TRUE(manager->IsInProgress());
}

TEST_F(BQDataFixture, RefusedTextsChangeNothingAndTellNoListener) {
  // This merge sets the snapshot to the state before it, with progress 0. A refused text that
  // renewed the snapshot would turn that 0 into 2, which the last check would catch.
  ASSERT_TRUE(Merge({{"quiz_progress", 2}}));
  ASSERT_TRUE(manager->PreGameData());
  int updates = 0;
  auto c = manager->UpdateGameDataListener().Connect([&](const BQGameData&) { ++updates; });
  // In order: empty text, text that does not parse, a root that is not an object, a missing
  // buzzer_quiz key, and a record that is a number or an array.
  for (std::string text : {"", "not json", "[1,2]", R"({"other":{"quiz_progress":5}})",
                           R"({"buzzer_quiz":3})", R"({"buzzer_quiz":[1]})"}) {
    EXPECT_FALSE(manager->SetGameData(text)) << text;
  }
  EXPECT_EQ(updates, 0);
  EXPECT_EQ(manager->GameData().quiz_progress, 2);
  EXPECT_EQ(manager->PreGameData()->quiz_progress, 0) << "the snapshot is not renewed";
}

TEST_F(BQDataFixture, SnapshotsHoldEarlierStatesAndNeverChange) {
  EXPECT_FALSE(manager->PreGameData());
  ASSERT_TRUE(Merge({{"quiz_progress", 1}}));
  // Copies the state with progress 1. The next two merges move the other snapshot to 1 and then 2,
  // while this copy stays at 1, even after the live record is cleared.
  manager->UpdateBefGameData();
  ASSERT_TRUE(Merge({{"quiz_progress", 2}}));
  ASSERT_TRUE(Merge({{"quiz_progress", 3}}));
  EXPECT_EQ(manager->PreGameData()->quiz_progress, 2) << "state after the previous merge";
  EXPECT_EQ(manager->BefGameData()->quiz_progress, 1);
  manager->ClearGameData();
  EXPECT_EQ(manager->GameData().quiz_progress, 0);
  EXPECT_EQ(manager->BefGameData()->quiz_progress, 1);
}

TEST_F(BQDataFixture, OutOfRangeIndexesAreLoggedAndIgnored) {
  ASSERT_TRUE(Merge({{"question_data", {Question(1, "ab", "xab")}}, {"quiz_progress", 9}}));
  EXPECT_EQ(manager->CurrentQuestion(), nullptr);
  EXPECT_TRUE(hosted.LoggedContaining("no question 9 of 1"));
  // Wrong-answer bookkeeping with no current question, no pick, or a pick past the candidates.
  for (nlohmann::json change :
       {nlohmann::json{{"answer_char_indexes", {0}}},
        nlohmann::json{{"quiz_progress", 1}, {"answer_char_indexes", Ids{}}},
        nlohmann::json{{"answer_char_indexes", {3}}},
        nlohmann::json{{"answer_char_indexes", {-1}}}}) {
    // Changes add up over the loop: the first runs with progress still 9, and the second sets it
    // to 1 for those that follow.
    ASSERT_TRUE(Merge(change));
    manager->SetExclusionAnswerCharIndexes(manager->GameData());
    EXPECT_TRUE(manager->GameData().exclusion_answer_char_indexes.empty()) << change;
  }
  // The candidates are "xab", so index 1 gives "a". Indexes 7 and -2 give empty strings instead of
  // being dropped, which keeps each result at the position of its pick.
  ASSERT_TRUE(Merge({{"answer_char_indexes", {1, 7, -2}}}));
  EXPECT_EQ(manager->GameData().AnswerChars(), (std::vector<std::string>{"a", "", ""}));
  // Without a current question the three picks still yield three entries, all empty, and a
  // character lookup answers -1.
  ASSERT_TRUE(Merge({{"quiz_progress", 0}}));
  EXPECT_EQ(manager->GameData().AnswerChars(), (std::vector<std::string>{"", "", ""}));
  EXPECT_EQ(manager->GetAnswerCharIndex("a"), -1);
}

TEST_F(BQDataFixture, WrongPicksAreExcludedOnlyWhenTheCharacterIsNotInTheAnswer) {
  // Characters are code points: "ね" is candidate 2 and occurs in the answer.
  ASSERT_TRUE(Merge({{"question_data", {Question(1, "ねこ", "いぬねこ")}},
                     {"quiz_progress", 1},
                     {"answer_char_indexes", {2}}}));
  manager->SetExclusionAnswerCharIndexes(manager->GameData());
  EXPECT_TRUE(manager->GameData().exclusion_answer_char_indexes.empty());
  // Candidate 3 is "こ", which the answer contains, and candidate 1 is "ぬ", which it does not, so
  // only index 1 is excluded.
  ASSERT_TRUE(Merge({{"answer_char_indexes", {3, 1}}}));
  manager->SetExclusionAnswerCharIndexes(manager->GameData());
  EXPECT_EQ(manager->GameData().exclusion_answer_char_indexes, Ids{1});
  EXPECT_TRUE(manager->GameData().IsExcluded(1));
  EXPECT_EQ(manager->GameData().AnswerChars(), (std::vector<std::string>{"こ", "ぬ"}));
  // The result is the position within the answer "ねこ", not the candidate index 3 or the pick
  // position 0.
  EXPECT_EQ(manager->GetAnswerCharIndex("こ"), 1);
  manager->InitExclutionAnswerCharaIndexes();
  EXPECT_TRUE(manager->GameData().exclusion_answer_char_indexes.empty());
  // A pushed list replaces the client's own.
  ASSERT_TRUE(Merge({{"exclusion_answer_char_indexes", {0, 3}}}));
  EXPECT_EQ(manager->GameData().exclusion_answer_char_indexes, (Ids{0, 3}));
}

TEST_F(BQDataFixture, NobodyCanAnswerCountsOnlyPlayersStillInTheSession) {
  struct Case {
    Ids users;
    std::vector<std::pair<int, bool>> players;  // user, can_answer
    bool none;
  } cases[] = {
      {{1, 2}, {{1, false}, {2, true}}, false},
      {{1, 2}, {{1, false}, {2, false}}, true},
      {{1}, {{1, false}, {2, true}}, true},  // player 2 left but could still answer
      {{}, {{1, true}}, true},
  };
  // Each round sends both lists in full, and a merge replaces a list as a whole, so no case
  // inherits players from the one before.
  for (const auto& c : cases) {
    nlohmann::json players = nlohmann::json::array();
    for (auto [id, can] : c.players) {
      players.push_back({{"user_id", id}, {"point", 0}, {"can_answer", can}});
    }
    ASSERT_TRUE(Merge({{"user_ids", c.users}, {"player_data", players}}));
    EXPECT_EQ(manager->IsNoCorrectAnswer(), c.none) << players;
  }
}

TEST_F(BQDataFixture, TheAnswererIsTheLocalSeatOrTheOwnersOnAnObserver) {
  common::UserDataManager::SetUserID(5);
  common::UserDataManager::SetOwnerUserID(7);
  // The answerer is user 7, the owner. Seat 5 is therefore not the answerer until the observer
  // flag makes the comparison use the owner's id.
  ASSERT_TRUE(Merge({{"answer_user_id", 7}}));
  EXPECT_FALSE(manager->AnswererIsSelf());
  hosted.app->SetIsObserver(true);
  EXPECT_TRUE(manager->AnswererIsSelf());
  hosted.app->SetIsObserver(false);
  ASSERT_TRUE(Merge({{"answer_user_id", 5}}));
  EXPECT_TRUE(manager->AnswererIsSelf());
}

TEST_F(BQDataFixture, DevelopmentAidsFillTheRecord) {
  manager->SetDummyData(3, 10, 2);
  const auto& d = manager->GameData();
  EXPECT_EQ(d.question_data.size(), 3u);
  EXPECT_EQ(d.question_data[2].id, 3);
  EXPECT_EQ(d.answer_status, AS::Answering);
  EXPECT_EQ(d.AnswerChars(), (std::vector<std::string>{"1", "9"}));
  manager->AddUser(4);
  // Adding the same user again must not create a second entry; with one user and one ready user,
  // everybody is ready.
  manager->AddUser(4);
  manager->AddReadyUser(4);
  EXPECT_EQ(d.user_ids, Ids{4});
  EXPECT_TRUE(manager->IsAllReadyUsers());
}

}  // namespace
}  // namespace buzzer_quiz::testing
