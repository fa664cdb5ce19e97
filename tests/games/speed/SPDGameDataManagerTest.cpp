// Speed's live record: ordered merging, the snapshot, the card cache, seats and clear times.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/Json.h"
#include "games/speed/data/SPDGameDataManager.h"
#include "games/speed/data/SPDMasterManager.h"
#include "server/UserDataManager.h"
#include "support/HostedWorld.h"

namespace speed::testing {
namespace {

using json = nlohmann::json;
using P = Constants::PlayerPosition;

// The defaults describe a player in mid-game: four empty slots, written as 0, 20 cards remaining,
// and no end time or rank.
json Hand(int user, std::vector<int> slots = {0, 0, 0, 0}, int remain = 20, int64_t end = 0,
          int rank = 0) {
  return {{"user_id", user},
          {"remain_count", remain},
          {"end_time", end},
          {"rank", rank},
          {"card_id_list", slots}};
}

// Feeds records to the manager as JSON text and counts the update notifications, so a test can
// tell an ignored record from an applied one.
class SPDGameDataManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    manager = engine::GameObject::Create("SPDGameDataManager")->AddComponent<SPDGameDataManager>();
    hosted.Step();
    // The local user and the owner differ, so a mix-up of the two shows in the results.
    common::UserDataManager::SetUserID(2);
    common::UserDataManager::SetOwnerUserID(1);
    connection =
        manager->UpdateGameDataListener().Connect([this](const SPDGameData&) { ++updates; });
  }
  // A failed ASSERT in the seat table can end that test while the observer flag is on, so it is
  // cleared here.
  void TearDown() override { hosted.app->SetIsObserver(false); }
  // Wraps the record under the "speed" key and returns whether the manager applied it.
  bool Merge(const json& record) {
    return manager->SetSpeedData(engine::json::Dump({{"speed", record}}));
  }

  HostedWorld hosted;
  SPDGameDataManager* manager = nullptr;
  int updates = 0;
  // Declared last and so destroyed first, before the counter that its callback writes to and
  // before the world.
  engine::Connection connection;
};

// A record is applied if its processing_id is above the held one or if it has none. Only a
// versioned record that is applied takes a snapshot of the state before it.
TEST_F(SPDGameDataManagerTest, OnlyANewerVersionIsAppliedAndTheSnapshotIsTheRecordBeforeIt) {
  ASSERT_TRUE(Merge({{"processing_id", 6}, {"play_user_id", 1}}));
  ASSERT_TRUE(Merge({{"processing_id", 7}, {"play_user_id", 2}}));
  ASSERT_TRUE(manager->BefGameData());
  EXPECT_EQ(manager->BefGameData()->play_user_id, 1);
  EXPECT_FALSE(Merge({{"processing_id", 6}, {"play_user_id", 3}})) << "older: ignored";
  EXPECT_FALSE(Merge({{"processing_id", 7}, {"play_user_id", 3}})) << "equal: ignored";
  EXPECT_EQ(manager->PlayUserID(), 2);
  EXPECT_EQ(manager->BefGameData()->play_user_id, 1) << "the snapshot stays the copy before 7";
  EXPECT_EQ(updates, 2);

  ASSERT_TRUE(Merge({{"play_user_id", 4}})) << "no version: applied";
  EXPECT_EQ(manager->PlayUserID(), 4);
  EXPECT_EQ(manager->BefGameData()->play_user_id, 1) << "no version: no new snapshot";
  // The record without a version left the held version at 7, so another 7 still counts as old.
  EXPECT_FALSE(Merge({{"processing_id", 7}, {"play_user_id", 5}}));
  EXPECT_EQ(manager->PlayUserID(), 4);

  // Another game's record, text that isn't JSON and empty text are all refused without a
  // notification.
  EXPECT_FALSE(manager->SetSpeedData(R"({"memory_game":{}})"));
  EXPECT_FALSE(manager->SetSpeedData("not json"));
  EXPECT_FALSE(manager->SetSpeedData(""));
  // The three updates are versions 6 and 7 and the record without a version.
  EXPECT_EQ(updates, 3);
}

TEST_F(SPDGameDataManagerTest, TheCardCacheKeepsTheFirstOfTwinIdsAndIsRefreshedEvenWhenIgnored) {
  // Both twins have id 1, but the first belongs to local user 2 and the second to user 1. If the
  // second won, the number would be 9 and IsCurrentCard(1) would be false.
  json cards = {{{"card_id", 1}, {"card_type", 2}, {"card_number", 5}, {"user_id", 2}},
                {{"card_id", 1}, {"card_type", 3}, {"card_number", 9}, {"user_id", 1}},
                {{"card_id", 2}, {"card_type", 1}, {"card_number", 13}, {"user_id", 1}}};
  ASSERT_TRUE(Merge({{"processing_id", 3}, {"card_all_list", cards}, {"ready_user_ids", {1, 2}}}));
  ASSERT_NE(manager->GetCardData(1), nullptr);
  EXPECT_EQ(manager->GetCardData(1)->card_number, 5);
  EXPECT_TRUE(manager->IsCurrentCard(1));
  EXPECT_FALSE(manager->IsCurrentCard(2));
  EXPECT_FALSE(manager->IsCurrentCard(99));
  EXPECT_EQ(manager->GetCardData(99), nullptr);
  EXPECT_TRUE(manager->IsGameCreated());

  // Version 2 is older than the held 3. Had it been applied, the card list would be empty and
  // player 3 would be ready.
  EXPECT_FALSE(Merge(
      {{"processing_id", 2}, {"ready_user_ids", {1, 2, 3}}, {"card_all_list", json::array()}}));
  EXPECT_NE(manager->GetCardData(1), nullptr) << "the cache is rebuilt from the held record";
  manager->InitPlayerPosition();
  EXPECT_EQ(manager->GetClearTimeString(2), "00:00") << "a ready player has an entry";
  EXPECT_EQ(manager->GetClearTimeString(3), "--:--") << "ready only in the ignored record";
  EXPECT_EQ(manager->GetClearTimeString(4), "--:--");
}

// Seats are dealt in hand order, starting at the bottom with the local player and wrapping round.
// With hands 1, 2, 3, 4 and local player 3, the bottom is 3, the right 4, the top 1 and the left
// 2. Three players leave the top free, and two sit opposite each other.
TEST_F(SPDGameDataManagerTest, SeatsFollowTheHandOrderFromTheLocalPlayer) {
  struct Case {
    std::vector<int> hands;
    int local;
    bool observer;
    std::vector<P> seats;  // per hand, in hand order
  } cases[] = {
      {{1}, 1, false, {P::Bottom}},
      {{1, 2}, 2, false, {P::Top, P::Bottom}},
      {{1, 2, 3}, 2, false, {P::Left, P::Bottom, P::Right}},
      {{1, 2, 3, 4}, 3, false, {P::Top, P::Left, P::Bottom, P::Right}},
      {{5, 1, 3}, 9, true, {P::Left, P::Bottom, P::Right}},  // the owner (1) sits at the bottom
      {{5, 6, 7}, 9, true, {P::Bottom, P::Right, P::Left}},  // no owner's hand: the first
      {{5, 6, 7}, 9, false, {P::Bottom, P::Right, P::Left}},
  };
  for (const Case& c : cases) {
    hosted.app->SetIsObserver(c.observer);
    common::UserDataManager::SetUserID(c.local);
    json hands = json::array();
    for (int id : c.hands) hands.push_back(Hand(id));
    json cards = {{{"card_id", 1}, {"card_type", 1}, {"card_number", 1}, {"user_id", c.hands[0]}}};
    // No processing_id is sent, so each case replaces the hands of the one before.
    ASSERT_TRUE(Merge({{"card_all_list", cards}, {"hand_list", hands}}));
    manager->InitPlayerPosition();
    for (std::size_t i = 0; i < c.hands.size(); ++i) {
      EXPECT_EQ(manager->GetPlayerPosition(c.hands[i]), c.seats[i])
          << c.hands.size() << " hands, hand " << i << (c.observer ? " observing" : "");
      EXPECT_TRUE(manager->HasSeat(c.hands[i])) << "never ready, still seated";
    }
  }
  // An unknown user is also reported at the top, so only HasSeat tells a real top seat from this
  // fallback.
  EXPECT_EQ(manager->GetPlayerPosition(42), P::Top);
  EXPECT_FALSE(manager->HasSeat(42));
}

TEST_F(SPDGameDataManagerTest, AFifthHandGetsNoSeat) {
  json hands = json::array();
  for (int id : {1, 2, 3, 4, 5}) hands.push_back(Hand(id));
  json cards = {{{"card_id", 1}, {"card_type", 1}, {"card_number", 1}, {"user_id", 1}}};
  ASSERT_TRUE(Merge({{"card_all_list", cards}, {"hand_list", hands}}));
  manager->InitPlayerPosition();
  // Counting from local player 2, the order is 2, 3, 4, 5, 1, which leaves player 1 over once the
  // four seats are taken.
  EXPECT_EQ(manager->GetPlayerPosition(2), P::Bottom);
  for (int id : {2, 3, 4, 5}) EXPECT_TRUE(manager->HasSeat(id)) << id;
  EXPECT_FALSE(manager->HasSeat(1)) << "the fifth from the local player";
}

TEST_F(SPDGameDataManagerTest, ClearTimesAreMinutesAndSecondsFromTheClocksZero) {
  struct Case {
    // Whole hours are dropped and so is the sign: 3723 seconds are 1 h 2 min 3 s and show as
    // 02:03.
    long long seconds;
    const char* text;
  } cases[] = {{0, "00:00"}, {65, "01:05"}, {3723, "02:03"}, {-7, "00:07"}, {599, "09:59"}};
  for (const Case& c : cases)
    EXPECT_EQ(SPDGameDataManager::FormatTime(std::chrono::seconds(c.seconds)), c.text) << c.seconds;

  ASSERT_TRUE(
      Merge({{"start_time", 1000}, {"hand_list", {Hand(1, {0, 0, 0, 0}, 0, 1070, 1), Hand(2)}}}));
  // From 1000 to 1070 is 70 seconds, but the time shown is 65, five seconds less than the plain
  // difference.
  EXPECT_EQ(manager->GetServerClearTimeString(1), "01:05");
  EXPECT_EQ(manager->GetServerClearTimeString(2), "") << "not cleared";
  EXPECT_EQ(manager->GetServerClearTimeString(3), "") << "no hand";
  EXPECT_EQ(manager->GetRank(1), 1);
  EXPECT_EQ(manager->GetRank(3), 4) << "no hand: last";
}

TEST(SPDGameData, CountsIgnoreEmptySlotsAndClearingIsTheRemainingCount) {
  SPDGameData record;
  record.user_ids = std::vector<int32_t>{1, 2, 3};
  // Each row gives user, remaining count, end time, rank and slots. Player 3 has no cards
  // remaining but still a 9 in a slot, which separates the two ways of telling who is finished.
  record.hand_list = {
      {1, 3, 0, 0, {0, 7, 0, 8}}, {2, 0, 50, 1, {0, 0, 0, 0}}, {3, 0, 60, 2, {9, 0, 0, 0}}};
  record.deck_list = {{1, {0, 4, 5}}};
  record.play_user_id = 1;
  EXPECT_EQ(record.GetHandCardCount(1), 2);
  EXPECT_EQ(record.GetDeckCardCount(1), 2);
  // Player 2 has no deck entry, which counts as zero cards.
  EXPECT_EQ(record.GetDeckCardCount(2), 0);
  EXPECT_TRUE(record.IsClearUser(3)) << "remain_count decides, not the slots";
  EXPECT_FALSE(record.IsClearUser(1));
  EXPECT_FALSE(record.IsClearUser(4));
  EXPECT_EQ(record.GetPlayUserRemainingCardCount(), 3);
  EXPECT_EQ(record.GetExistsClearPlayerNum(), 2);
  EXPECT_EQ(record.GetClearPlayerNum(), 2);
  // Three user ids less the two cleared players, 2 and 3.
  EXPECT_EQ(record.GetRemainingPlayerNum(), 1);
  EXPECT_TRUE(record.IsPlayCard());
}

// A readable reply replaces the held master. An unreadable one makes SetData return false, yet a
// usable built-in master is held afterwards.
TEST(SPDMasterManager, ReadsTheMasterAndKeepsTheBuiltInOneForUnreadableReplies) {
  SPDMasterManager master;
  EXPECT_EQ(master.GetInformationInterval(), 0) << "nothing held: the poll is off";
  ASSERT_TRUE(master.SetData(R"({"speed_master":{"default_field_card_table":[
      {"number_of_players":3,"default_number_of_cards":3,"number_of_cards_table":[3,2]}],
      "get_information_interval":8}})"));
  EXPECT_EQ(master.GetNumberOfCarsTable(3), (std::vector<int32_t>{3, 2}));
  // A master without a row for the player count falls back to 2, 3, 4, which differs from the
  // built-in table checked below.
  EXPECT_EQ(master.GetNumberOfCarsTable(2), (std::vector<int32_t>{2, 3, 4})) << "no row";
  EXPECT_EQ(master.GetInformationInterval(), 8);
  ASSERT_TRUE(master.SetData(R"({"default_field_card_table":[],"get_information_interval":4})"))
      << "without speed_master the whole object is the master";
  EXPECT_EQ(master.GetInformationInterval(), 4);

  // The entry with interval 9 has no card table and is refused as a whole: the interval read
  // afterwards is the built-in 5.
  for (const char* bad : {"", "{", "[]", R"({"speed_master":{"get_information_interval":9}})",
                          R"({"speed_master":5})", R"({"other":1})"}) {
    // A new manager for each reply keeps the result of one from hiding a failure in the next.
    SPDMasterManager fresh;
    EXPECT_FALSE(fresh.SetData(bad)) << bad;
    ASSERT_TRUE(fresh.SpeedMaster()) << bad;
    EXPECT_EQ(fresh.GetInformationInterval(), 5) << bad;
    EXPECT_EQ(fresh.GetNumberOfCarsTable(3), (std::vector<int32_t>{2, 3})) << bad;
    EXPECT_EQ(fresh.GetNumberOfCarsTable(2), (std::vector<int32_t>{2})) << bad;
  }
}

}  // namespace
}  // namespace speed::testing
