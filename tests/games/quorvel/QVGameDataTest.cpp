// The voting record: who leads a question, when a window is over, whether the game exists, and
// how pushed JSON merges into the held record.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Json.h"
#include "games/quorvel/data/QVGameDataManager.h"
#include "support/LoggedWorld.h"

namespace quorvel::testing {
namespace {

// Builds question 1 with one answer for each vote count. User ids start at 11, so {1, 2, 0} gives
// user 11 one vote, user 12 two and user 13 none.
QVOrderData Question(std::vector<int> votes) {
  QVOrderData order;
  order.order = 1;
  int id = 10;
  for (int v : votes) order.answer_data.push_back({++id, "", "user", v});
  return order;
}

std::vector<int> Ids(const std::vector<QVAnswerData>& answers) {
  std::vector<int> ids;
  for (const auto& a : answers) ids.push_back(a.user_id);
  return ids;
}

// Ties keep the order of the answers: {2, 0, 2} gives 11 and 13. When the highest count is 0
// everyone is level, yet the list of leaders is empty, so callers must be ready for no leader at
// all.
TEST(QVOrderData, MostVotesKeepsEveryTiedLeaderInOrderAndNobodyWithoutVotes) {
  struct Case {
    std::vector<int> votes;
    int most;
    std::vector<int> leaders;
  } cases[] = {
      {{1, 2, 0}, 2, {12}},
      {{2, 0, 2}, 2, {11, 13}},
      {{1, 1, 1}, 1, {11, 12, 13}},
      {{0, 0, 0}, 0, {}},
      {{}, 0, {}},
  };
  for (const auto& c : cases) {
    QVOrderData order = Question(c.votes);
    EXPECT_EQ(order.GetMostVotesCount(), c.most);
    EXPECT_EQ(Ids(order.GetMostVotesAnswerData()), c.leaders);
  }
}

// Questions are looked up by their own order number and not by their index in the list, so the
// second one is given number 2 before it is stored.
TEST(QVGameData, TotalsAndLeadersAreReadPerQuestionNumber) {
  QVGameData record;
  QVOrderData first = Question({1, 2, 0}), second = Question({0, 0, 0});
  second.order = 2;
  record.orders = {{first, second}};
  EXPECT_EQ(record.GetTotalNumberOfVotes(1), 3);
  EXPECT_EQ(record.GetMostVotes(1), 2);
  EXPECT_EQ(Ids(record.MostVotesAnswerData(1)), (std::vector<int>{12}));
  EXPECT_EQ(record.GetTotalNumberOfVotes(2), 0);
  EXPECT_TRUE(record.MostVotesAnswerData(2).empty());
  EXPECT_EQ(record.GetTotalNumberOfVotes(9), 0) << "an unknown question has nothing";
  // A null question counts as one without votes.
  EXPECT_EQ(QVGameData::GetMostVotes(nullptr), 0);
  EXPECT_EQ(record.CurrentAnswerCount(), 0) << "current_order 0 names no question";
  record.current_order = 2;
  // Question 2 has three answers with no votes, so this counts the answers themselves and not the
  // votes cast on them.
  EXPECT_EQ(record.CurrentAnswerCount(), 3);
}

// The end second still belongs to the window: with an end of 200, time 200 is not over and 201 is.
// Both windows touch 200, and the result window runs on until 210 has passed.
TEST(QVGameData, AWindowIsOverOnlyAfterItsLastSecond) {
  QVGameData record;
  record.answer_time = {100, 200};
  record.result_time = {200, 210};
  struct Case {
    long now;
    bool answerUp, resultUp;
  } cases[] = {{199, false, false},
               {200, false, false},
               {201, true, false},
               {210, true, false},
               {211, true, true}};
  for (const auto& c : cases) {
    EXPECT_EQ(record.IsTimeUp(c.now), c.answerUp) << c.now;
    EXPECT_EQ(record.IsResultTimeUp(c.now), c.resultUp) << c.now;
  }
}

class QVGameDataManagerTest : public LoggedWorld {
 protected:
  // The base class is constructed before this initializer runs, so the object is created after the
  // world's own setup in its constructor. Each test gets a new manager with an empty record.
  QVGameDataManager* data = engine::GameObject::Create("Data")->AddComponent<QVGameDataManager>();
};

// The manager and the record answer different questions. The manager reports a rule as soon as an
// orders list has arrived, even an empty one, while the record wants at least one question in it.
// A null orders member counts as absent.
TEST_F(QVGameDataManagerTest, OrdersAbsentEmptyAndPresentAreThreeDifferentThings) {
  struct Case {
    const char* json;
    bool managerCreated, recordCreated;
  } cases[] = {
      {R"({"quorvel":{"current_order":0}})", false, false},
      {R"({"quorvel":{"orders":[]}})", true, false},
      {R"({"quorvel":{"orders":[{"order":1,"question_id":4,"answer_data":[]}]}})", true, true},
      {R"({"quorvel":{"orders":null}})", false, false},
  };
  for (const auto& c : cases) {
    // Records merge, so without this clear the orders of an earlier case would still be there in a
    // case whose text has none.
    data->ClearGameData();
    ASSERT_TRUE(data->SetGameData(c.json)) << c.json;
    EXPECT_EQ(data->IsRuleCreated(), c.managerCreated) << c.json;
    EXPECT_EQ(data->GameData().IsRuleCreated(), c.recordCreated) << c.json;
  }
}

// Writing out an empty list instead would turn "not created yet" into "created without questions"
// for whoever reads the JSON back.
TEST_F(QVGameDataManagerTest, AnAbsentOrdersMemberStaysAbsentInTheRecordsJson) {
  ASSERT_TRUE(data->SetGameData(R"({"quorvel":{"user_ids":[1,2],"current_order":0}})"));
  auto json = engine::json::Parse(data->GameData().ToJson());
  ASSERT_TRUE(json);
  EXPECT_FALSE(json->contains("orders"));
  EXPECT_EQ((*json)["user_ids"], nlohmann::json::array({1, 2}));
}

// The second text holds a single member, and everything from the first must survive it, nested
// values included. Each accepted text tells the listeners once, which makes two updates.
TEST_F(QVGameDataManagerTest, AMergeKeepsWhatTheTextLacksAndTellsTheListeners) {
  int updates = 0;
  auto connection = data->UpdateGameDataListener().Connect([&](const QVGameData&) { ++updates; });
  ASSERT_TRUE(data->SetGameData(R"({"quorvel":{"current_order":2,"share_url":"http://a/s",
      "answer_time":{"start":5,"schedule_end":20},
      "orders":[{"order":2,"question_id":7,"answer_data":[{"user_id":3,"vote_count":1}]}]}})"));
  ASSERT_TRUE(data->SetGameData(R"({"quorvel":{"is_finished":true}})"));
  const QVGameData& record = data->GameData();
  EXPECT_EQ(record.current_order, 2);
  EXPECT_TRUE(record.is_finished);
  EXPECT_EQ(record.answer_time.schedule_end, 20);
  ASSERT_NE(data->CurrentOrderData(), nullptr);
  EXPECT_EQ(data->CurrentOrderData()->question_id, 7);
  EXPECT_EQ(data->CurrentAnswerData()[0].vote_count, 1);
  EXPECT_EQ(updates, 2);

  // Text that does not parse, has no quorvel member, or holds something other than an object there
  // is refused as a whole: the call returns false and the held record stays as it was.
  for (const char* refused : {"", "{}", R"({"other":{}})", "not json", R"({"quorvel":[1]})"})
    EXPECT_FALSE(data->SetGameData(refused)) << refused;
  EXPECT_EQ(updates, 2) << "a refusal raises nothing";
  EXPECT_EQ(data->GameData().current_order, 2);
}

TEST_F(QVGameDataManagerTest, TheVoteFlagAndTheShareText) {
  EXPECT_FALSE(data->IsVoted());
  data->Voted(true);
  EXPECT_TRUE(data->IsVoted());
  ASSERT_TRUE(data->SetGameData(R"({"quorvel":{"share_url":"http://x/share"}})"));
  // Searching backwards from position 0 can match at the very start and nowhere else, so this
  // checks a prefix: the share address stands alone on the first line.
  EXPECT_EQ(data->HashTag().rfind("http://x/share\n", 0), 0u);
}

// Both times are compared with each other and with 0, not with a fixed value, so the test does not
// depend on what time is filled in.
TEST(QVPastAggregationResultData, DummyDataFillsFiveImagesAndOneTime) {
  QVPastAggregationResultData past;
  past.SetDummyData();
  EXPECT_EQ(past.voting_user_images, (std::vector<std::string>{"a", "b", "c", "d", "e"}));
  EXPECT_EQ(past.play_time, past.browsing_deadline);
  EXPECT_GT(past.play_time, 0);
}

}  // namespace
}  // namespace quorvel::testing
