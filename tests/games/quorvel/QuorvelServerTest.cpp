// The voting game's server rules with plain clients on a stepped clock: who may do what, the
// windows, closing the vote, confirming, filing the past result, and repeats of lost pushes.
#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <string>

#include "devserver/GameSessionFixture.h"
#include "devtools/server/quorvel/QuorvelRules.h"

namespace devserver::testing {
namespace {

using quorvel::QuorvelRules;
using std::chrono::seconds;

// SetUp puts the server's clock at this instant and tests move it with StepClock, so window times
// can be compared to the exact second.
const auto kStart = std::chrono::system_clock::time_point(seconds(1'800'000'000));

// Members 0 to 2 are the players, 0 being the owner, and member 3 is the observer. Created, Open
// and AllVote also read the push their step causes, because pushes queue per member and one left
// unread would be taken for the next step's.
class QuorvelServerTest : public GameSessionFixture {
 protected:
  QuorvelServerTest() : GameSessionFixture("quorvel", QuorvelRules::kAppId) {}

  void SetUp() override {
    GameSessionFixture::SetUp();
    server->SetClock(kStart);
  }
  long Now() const {
    return static_cast<long>(
        std::chrono::duration_cast<seconds>(server->Now().time_since_epoch()).count());
  }
  HttpResult Patch(int member, const std::string& path, const std::string& body = {}) {
    return ClientFor(member).Patch(base + "/" + path, body);
  }
  // A candidate of 0 is an abstention, which the server takes as a vote cast.
  HttpResult Vote(int member, int candidate) {
    return Patch(member, "vote", nlohmann::json{{"quorvel", {{"user_id", candidate}}}}.dump());
  }
  // Every player ready and the game created; the created record.
  nlohmann::json Created() {
    for (int p = 0; p < 3; ++p) {
      EXPECT_EQ(Patch(p, "ready").status, 200u);
      ExpectPushToAll("QuorvelReady");
    }
    auto created = ClientFor(0).Post(base, nullptr);
    EXPECT_EQ(created.status, 200u) << created.body;
    return ExpectPushToAll("QuorvelCreated");
  }
  // The next question opened by player 0.
  nlohmann::json Open(int order) {
    // The path counts from 0 while the record's current_order counts from 1: next/0 gives
    // current_order 1.
    EXPECT_EQ(Patch(0, "next/" + std::to_string(order)).status, 200u);
    return ExpectPushToAll("QuorvelNext");
  }
  // Every player votes for the next player; the closing push.
  nlohmann::json AllVote() {
    // Player 0 votes for 1, 1 for 2 and 2 for 0, so each candidate gets one vote. Only the third
    // vote closes the question, which is why a single push is read.
    for (int p = 0; p < 3; ++p) EXPECT_EQ(Vote(p, Id((p + 1) % 3)).status, 200u) << p;
    return ExpectPushToAll("QuorvelVote");
  }
  // No channel frame arrives for the member within a short wait.
};

TEST_F(QuorvelServerTest, TheMasterIsTheBankUntilTheAskerHasItsVersion) {
  auto first = ClientFor(3).Get(base + "/master?version=0");
  ASSERT_EQ(first.status, 200u);
  const auto& master = first.json["quorvel_master"];
  EXPECT_FALSE(master["not_modified"].get<bool>());
  ASSERT_GE(master["question_data"].size(), 30u);
  std::set<int> ids;
  for (const auto& q : master["question_data"]) {
    ids.insert(q["id"].get<int>());
    EXPECT_FALSE(q["text"]["ja"].get<std::string>().empty());
    EXPECT_FALSE(q["text"]["en"].get<std::string>().empty());
  }
  // The set drops repeated ids, so equal sizes mean each question's id is unique.
  EXPECT_EQ(ids.size(), master["question_data"].size());
  auto again =
      ClientFor(0).Get(base + "/master?version=" + std::to_string(master["version"].get<int>()));
  EXPECT_TRUE(again.json["quorvel_master"]["not_modified"].get<bool>());
}

TEST_F(QuorvelServerTest, OnlyTheOwnerCreatesOnceAndOrdersAreAbsentBefore) {
  EXPECT_FALSE(ClientFor(1).Get(base).json["quorvel"].contains("orders"));
  // A player and the observer are refused with 403 for their role; the owner's second try at the
  // end gets 409 because a game exists.
  EXPECT_EQ(ClientFor(1).Post(base, nullptr).status, 403u);
  EXPECT_EQ(ClientFor(3).Post(base, nullptr).status, 403u);
  nlohmann::json record = Created();
  ASSERT_EQ(record["orders"].size(), 5u);
  EXPECT_EQ(record["current_order"], 0);
  std::set<int> questions;
  for (const auto& order : record["orders"]) {
    questions.insert(order["question_id"].get<int>());
    ASSERT_EQ(order["answer_data"].size(), 3u) << "one candidate per player, no observer";
    for (int p = 0; p < 3; ++p) {
      const auto& a = order["answer_data"][static_cast<size_t>(p)];
      EXPECT_EQ(a["user_id"], Id(p));
      EXPECT_EQ(a["vote_count"], 0);
      EXPECT_FALSE(a["user_name"].get<std::string>().empty());
      EXPECT_NE(a["user_image"].get<std::string>().find("http"), std::string::npos);
    }
  }
  EXPECT_EQ(questions.size(), 5u);
  EXPECT_EQ(ClientFor(0).Post(base, nullptr).status, 409u);
}

TEST_F(QuorvelServerTest, ObserversAndBadBodiesAreRefused) {
  Created();
  // The body with user_id 0 would be a valid abstention from a player, so the 403 comes from the
  // role and not from the content.
  for (const char* path : {"next/0", "vote", "confirm_result", "finish_confirm_result", "restart",
                           "past_voting_results_open", "past_voting_results_close"})
    EXPECT_EQ(Patch(3, path, R"({"quorvel":{"user_id":0}})").status, 403u) << path;
  // A question has to be open here, otherwise the votes below would fail for that reason and the
  // bodies would go untested.
  Open(0);
  // A string or a fraction is not turned into an id, and 999 is well formed but names no
  // candidate.
  for (const char* body : {"", "{}", R"({"quorvel":{}})", R"({"quorvel":{"user_id":"1"}})",
                           R"({"quorvel":{"user_id":1.5}})", R"({"quorvel":{"user_id":999}})"})
    EXPECT_GE(Patch(1, "vote", body).status, 400u) << body;
  for (const char* path : {"next/x", "next/-1", "next/", "next/1/2", "nothing"})
    EXPECT_GE(Patch(1, path).status, 400u) << path;
  EXPECT_EQ(Patch(1, "restart").status, 403u) << "only the owner restarts";
  EXPECT_EQ(ClientFor(1).Request(boost::beast::http::verb::delete_, base + "/vote").status, 405u);
}

TEST_F(QuorvelServerTest, NextOpensFifteenSecondsToAnswerAndTenToSeeTheResult) {
  Created();
  EXPECT_EQ(Patch(1, "next/1").status, 409u) << "no question 1 is open yet";
  // Read before opening; the stepped clock gives the server the same second. With now = T the
  // answers run from T to T + 15 and the result from T + 15 to T + 25.
  long now = Now();
  nlohmann::json record = Open(0);
  EXPECT_EQ(record["current_order"], 1);
  EXPECT_EQ(record["answer_time"], (nlohmann::json{{"start", now}, {"schedule_end", now + 15}}));
  EXPECT_EQ(record["result_time"],
            (nlohmann::json{{"start", now + 15}, {"schedule_end", now + 25}}));
  EXPECT_EQ(Patch(0, "next/1").status, 409u) << "not before the confirmation";
}

TEST_F(QuorvelServerTest, TheVoteClosesWhenEveryoneHasVotedAndTheFirstVoteCounts) {
  Created();
  Open(0);
  EXPECT_EQ(Vote(0, Id(1)).status, 200u);
  EXPECT_EQ(Vote(0, Id(2)).status, 200u) << "a repeat is answered";
  EXPECT_EQ(Vote(1, 0).status, 200u) << "an abstention counts as voted";
  EXPECT_EQ(Patch(0, "confirm_result").status, 409u) << "the vote is still open";
  // Four seconds in, the close moves the result window from the planned T + 15 forward to T + 4,
  // ending at T + 14.
  server->StepClock(seconds(4));
  EXPECT_EQ(Vote(2, Id(1)).status, 200u);
  nlohmann::json closed = ExpectPushToAll("QuorvelVote");
  const auto& answers = closed["orders"][0]["answer_data"];
  EXPECT_EQ(answers[1]["vote_count"], 2) << "player 0's first vote and player 2's";
  EXPECT_EQ(answers[2]["vote_count"], 0) << "player 0's second vote did not count";
  EXPECT_EQ(closed["result_time"], (nlohmann::json{{"start", Now()}, {"schedule_end", Now() + 10}}))
      << "the result window starts at the close";
}

TEST_F(QuorvelServerTest, TheVoteClosesOnTheTickFiveSecondsAfterTheWindow) {
  Created();
  Open(0);
  EXPECT_EQ(Vote(0, Id(1)).status, 200u);
  // At T + 19 the result start is still the planned T + 15, which is Now() - 4. One second later
  // the five seconds of grace are over, the tick closes the vote, and the start becomes T + 20.
  server->StepClock(seconds(15 + 4));
  EXPECT_EQ(Record()["result_time"]["start"], Now() - 4) << "still the planned window";
  server->StepClock(seconds(1));
  nlohmann::json closed = ExpectPushToAll("QuorvelVote");
  EXPECT_EQ(closed["result_time"]["start"], Now());
  EXPECT_EQ(closed["orders"][0]["answer_data"][1]["vote_count"], 1);
  server->StepClock(seconds(30));
  // Player 2 has not voted before, so this is a first vote at T + 50, refused for its lateness and
  // not as a repeat, though the status is still 200.
  EXPECT_EQ(Vote(2, Id(1)).status, 200u) << "a late vote gets the close again";
  auto [channel, record] = NextPush(2);
  EXPECT_EQ(channel, "QuorvelVote");
  EXPECT_EQ(record["orders"][0]["answer_data"][1]["vote_count"], 1) << "and does not count";
}

TEST_F(QuorvelServerTest, LateRequestsArePushedAgainToTheAskerOnly) {
  Created();
  Open(0);
  AllVote();
  EXPECT_EQ(Patch(1, "confirm_result").status, 200u);
  ExpectPushToAll("QuorvelConfirmResult");
  // Player 1 has already confirmed, so this repeat changes nothing and only player 2 is sent the
  // push again.
  EXPECT_EQ(Patch(2, "confirm_result").status, 200u);
  EXPECT_EQ(NextPush(2).first, "QuorvelConfirmResult");
  Open(1);
  EXPECT_EQ(Patch(2, "next/1").status, 200u) << "a poll that missed the push";
  auto [channel, record] = NextPush(2);
  EXPECT_EQ(channel, "QuorvelNext");
  EXPECT_EQ(record["current_order"], 2);
  // Nobody else heard any of the repeats: their next frame is the next real step.
  AllVote();
}

TEST_F(QuorvelServerTest, TheLastConfirmationFinishesAndFilesThePastResult) {
  Created();
  for (int order = 0; order < 5; ++order) {
    Open(order);
    AllVote();
    // One confirmation settles a question, and order % 3 takes players 0, 1, 2, 0, 1 in turn to
    // show that it need not be the owner's.
    EXPECT_EQ(Patch(order % 3, "confirm_result").status, 200u);
    nlohmann::json confirmed = ExpectPushToAll("QuorvelConfirmResult");
    EXPECT_EQ(confirmed["is_finished"].get<bool>(), order == 4) << order;
  }
  EXPECT_EQ(Patch(0, "next/5").status, 409u) << "no question after the last";
  nlohmann::json record = Record();
  ASSERT_EQ(record["past_voting_results"].size(), 1u);
  const auto& past = record["past_voting_results"][0];
  EXPECT_EQ(past["voting_user_images"].size(), 3u);
  // The clock is not stepped in this test, so play time and deadlines can be taken from Now(): one
  // day, 86400 seconds, to answer and seven to browse.
  EXPECT_EQ(past["play_time"], Now());
  EXPECT_EQ(past["answer_deadline"], Now() + 86400);
  EXPECT_EQ(past["browsing_deadline"], Now() + 7 * 86400);
  EXPECT_EQ(past["web_url"], record["web_url"]);
  EXPECT_NE(record["share_url"].get<std::string>().find("/pages/quorvel/"), std::string::npos);

  EXPECT_EQ(Patch(1, "finish_confirm_result").status, 200u);
  ExpectPushToAll("QuorvelFinishConfirmResult");
  EXPECT_EQ(Patch(2, "finish_confirm_result").status, 200u);
  EXPECT_EQ(NextPush(2).first, "QuorvelFinishConfirmResult");

  EXPECT_EQ(Patch(0, "restart").status, 200u);
  nlohmann::json restarted = ExpectPushToAll("QuorvelRestart");
  EXPECT_FALSE(restarted.contains("orders"));
  EXPECT_EQ(restarted["current_order"], 0);
  EXPECT_FALSE(restarted["is_finished"].get<bool>());
  EXPECT_EQ(restarted["past_voting_results"].size(), 1u) << "the room keeps its past games";
  EXPECT_EQ(restarted["ready_user_ids"].size(), 3u);
}

TEST_F(QuorvelServerTest, ThePastResultsOpenAndCloseOnlyBeforeAGame) {
  EXPECT_EQ(Patch(1, "past_voting_results_open").status, 200u);
  EXPECT_TRUE(ExpectPushToAll("QuorvelPastVotingResultsOpen")["show_past_voting_results"]);
  EXPECT_EQ(Patch(2, "past_voting_results_close").status, 200u);
  EXPECT_FALSE(ExpectPushToAll("QuorvelPastVotingResultsClose")["show_past_voting_results"]);
  Created();
  // The same request that gave 200 above is refused once a game has been created.
  EXPECT_EQ(Patch(1, "past_voting_results_open").status, 409u);
}

TEST_F(QuorvelServerTest, TheGamesPagesArePlainPagesOfTheServer) {
  nlohmann::json record = Created();
  for (const char* key : {"share_url", "web_url"}) {
    std::string url = record[key];
    // Only the path part of the absolute URL is requested, so the host in it does not matter here.
    auto path = url.substr(url.find("/pages/"));
    auto page = ClientFor(0).Request(boost::beast::http::verb::get, path, {}, {}, false);
    EXPECT_EQ(page.status, 200u) << url;
    EXPECT_NE(page.headers["content-type"].find("text/html"), std::string::npos) << url;
  }
  auto hostile = ClientFor(0).Request(boost::beast::http::verb::get, "/pages/quorvel/%3Cscript%3E",
                                      {}, {}, false);
  // The encoded name decodes to a script tag; whatever the status, the reply must not echo it as
  // markup.
  EXPECT_EQ(hostile.body.find("<script>"), std::string::npos) << hostile.status;
  EXPECT_EQ(ClientFor(0).Request(boost::beast::http::verb::get, "/pages", {}, {}, false).status,
            404u);
}

TEST_F(QuorvelServerTest, AVoteForAPlayerWhoLeftStillCloses) {
  Created();
  Open(0);
  EXPECT_EQ(Vote(0, Id(1)).status, 200u);
  EXPECT_EQ(Vote(1, Id(0)).status, 200u);
  // Players 0 and 1 have voted, so member 2 is the only one still awaited; leaving must trigger
  // the close without a further vote.
  Leave(2);
  bool closed = false;
  // Leaving may bring other pushes first, so up to three are read in search of the close.
  for (int i = 0; i < 3 && !closed; ++i) closed = NextPush(0).first == "QuorvelVote";
  EXPECT_TRUE(closed) << "the last player left: the others wait for nobody";
}

}  // namespace
}  // namespace devserver::testing
