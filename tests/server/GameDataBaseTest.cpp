// The game record bases: the ready rules, partial merges and refused members.
#include <gtest/gtest.h>

#include "server/GameDataBase.h"
#include "server/GameDataManagerBase.h"
#include "support/ServerTestPlayer.h"

namespace {

// A nested record, so that the tests cover objects inside the game data as well as plain members.
struct Round {
  int32_t number = 0;
  std::string theme;
};
KESTRONA_JSON_RECORD(Round, number, theme)

struct TestGameData : common::GameDataBase<TestGameData> {
  int32_t quiz_progress = 0;
  std::string status;
  Round round;
  std::vector<int32_t> scores;
};
// Only the game's own members are named here; user_ids and ready_user_ids come with the base and
// still appear in the JSON.
COMMON_GAME_DATA_RECORD(TestGameData, quiz_progress, status, round, scores)

class TestGameDataManager : public common::GameDataManagerBase<TestGameData, TestGameDataManager> {
 public:
  // The record sits under a key named after the game, so a text meant for another game fails to
  // match and is refused.
  bool SetGameData(std::string_view json) { return SetGameDataByKey(json, "test_game"); }
  using GameDataManagerBase::FromJsonOverwrite;
};

// Takes optionals because an absent list and an empty one follow different rules in the tests
// below.
TestGameData Record(std::optional<std::vector<int32_t>> users,
                    std::optional<std::vector<int32_t>> ready) {
  TestGameData d;
  d.user_ids = std::move(users);
  d.ready_user_ids = std::move(ready);
  return d;
}

using Ids = std::vector<int32_t>;

}  // namespace

TEST(GameDataBase, AllAreReadyWhenBothListsHoldTheSameIdsWithTheSameRepeats) {
  struct Case {
    std::optional<Ids> users, ready;
    bool all;
    // The lists compare as multisets: order is ignored, repeats are not. So 1, 2 against 1, 2, 2
    // is not all ready although nobody is missing. The missing ids are listed once each, 5, 7, 5,
    // 9 without 7 giving 5, 9. If either list is absent the answer is a single 0, which callers
    // must not take for a user id.
    Ids notReady;
  } cases[] = {
      {Ids{3, 1, 2}, Ids{2, 3, 1}, true, {}},
      {Ids{1, 2}, Ids{1, 2, 2}, false, {}},
      {Ids{}, Ids{}, true, {}},
      {Ids{5, 7, 5, 9}, Ids{7}, false, {5, 9}},
      {Ids{1, 2}, std::nullopt, false, {0}},
      {std::nullopt, Ids{1}, false, {0}},
      {std::nullopt, std::nullopt, false, {0}},
  };
  for (const auto& c : cases) {
    auto d = Record(c.users, c.ready);
    EXPECT_EQ(d.IsAllReadyUsers(), c.all);
    EXPECT_EQ(d.NotReadyUsers(), c.notReady);
  }
  auto d = Record(Ids{1, 2}, Ids{2, 3});
  // Being ready needs the id in both lists, and having left means not being in user_ids. With
  // users 1, 2 and ready 2, 3, only 2 is ready, and 3 counts as gone.
  EXPECT_TRUE(d.IsReadyUser(2));
  EXPECT_FALSE(d.IsReadyUser(3));  // ready, but not in the game
  EXPECT_FALSE(d.IsReadyUser(1));
  EXPECT_FALSE(d.IsLeaveUser(1));
  EXPECT_TRUE(d.IsLeaveUser(3));
  EXPECT_FALSE(Record(std::nullopt, Ids{1}).IsReadyUser(1));
}

TEST(GameDataBase, WritesOnlyThePresentListsAndClonesThroughJson) {
  TestGameData d = Record(Ids{1, 2}, std::nullopt);
  d.quiz_progress = 3;
  d.round = {2, "sea"};
  EXPECT_EQ(
      d.ToJson(),
      R"({"quiz_progress":3,"round":{"number":2,"theme":"sea"},"scores":[],"status":"","user_ids":[1,2]})");
  TestGameData copy = d.DeepCloneByJsonUtility();
  EXPECT_EQ(copy.ToJson(), d.ToJson());
  // The copy is made by writing and parsing JSON, so an absent list has to stay absent and not
  // come back empty.
  EXPECT_FALSE(copy.ready_user_ids.has_value());
}

TEST(GameDataManagerBase, OverwritesPresentMembersAndKeepsTheRest) {
  servertest::ServerTestPlayer player;
  engine::World::Scope scope(player.world);
  auto* manager = engine::GameObject::Create("GameData")->AddComponent<TestGameDataManager>();
  // A new holder has a record with neither list.
  EXPECT_FALSE(manager->IsAllReadyUsers());
  EXPECT_EQ(manager->NotReadyUsers(), Ids{0});
  EXPECT_FALSE(manager->IsReadyYourself());

  int updates = 0;
  // Counts notifications, to show below that an applied text raises one and a refused text none.
  auto c = manager->UpdateGameDataListener().Connect([&](const TestGameData&) { ++updates; });
  ASSERT_TRUE(manager->SetGameData(
      R"({"test_game":{"user_ids":[1,2],"quiz_progress":4,"status":"play","round":{"number":1,"theme":"a"},"scores":[5,6]}})"));
  EXPECT_EQ(updates, 1);

  ASSERT_TRUE(manager->SetGameData(R"({"test_game":{"ready_user_ids":[1]}})"));
  // This reference is read again after each later update, so the manager must merge into the same
  // record and not swap in another object.
  const TestGameData& d = manager->GameData();
  EXPECT_EQ(d.user_ids, Ids({1, 2}));
  EXPECT_EQ(d.ready_user_ids, Ids({1}));
  EXPECT_EQ(d.quiz_progress, 4);
  EXPECT_EQ(d.status, "play");
  EXPECT_EQ(d.scores, Ids({5, 6}));

  // A member of the wrong type is refused; the members beside it still apply.
  ASSERT_TRUE(manager->SetGameData(
      R"({"test_game":{"quiz_progress":"five","status":7,"user_ids":{"x":1},"scores":[7]}})"));
  // The call above returned true although three of its four members were refused; true means the
  // game's object was found, not that every member was taken.
  EXPECT_EQ(d.quiz_progress, 4);
  EXPECT_EQ(d.status, "play");
  EXPECT_EQ(d.user_ids, Ids({1, 2}));
  EXPECT_EQ(d.scores, Ids({7}));
  // Numbers out of range are refused, not wrapped.
  ASSERT_TRUE(manager->SetGameData(R"({"test_game":{"quiz_progress":99999999999}})"));
  EXPECT_EQ(d.quiz_progress, 4);

  // Texts without the game's member, or that are no object, change nothing.
  int before = updates;
  // The last text does have the game's key, but its value is an array. Both the outer text and the
  // inner value must be objects.
  for (const char* bad :
       {"", "null", "[1]", R"({"other":{}})", "{not json", R"({"test_game":[1]})"})
    EXPECT_FALSE(manager->SetGameData(bad)) << bad;
  EXPECT_EQ(updates, before);
  EXPECT_FALSE(manager->FromJsonOverwrite(std::string_view("[]")));

  // The record now has users 1, 2 and ready 1. As user 1 the local player is ready, 2 is still
  // awaited, and 3 is not in the game and so counts as having left.
  common::UserDataManager::SetUserID(1);
  EXPECT_TRUE(manager->IsReadyYourself());
  EXPECT_EQ(manager->NotReadyUsers(), Ids{2});
  EXPECT_TRUE(manager->IsLeaveUser(3));

  // Clearing returns to the state of a new holder: the lists are absent, not empty, so all-ready
  // is false again. Two empty lists would have made it true.
  manager->ClearGameData();
  EXPECT_FALSE(manager->GameData().user_ids.has_value());
  EXPECT_EQ(manager->GameData().quiz_progress, 0);
  EXPECT_FALSE(manager->IsAllReadyUsers());
}
