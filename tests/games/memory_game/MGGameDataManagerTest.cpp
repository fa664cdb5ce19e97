// The memory game's live record: merging pushes and the turn, pick and score questions.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/Json.h"
#include "games/memory_game/data/MGGameDataManager.h"
#include "support/HostedWorld.h"

namespace memorygame::testing {
namespace {

// Each test gets one manager and a listener that counts its updates. The counter is zeroed and the
// listener connected after the first step, so only the test's own merges are counted. The
// connection is the last member and is destroyed first, before the counter its listener writes to.
class MGGameDataManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    manager = engine::GameObject::Create("MGGameDataManager")->AddComponent<MGGameDataManager>();
    hosted.Step();
    updates = 0;
    connection =
        manager->UpdateGameDataListener().Connect([this](const MemoryGameData&) { ++updates; });
  }
  // Wraps the fields in the memory_game key that a push carries and passes on whether the manager
  // accepted it.
  bool Merge(const nlohmann::json& record) {
    return manager->SetMemoryGameData(engine::json::Dump({{"memory_game", record}}));
  }
  // A taker of 0 means that the card is still on the table.
  static nlohmann::json Card(int id, int type, int number, int taker = 0) {
    return {
        {"card_id", id}, {"acquired_user_id", taker}, {"card_type", type}, {"card_number", number}};
  }

  HostedWorld hosted;
  MGGameDataManager* manager = nullptr;
  int updates = 0;
  engine::Connection connection;
};

TEST_F(MGGameDataManagerTest, AMergeKeepsWhatItOmitsAndAPushWithoutTheRecordChangesNothing) {
  ASSERT_TRUE(Merge({{"user_ids", {1, 2}},
                     {"ready_user_ids", {1, 2}},
                     {"number_of_cards", 12},
                     {"current_order", 1},
                     {"first_select_card_id", 3},
                     {"card_list", {Card(3, 2, 12), Card(4, 4, 12)}}}));
  EXPECT_EQ(updates, 1);
  // A field sent as 0 is a value and overwrites, while a field left out keeps what the first merge
  // set.
  ASSERT_TRUE(Merge({{"first_select_card_id", 0}, {"second_select_card_id", 4}}));
  EXPECT_EQ(manager->CardList().size(), 2u) << "no card_list: the cards stay";
  EXPECT_EQ(manager->FirstSelectCardID(), 0) << "0 clears the pick";
  EXPECT_EQ(manager->SecondSelectCardID(), 4);
  EXPECT_EQ(manager->NumberOfCards(), 12);
  EXPECT_EQ(manager->CardList()[0].card_type, common::Constants::PlayingCardType::Heart);
  EXPECT_EQ(manager->CardList()[0].card_number, 12);

  // This push does hold a current_order of 2, but under another game's key, so the order must stay
  // 1.
  EXPECT_FALSE(manager->SetMemoryGameData(R"({"buzzer_quiz":{"current_order":2}})"));
  EXPECT_FALSE(manager->SetMemoryGameData("not json"));
  EXPECT_EQ(updates, 2) << "no update for a push without the record";
  EXPECT_EQ(manager->CurrentOrder(), 1);
}

TEST_F(MGGameDataManagerTest, TheCurrentPlayerIsReadFromTheOrderAndNobodyPastTheList) {
  // The order counts from 1: 3 gives the third id, 30. Anything below 1 reads as the first player,
  // and 4 is past a list of three, so it gives 0.
  struct Case {
    int order, expected;
  } cases[] = {{0, 10}, {-3, 10}, {1, 10}, {3, 30}, {4, 0}, {99, 0}};
  for (const auto& c : cases) {
    Merge(
        {{"user_ids", {10, 20, 30}}, {"ready_user_ids", {10, 20, 30}}, {"current_order", c.order}});
    EXPECT_EQ(manager->CurrentOrderUserID(), c.expected) << c.order;
  }
  // user_ids is omitted and so still holds three ids. The answer is 0 because the turn is looked
  // up in ready_user_ids.
  Merge({{"ready_user_ids", nlohmann::json::array()}, {"current_order", 1}});
  EXPECT_EQ(manager->CurrentOrderUserID(), 0);
}

TEST_F(MGGameDataManagerTest, NextOrderWrapsAndSkipsThoseWhoLeft) {
  // Here positions count from 0 in the ready list 1, 2, 3, and users are those still present. With
  // users 1 and 3, position 0 is followed by 2, since user 2 at position 1 has left. From position
  // 2 the search wraps to 0.
  struct Case {
    std::vector<int> users;
    int current, expected;
  } cases[] = {
      {{1, 2, 3}, 0, 1}, {{1, 2, 3}, 2, 0}, {{1, 3}, 0, 2},
      {{1}, 2, 0},       {{2}, 2, 1},       {{9}, 1, 0},  // everyone left: position 0
  };
  for (const auto& c : cases) {
    Merge({{"user_ids", c.users}, {"ready_user_ids", {1, 2, 3}}});
    EXPECT_EQ(manager->NextOrder(c.current, 0), c.expected) << c.current;
  }
  // The ready list survives this merge, so only the empty user list leads to 0.
  Merge({{"user_ids", nlohmann::json::array()}});
  EXPECT_EQ(manager->NextOrder(1, 0), 0);
  // Ready A, B, C; C plays and B has gone: A is next.
  Merge({{"user_ids", {1, 3}}, {"ready_user_ids", {1, 2, 3}}, {"current_order", 3}});
  EXPECT_EQ(manager->NextOrderUserID(), 1);
  // Those who left are the ready ids missing from user_ids.
  EXPECT_EQ(manager->GetLeaveUserIDs(), (std::vector<int32_t>{2}));
}

TEST_F(MGGameDataManagerTest, ScoresArePairsTakenAndTheGameEndsWhenEveryCardIsTaken) {
  EXPECT_EQ(manager->GetAcquiredCardNum(1), 0) << "no cards yet";
  EXPECT_FALSE(manager->IsGameCreated());
  // An empty card list does not count as a finished game.
  EXPECT_FALSE(manager->IsAllAcquired());
  Merge({{"card_list",
          {Card(1, 1, 7, 5), Card(2, 3, 7, 5), Card(3, 2, 1, 5), Card(4, 4, 1), Card(5, 1, 2, 6),
           Card(6, 3, 2, 6)}}});
  EXPECT_TRUE(manager->IsGameCreated());
  // Scores are whole pairs, so 3 / 2 rounds down to 1.
  EXPECT_EQ(manager->GetAcquiredCardNum(5), 1) << "3 cards score 1";
  EXPECT_EQ(manager->GetAcquiredCardNum(6), 1);
  EXPECT_EQ(manager->GetAcquiredCardNum(0), 0);
  EXPECT_TRUE(manager->IsAcquired(1));
  EXPECT_FALSE(manager->IsAcquired(4));
  EXPECT_FALSE(manager->IsAcquired(99));
  EXPECT_EQ(manager->GetCardData(99), nullptr);
  EXPECT_FALSE(manager->IsAllAcquired());
  // A card_list that is sent replaces the old one whole. Were it merged by id, the untaken card 4
  // would remain and the game would not be over.
  Merge({{"card_list", {Card(1, 1, 7, 5), Card(2, 3, 7, 5)}}});
  EXPECT_TRUE(manager->IsAllAcquired());
}

}  // namespace
}  // namespace memorygame::testing
