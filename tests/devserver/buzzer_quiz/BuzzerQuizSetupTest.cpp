// The buzzer quiz's server rules up to the first question: master, ready, create, next.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "BuzzerQuizServerFixture.h"

namespace devserver::testing {
namespace {

namespace http = boost::beast::http;

TEST_F(BuzzerQuizServerFixture, TheRecordIsMadeWithTheSessionsPlayersAndIsWholeInEveryReply) {
  // The request comes from the watching player, who may read the game but must not appear among
  // its players.
  auto info = ClientFor(3).Get(base);
  ASSERT_EQ(info.status, 200u) << info.body;
  const auto& r = info.json["buzzer_quiz"];
  EXPECT_EQ(r["user_ids"], (std::vector<int>{Id(0), Id(1), Id(2)})) << "observers apart";
  for (const char* key : {"ready_user_ids", "number_of_questions", "end_score", "genre_id",
                          "genre_type", "question_data", "quiz_progress", "answer_user_id",
                          "answer_char_indexes", "answer_status", "player_data", "is_finished"}) {
    EXPECT_TRUE(r.contains(key)) << key;
  }
  // Zero questions marks a game whose rules have not been set yet; other tests use the same value
  // to tell that no create went through.
  EXPECT_EQ(r["number_of_questions"], 0);
}

TEST_F(BuzzerQuizServerFixture, MasterOffersAscendingChoicesAndTheSources) {
  auto reply = ClientFor(3).Get(base + "/master");
  ASSERT_EQ(reply.status, 200u);
  const auto& m = reply.json["buzzer_quiz_master"];
  for (const char* key : {"number_of_questions", "end_scores"}) {
    auto values = m[key].get<std::vector<int>>();
    ASSERT_FALSE(values.empty()) << key;
    EXPECT_TRUE(std::is_sorted(values.begin(), values.end())) << key;
  }
  EXPECT_GT(m["quiz_limit_time"].get<int>(), 0);
  EXPECT_GT(m["answer_time"].get<int>(), 0);
  EXPECT_GT(m["default_sfx_volume"].get<double>(), 0);
  EXPECT_GE(m["genre_data"].size(), 2u);
  bool offeredSet = false;
  // At least one user-made set must have 10 questions or more. The test of user-made sets searches
  // the master data for such a set and cannot run without it.
  for (const auto& s : m["user_quizzes"]) offeredSet |= s["question_count"].get<int>() >= 10;
  EXPECT_TRUE(offeredSet);
  EXPECT_LE(m["default_end_score"].get<int>(), m["default_number_of_question"].get<int>());
  EXPECT_EQ(ClientFor(0).Patch(base + "/master").status, 405u);
}

TEST_F(BuzzerQuizServerFixture, ReadyIsIdempotentAndPushedToEveryMember) {
  ASSERT_EQ(Patch(1, "ready").status, 200u);
  auto first = ExpectPushToAll("BuzzerQuizReady");
  ASSERT_EQ(Patch(1, "ready").status, 200u);
  // Unlike a repeated next, a repeated ready is pushed again. The user must still be listed just
  // once, which the comparison of the two records shows.
  auto again = ExpectPushToAll("BuzzerQuizReady");
  EXPECT_EQ(first, again) << "a repeat changes nothing";
  EXPECT_EQ(again["ready_user_ids"], (std::vector<int>{Id(1)}));
  EXPECT_EQ(again["number_of_questions"], 0) << "the whole record travels with the push";
  EXPECT_EQ(Patch(3, "ready").status, 403u);
}

TEST_F(BuzzerQuizServerFixture, OnlyTheOwnerCreatesAndASecondCreateChangesNothing) {
  // One refused player takes part and the other only watches, so being a member of the session is
  // not enough to create. The record is then read to make sure that neither attempt left rules
  // behind.
  for (int member : {1, 3}) {
    auto refused = ClientFor(member).Post(base, CreateBody(5, 3));
    EXPECT_EQ(refused.status, 403u) << member;
    EXPECT_FALSE(refused.FirstError().empty());
  }
  auto untouched = Record();
  EXPECT_TRUE(untouched.is_null() || untouched["number_of_questions"] == 0) << untouched;

  auto created = Create(10, 5, 2, 1);
  ASSERT_EQ(created.status, 200u) << created.body;
  auto record = ExpectPushToAll("BuzzerQuizCreated");
  // The creator's reply and the push to everyone hold the same record, so the creator needs no
  // second request to be in step with the others.
  EXPECT_EQ(record, created.json["buzzer_quiz"]);
  EXPECT_EQ(record["number_of_questions"], 10);
  EXPECT_EQ(record["end_score"], 5);
  EXPECT_EQ(record["genre_id"], 2);
  EXPECT_EQ(record["genre_type"], 1);
  EXPECT_EQ(record["quiz_progress"], 0);
  ASSERT_EQ(record["question_data"].size(), 10u);
  // A set drops duplicates, so ten ids left from ten questions prove that no question was drawn
  // twice.
  std::set<int> ids;
  for (const auto& q : record["question_data"]) ids.insert(q["id"].get<int>());
  EXPECT_EQ(ids.size(), 10u) << "no question twice";
  ASSERT_EQ(record["player_data"].size(), 3u);
  for (const auto& p : record["player_data"]) {
    EXPECT_EQ(p["point"], 0);
    EXPECT_EQ(p["can_answer"], true);
  }

  auto before = Record();
  // The second create asks for other rules, 5 questions and end score 3 instead of 10 and 5. It is
  // answered with 200, yet the record must equal the one read before.
  auto second = Create(5, 3, 1, 1);
  EXPECT_EQ(second.status, 200u);
  EXPECT_EQ(Record(), before);
  // No second push: the next frame anyone sees is the next question.
  ASSERT_EQ(Patch(2, "next/0").status, 200u);
  EXPECT_EQ(ExpectPushToAll("BuzzerQuizNext")["quiz_progress"], 1);
}

TEST_F(BuzzerQuizServerFixture, AUserMadeSetGivesOnlyItsOwnQuestions) {
  auto master = ClientFor(0).Get(base + "/master").json["buzzer_quiz_master"];
  // Ids of sets are taken from the master data rather than written down here. If several sets
  // qualify, the last one is used; an id of 0 means that none was found.
  int setId = 0, size = 0;
  for (const auto& s : master["user_quizzes"]) {
    if (s["question_count"].get<int>() >= 10) {
      setId = s["id"];
      size = s["question_count"];
    }
  }
  ASSERT_NE(setId, 0);
  // Genre type 2 draws from a user-made set, which is not filled up from other questions as a
  // genre is. One question more than the set holds is therefore refused, and the refusal leaves
  // the game uncreated, so the create that follows can succeed.
  EXPECT_EQ(Create(size + 1, 3, setId, 2).status, 422u);
  auto created = Create(size, 3, setId, 2);
  ASSERT_EQ(created.status, 200u) << created.body;
  EXPECT_EQ(created.json["buzzer_quiz"]["question_data"].size(), static_cast<std::size_t>(size));
}

TEST_F(BuzzerQuizServerFixture, MalformedRequestsAreRefusedAndChangeNothing) {
  // The statuses follow a pattern. 400 means the text cannot be read at all: broken JSON, a body
  // that is not an object, or a progress that is not a plain number, such as 01 or -1. 422 means
  // it was read but a field is absent, of the wrong type or out of range. 404 is an unknown path
  // and 405 a known path with the wrong method. The answer cases get 422 although no question is
  // open.
  struct Case {
    http::verb method;
    std::string path;  // below the game's base
    std::string body;
    unsigned status;
  } cases[] = {
      {http::verb::post, "", "", 422},
      {http::verb::post, "", "{", 400},
      {http::verb::post, "", "[1]", 400},
      {http::verb::post, "", R"({"buzzer_quiz":1})", 422},
      {http::verb::post, "", R"({"buzzer_quiz":{"number_of_questions":5,"end_score":3}})", 422},
      {http::verb::post, "",
       R"({"buzzer_quiz":{"number_of_questions":"5","end_score":3,"genre_id":1,"genre_type":1}})",
       422},
      {http::verb::post, "",
       R"({"buzzer_quiz":{"number_of_questions":0,"end_score":3,"genre_id":1,"genre_type":1}})",
       422},
      {http::verb::post, "",
       R"({"buzzer_quiz":{"number_of_questions":5,"end_score":-1,"genre_id":1,"genre_type":1}})",
       422},
      {http::verb::post, "",
       R"({"buzzer_quiz":{"number_of_questions":5,"end_score":3,"genre_id":99,"genre_type":1}})",
       422},
      {http::verb::post, "",
       R"({"buzzer_quiz":{"number_of_questions":5,"end_score":3,"genre_id":1,"genre_type":7}})",
       422},
      {http::verb::post, "",
       R"({"buzzer_quiz":{"number_of_questions":5000,"end_score":3,"genre_id":1,"genre_type":1}})",
       422},
      {http::verb::patch, "next/abc", "", 400},
      {http::verb::patch, "next/01", "", 400},
      {http::verb::patch, "next/-1", "", 400},
      {http::verb::patch, "answer/1", "", 422},
      {http::verb::patch, "answer/1", R"({"buzzer_quiz":{"index":"2"}})", 422},
      {http::verb::patch, "answer/1", R"({"index":2})", 422},
      {http::verb::patch, "next", "", 404},
      {http::verb::patch, "next/1/2", "", 404},
      {http::verb::get, "next/0", "", 405},
      {http::verb::delete_, "", "", 405},
  };
  auto before = Record();
  for (const auto& c : cases) {
    // An empty path must give the base itself, without a slash at its end, since the create
    // request goes to exactly that address.
    std::string target = base + (c.path.empty() ? "" : "/" + c.path);
    // All cases are sent by the owner, who may create and play, so no refusal here can come from
    // missing rights.
    auto reply = ClientFor(0).Request(c.method, target, c.body);
    EXPECT_EQ(reply.status, c.status) << c.path << " " << c.body << ": " << reply.body;
    EXPECT_FALSE(reply.FirstError().empty()) << c.path << " " << c.body;
  }
  EXPECT_EQ(Record(), before);
}

TEST_F(BuzzerQuizServerFixture, NextIsAcceptedOncePerQuestionAndOnlyAfterItEnded) {
  EXPECT_EQ(Patch(1, "next/0").status, 409u) << "no rules yet";
  ASSERT_EQ(Create(5, 20).status, 200u);
  ExpectPushToAll("BuzzerQuizCreated");
  EXPECT_EQ(Patch(3, "next/0").status, 403u) << "observers send nothing";
  // The number in a next request is the question the client has just finished. Behind the game's
  // progress it is a repeat and gets 200 with the current record; equal to it, the question must
  // have ended; ahead of it, it is refused. Here the progress is 0, so next/1 is ahead.
  EXPECT_EQ(Patch(1, "next/1").status, 409u) << "ahead of the game";

  ASSERT_EQ(Patch(1, "next/0").status, 200u);
  EXPECT_EQ(ExpectPushToAll("BuzzerQuizNext")["quiz_progress"], 1);
  // Every client repeats the request: repeats are answered and change nothing.
  for (int player : {0, 2, 1}) {
    auto repeat = Patch(player, "next/0");
    EXPECT_EQ(repeat.status, 200u);
    EXPECT_EQ(repeat.json["buzzer_quiz"]["quiz_progress"], 1);
  }
  // The same request as before, refused for another reason: the progress is now 1, so the number
  // fits, but nobody has answered and no time-up has been reported.
  EXPECT_EQ(Patch(0, "next/1").status, 409u) << "question 1 is still open";

  ASSERT_EQ(Patch(2, "buzzer_timeup/1").status, 200u);
  ExpectPushToAll("BuzzerQuizBuzzerTimeUp");
  ASSERT_EQ(Patch(0, "next/1").status, 200u);
  // The first frame after the time-up is the one next push: the repeats pushed nothing.
  auto record = ExpectPushToAll("BuzzerQuizNext");
  EXPECT_EQ(record["quiz_progress"], 2);
  // The new question must start without an answer left over from the one before, or clients would
  // show old picks.
  EXPECT_EQ(record["answer_status"], 0);
  EXPECT_EQ(record["answer_char_indexes"], nlohmann::json::array());
}

}  // namespace
}  // namespace devserver::testing
