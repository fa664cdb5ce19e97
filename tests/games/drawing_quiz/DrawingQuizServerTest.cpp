// The drawing quiz's server rules: master, create, themes, events, judging, steps and leavers.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "devserver/GameSessionFixture.h"
#include "devtools/server/drawing_quiz/DrawingQuizRules.h"
#include "devtools/server/drawing_quiz/DrawingQuizThemes.h"
#include "engine/text/Utf8.h"

namespace devserver::testing {
namespace {

using drawing_quiz::DrawingQuizRules;
namespace http = boost::beast::http;

// A drawing quiz session of players 0 to 2 (0 owns it) watched by player 3, on a set clock.
class DrawingQuizServerTest : public GameSessionFixture {
 protected:
  DrawingQuizServerTest() : GameSessionFixture("drawing_quiz", 17) {}

  void SetUp() override {
    GameSessionFixture::SetUp();
    // The fixture's own setup comes first because the server must exist before its clock can be
    // set. Starting from a fixed time, the tests pass through phase windows with Step instead of
    // really waiting.
    server->SetClock(std::chrono::system_clock::time_point(std::chrono::seconds(1'800'000'000)));
  }

  // The path is relative to the session's base, and the empty default body serves the calls that
  // carry no data, such as ready and finish_drawing.
  HttpResult Patch(int player, const std::string& path, const std::string& body = {}) {
    return ClientFor(player).Patch(base + "/" + path, body);
  }
  // Language 22 is used for games answered in hiragana and 10 for the one answered with the
  // English titles.
  HttpResult Create(int player, int genre = 1, int language = 22) {
    return ClientFor(player).Post(
        base, {{"drawing_quiz", {{"genre_id", genre}, {"theme_language", language}}}});
  }
  HttpResult Choose(int player, int theme) {
    return Patch(player, "select_theme",
                 nlohmann::json{{"drawing_quiz", {{"theme_id", theme}}}}.dump());
  }
  // `what` is the last part of the path: "input" for text still being typed, "answer" for the
  // final one. Both take the same body.
  HttpResult Say(int player, const char* what, const std::string& text) {
    return Patch(player, what, nlohmann::json{{"drawing_quiz", {{"answer", text}}}}.dump());
  }
  HttpResult Event(int player, const std::string& type, const std::string& data,
                   const std::string& key = {}) {
    // `data` goes out as a JSON string even when it holds an array, because the server refuses a
    // bare array. Without a key no idempotency header is sent, so such events are not tied to one
    // another.
    Headers extra;
    if (!key.empty()) extra.push_back({"Idempotency-Key", key});
    nlohmann::json body = {{"drawing_quiz_event", {{"type", type}, {"data", data}}}};
    return ClientFor(player).Request(http::verb::post, base + "/drawing_quiz_events", body.dump(),
                                     extra);
  }

  // The member's frames up to the one on `channel`; its whole message.
  nlohmann::json Until(int member, const std::string& channel) {
    // Frames read on the way to the channel are used up. Ask for channels in the order they are
    // pushed, because one that was passed over cannot be read afterwards. The limit of 40 frames
    // stops the loop if the wanted one never comes.
    for (int i = 0; i < 40; ++i) {
      auto frame = sockets[static_cast<std::size_t>(member)]->ReadChannelFrame();
      if (!frame) break;
      if ((*frame)["identifier"].value("channel", "") == channel) return (*frame)["message"];
    }
    ADD_FAILURE() << "member " << member << " got no " << channel;
    return nullptr;
  }
  // Reads all four sockets, the observer's included, which proves that everyone got the push and
  // leaves each socket past it. Only member 0's message is returned, without its outer family key
  // when it has one; the four are not compared.
  nlohmann::json UntilAll(const std::string& channel) {
    nlohmann::json first;
    for (int m = 0; m < 4; ++m) {
      auto message = Until(m, channel);
      if (m == 0) first = message;
    }
    return first.is_object() && first.contains(family) ? first[family] : first;
  }
  void Step(int seconds) { server->StepClock(std::chrono::seconds(seconds)); }

  // The way back from a user id in a record to the player number the helpers take. An id outside
  // the session gives -1.
  int IndexOf(int userId) const {
    for (int p = 0; p < 4; ++p)
      if (Id(p) == userId) return p;
    return -1;
  }
  // An unknown user gives an empty list. Callers index the result directly, so they must pass a
  // player who is in the record.
  static std::vector<int> Offered(const nlohmann::json& record, int userId) {
    for (const auto& e : record["player_theme_data"])
      if (e["user_id"] == userId) return e["selectable"].get<std::vector<int>>();
    return {};
  }
  static std::string Title(const nlohmann::json& record, int userId, const char* language) {
    // Two lookups: the user's chosen theme id, then that theme's title in the language. If either
    // finds nothing the result is an empty string, which the server does not accept as a right
    // answer.
    int theme = 0;
    for (const auto& p : record["player_data"])
      if (p["user_id"] == userId) theme = p["selected_theme_id"];
    for (const auto& t : record["theme_data"])
      if (t["id"] == theme) return t["title"][language];
    return {};
  }
  static int Point(const nlohmann::json& record, int userId) {
    for (const auto& p : record["player_data"])
      if (p["user_id"] == userId) return p["point"];
    // Real scores start from 0 or more, so -1 shows that the user is not in the record.
    return -1;
  }

  // Everyone ready and a created game; its record.
  nlohmann::json Created(int language = 22) {
    // All three players report ready before player 0, the owner, creates the game. Reading the
    // push on every socket leaves later waits starting from the same place.
    for (int p = 0; p < 3; ++p) EXPECT_EQ(Patch(p, "ready").status, 200u);
    EXPECT_EQ(Create(0, 1, language).status, 200u);
    return UntilAll("DrawingQuizCreated");
  }
  // Every player takes their first offered theme; the drawing phase's record.
  nlohmann::json Drawing(int language = 22) {
    nlohmann::json record = Created(language);
    // The third choice opens the drawing phase, so the next push to wait for comes without the
    // clock being moved.
    for (int p = 0; p < 3; ++p) EXPECT_EQ(Choose(p, Offered(record, Id(p))[0]).status, 200u);
    return UntilAll("DrawingQuizSelectTheme");
  }
  // All finished, every client asks for the first question; its record.
  nlohmann::json FirstQuestion(int language = 22) {
    Drawing(language);
    for (int p = 0; p < 3; ++p) EXPECT_EQ(Patch(p, "finish_drawing").status, 200u);
    UntilAll("DrawingQuizFinishDrawing");
    // The number in the path is the question being left, so next/0 leads to question 1. All three
    // ask, as real clients would, and the game still moves on by one only.
    for (int p = 0; p < 3; ++p) EXPECT_EQ(Patch(p, "next/0").status, 200u);
    return UntilAll("DrawingQuizNext");
  }
};

TEST(DrawingQuizThemes, SixGenresOfDrawableThemesInHiraganaAndCapitals) {
  const auto& genres = drawing_quiz::DrawingQuizGenres();
  ASSERT_EQ(genres.size(), 6u);
  // One set for all genres, since a player chooses by theme id alone and an id used in two genres
  // would be ambiguous.
  std::set<int> ids;
  for (const auto& genre : genres) {
    EXPECT_GE(genre.themes.size(), 15u) << genre.en;
    for (const auto& theme : genre.themes) {
      EXPECT_TRUE(ids.insert(theme.id).second) << theme.id;
      for (char32_t c : engine::text::DecodeUtf8(theme.ja))
        EXPECT_TRUE((c >= U'ぁ' && c <= U'ゖ') || c == U'ー') << theme.ja;
      EXPECT_FALSE(theme.en.empty());
      for (char c : theme.en) EXPECT_TRUE(c >= 'A' && c <= 'Z') << theme.en;
    }
  }
}

TEST(DrawingQuizRulesJudge, AnswersMatchTheTitleCodePointByCodePoint) {
  struct Case {
    const char* answer;
    const char* title;
    bool right;
  };
  // Nothing is normalised: a missing voicing mark, a full-size つ for the small っ, lower case or a
  // trailing space all make an answer wrong. An empty answer is wrong even against an empty title,
  // so silence can never score.
  const Case cases[] = {
      {"すいか", "すいか", true},   {"ずいか", "すいか", false},
      {"がっき", "がっき", true},   {"がつき", "がっき", false},
      {"かっき", "がっき", false},  {"APPLE", "APPLE", true},
      {"apple", "APPLE", false},    {"APPL", "APPLE", false},
      {"", "APPLE", false},         {"", "", false},
      {"すいか ", "すいか", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DrawingQuizRules::IsRightAnswer(c.answer, c.title), c.right)
        << c.answer << " / " << c.title;
}

TEST_F(DrawingQuizServerTest, MasterGivesTheGenresInBothLanguagesAndThePhaseTimes) {
  // Asked as the observer, which shows that reading the master data does not need a player's seat.
  auto reply = ClientFor(3).Get(base + "/master");
  ASSERT_EQ(reply.status, 200u);
  const auto& master = reply.json["drawing_quiz_master"];
  ASSERT_EQ(master["genre_data"].size(), 6u);
  EXPECT_EQ(master["genre_data"][0]["title"]["en"], "Animals");
  EXPECT_FALSE(master["genre_data"][0]["title"]["ja"].get<std::string>().empty());
  // These times are in seconds, and the tests below step the clock by the same 60 and 30. Changing
  // them here means changing those steps too.
  EXPECT_EQ(master["select_theme_time"], 60);
  EXPECT_EQ(master["draw_time"], 60);
  EXPECT_EQ(master["answer_time"], 30);
  EXPECT_EQ(master["result_time"], 30);
  EXPECT_EQ(master["drawing_playback_speed"], 3);
}

TEST_F(DrawingQuizServerTest, OnlyTheOwnerCreatesOnceAndBadBodiesAreRefused) {
  for (int p = 0; p < 3; ++p) EXPECT_EQ(Patch(p, "ready").status, 200u);
  auto again = Patch(1, "ready");
  EXPECT_EQ(again.status, 200u) << "ready is idempotent";
  // Still three ids after player 1 reported twice, so a repeat does not add a second entry.
  EXPECT_EQ(again.json["drawing_quiz"]["ready_user_ids"].size(), 3u);
  EXPECT_EQ(Patch(3, "ready").status, 403u);

  // Player 1 takes part but does not own the session, and member 3 only watches. Both are refused
  // in the same way.
  for (int p : {1, 3}) {
    auto refused = Create(p);
    EXPECT_EQ(refused.status, 403u) << p;
    EXPECT_TRUE(refused.json["errors"].is_array());
  }
  struct Bad {
    std::string body;
    unsigned status;
  };
  // In turn: no body, no fields, a genre id sent as text, an unknown genre and a language the quiz
  // does not take. These are 422, while text that is not JSON at all is 400.
  const Bad bads[] = {
      {"", 422},
      {R"({"drawing_quiz":{}})", 422},
      {R"({"drawing_quiz":{"genre_id":"1","theme_language":22}})", 422},
      {R"({"drawing_quiz":{"genre_id":99,"theme_language":22}})", 422},
      {R"({"drawing_quiz":{"genre_id":1,"theme_language":5}})", 422},
      {"{not json", 400},
  };
  for (const Bad& bad : bads) {
    auto r = ClientFor(0).Request(http::verb::post, base, bad.body);
    EXPECT_EQ(r.status, bad.status) << bad.body;
  }
  // That this succeeds also shows that none of the refused bodies above left a game behind, since
  // a second create is answered with 409.
  ASSERT_EQ(Create(0).status, 200u);
  nlohmann::json record = UntilAll("DrawingQuizCreated");
  EXPECT_EQ(record["status"], 1);
  EXPECT_EQ(Create(0).status, 409u) << "once only";
  std::set<int> inThemeData;
  for (const auto& t : record["theme_data"]) inThemeData.insert(t["id"].get<int>());
  for (int p = 0; p < 3; ++p) {
    auto offered = Offered(record, Id(p));
    ASSERT_EQ(offered.size(), 3u);
    EXPECT_EQ(std::set<int>(offered.begin(), offered.end()).size(), 3u);
    // Every offered id must be in the record's own theme list, because that is where its titles
    // are found.
    for (int id : offered) EXPECT_TRUE(inThemeData.count(id));
  }
  EXPECT_EQ(record["player_data"].size(), 3u);
  EXPECT_FALSE(record.contains("drawing_quiz_events"));
}

TEST_F(DrawingQuizServerTest, ThemesAreChosenFromTheOfferAndTheLastChoiceOpensTheDrawing) {
  nlohmann::json record = Created();
  std::set<int> all;
  for (const auto& t : record["theme_data"]) all.insert(t["id"].get<int>());
  int notOffered = 0;
  for (int id : all) {
    auto mine = Offered(record, Id(0));
    // Picks a theme that is in this game but was offered only to somebody else. Refusing it shows
    // that the check is made against the player's own offer and not just against the game's
    // themes.
    if (std::find(mine.begin(), mine.end(), id) == mine.end()) notOffered = id;
  }
  ASSERT_NE(notOffered, 0);
  EXPECT_EQ(Choose(0, notOffered).status, 422u);
  EXPECT_EQ(Choose(3, Offered(record, Id(0))[0]).status, 403u);
  EXPECT_EQ(Patch(0, "select_theme", R"({"drawing_quiz":{"theme_id":"x"}})").status, 422u);
  EXPECT_EQ(Choose(0, Offered(record, Id(0))[1]).status, 200u);
  // Sending the same choice again is accepted, so a client that lost the reply can safely repeat
  // its request.
  EXPECT_EQ(Choose(0, Offered(record, Id(0))[1]).status, 200u) << "a repeat";
  EXPECT_EQ(Choose(1, Offered(record, Id(1))[2]).status, 200u);
  EXPECT_EQ(Record()["status"], 1) << "player 2 has not chosen";
  EXPECT_EQ(Choose(2, Offered(record, Id(2))[0]).status, 200u);
  nlohmann::json drawing = UntilAll("DrawingQuizSelectTheme");
  EXPECT_EQ(drawing["status"], 2);
  ASSERT_EQ(drawing["orders"].size(), 3u);
  std::set<int> drawers;
  for (const auto& o : drawing["orders"]) drawers.insert(o["user_id"].get<int>());
  // Compared as a set because the order of the drawers is not fixed; what matters is that each
  // player draws exactly once.
  EXPECT_EQ(drawers, (std::set<int>{Id(0), Id(1), Id(2)}));
  EXPECT_EQ(drawing["drawing_data"]["time"]["schedule_end"].get<int64_t>() -
                drawing["drawing_data"]["time"]["start"].get<int64_t>(),
            60);
  EXPECT_EQ(Choose(0, Offered(record, Id(0))[0]).status, 409u) << "the choice is over";
}

TEST_F(DrawingQuizServerTest, ASilentSeatDrawsItsFirstOfferedThemeOnceTheWindowCloses) {
  nlohmann::json record = Created();
  EXPECT_EQ(Choose(0, Offered(record, Id(0))[2]).status, 200u);
  EXPECT_EQ(Choose(1, Offered(record, Id(1))[1]).status, 200u);
  // The window is 60 s, but the server waits longer by the shift, so the game must still be
  // choosing at this moment. Four more seconds take it past the end.
  Step(60 + DrawingQuizRules::kSelectThemeShift);
  EXPECT_EQ(Record()["status"], 1) << "the clients' shift is waited for";
  Step(4);
  nlohmann::json drawing = UntilAll("DrawingQuizSelectTheme");
  for (const auto& p : drawing["player_data"]) {
    int index = IndexOf(p["user_id"]);
    // Player 0 chose the third theme of its offer and player 1 the second. Player 2 stayed silent
    // and should get its first, so the expected indexes are 2, 1 and 0.
    int expected = Offered(record, p["user_id"])[index == 0 ? 2 : index == 1 ? 1 : 0];
    EXPECT_EQ(p["selected_theme_id"], expected) << index;
  }
}

TEST_F(DrawingQuizServerTest, EventsGetFreshIdsReachEveryoneAndARepeatedKeyIsStoredOnce) {
  Drawing();
  auto first = Event(1, "DrawingQuizEvent::Add", "[[5,6,0],[-1,-1,0]]", "k-1");
  ASSERT_EQ(first.status, 200u);
  const int id = first.json["drawing_quiz_event"]["id"];
  EXPECT_EQ(first.json["drawing_quiz_event"]["user_id"], Id(1));
  // The sender gets the push as well, and the observer too, all with the id from the reply.
  for (int m = 0; m < 4; ++m) {
    auto pushed = Until(m, "DrawingQuizEvent");
    EXPECT_EQ(pushed["drawing_quiz_event"]["id"], id) << "member " << m;
  }
  auto resent = Event(1, "DrawingQuizEvent::Add", "[[5,6,0],[-1,-1,0]]", "k-1");
  // The same key from the same player returns the first event's id, so a request repeated after a
  // lost reply does not draw the stroke twice.
  EXPECT_EQ(resent.json["drawing_quiz_event"]["id"], id);
  // The same key from another drawer is another event.
  auto other = Event(2, "DrawingQuizEvent::Undo", R"({"time": 40})", "k-1");
  EXPECT_GT(other.json["drawing_quiz_event"]["id"].get<int>(), id);
  auto info = ClientFor(3).Get(base);
  // Three requests were accepted but two events are stored: the Add once and the other player's
  // Undo.
  ASSERT_EQ(info.json["drawing_quiz_events"].size(), 2u) << "the resend stored nothing";
  EXPECT_EQ(info.json["drawing_quiz_events"][0]["data"], "[[5,6,0],[-1,-1,0]]");

  EXPECT_EQ(Event(3, "DrawingQuizEvent::Add", "[]").status, 403u);
  EXPECT_EQ(Event(0, "DrawingQuizEvent::Draw", "[]").status, 422u);
  EXPECT_EQ(ClientFor(0)
                .Request(http::verb::post, base + "/drawing_quiz_events",
                         R"({"drawing_quiz_event":{"type":"DrawingQuizEvent::Add","data":[1]}})")
                .status,
            422u);
  // 70 KiB is over the limit on size, which is reported as 413 and not as a badly formed event.
  EXPECT_EQ(Event(0, "DrawingQuizEvent::Add", std::string(70 * 1024, '1')).status, 413u);
  // At 62 s, two past the drawing window, a late stroke is still taken. At 67 s the grace has run
  // out and the same request gets 409.
  Step(60 + 2);
  EXPECT_EQ(Event(0, "DrawingQuizEvent::Add", "[]").status, 200u) << "within the grace";
  Step(5);
  EXPECT_EQ(Event(0, "DrawingQuizEvent::Add", "[]").status, 409u);
}

TEST_F(DrawingQuizServerTest, AWholeGameJudgesScoresAndStepsOnceThroughEveryQuestion) {
  // Language 10, so the answers below are the English titles.
  nlohmann::json record = FirstQuestion(10);
  EXPECT_EQ(record["status"], 3);
  EXPECT_EQ(record["current_order"], 1);
  // A repeated next changes nothing.
  EXPECT_EQ(Patch(1, "next/0").json["drawing_quiz"]["current_order"], 1);
  for (int order = 1; order <= 3; ++order) {
    nlohmann::json now = Record();
    const int drawer = now["orders"][order - 1]["user_id"];
    const std::string title = Title(now, drawer, "en");
    std::vector<int> guessers;
    for (int p = 0; p < 3; ++p)
      if (Id(p) != drawer) guessers.push_back(p);
    // Scores are remembered before each question because they add up over the game, so the checks
    // below look at the gain and not the total.
    const int before0 = Point(now, Id(guessers[0])), beforeDrawer = Point(now, drawer);
    EXPECT_EQ(Say(IndexOf(drawer), "answer", title).status, 403u) << "the drawer";
    EXPECT_EQ(Say(3, "answer", title).status, 403u) << "the observer";
    // Typing is shared as it happens, and the record then lists both guessers although only one
    // has typed. Only member 0's push is read here; the later waits skip it on the other sockets.
    EXPECT_EQ(Say(guessers[0], "input", title.substr(0, 1)).status, 200u);
    EXPECT_EQ(
        Until(0, "DrawingQuizInput")["drawing_quiz"]["orders"][order - 1]["answer_data"].size(),
        2u);
    // The refused 40-character text does not use up the guesser's one answer, as the right one
    // after it still scores.
    EXPECT_EQ(Say(guessers[0], "answer", std::string(40, 'A')).status, 422u) << "bounded";
    EXPECT_EQ(Say(guessers[0], "answer", title).status, 200u);
    // The second answer is accepted with 200 but changes nothing: the guesser still gains 2 points
    // and the drawer 1.
    EXPECT_EQ(Say(guessers[0], "answer", "WRONG").status, 200u) << "judged once";
    EXPECT_EQ(Say(guessers[1], "answer", "ZZZ").status, 200u);
    nlohmann::json judged = UntilAll("DrawingQuizAnswerFinished");
    EXPECT_EQ(judged["status"], 4);
    EXPECT_EQ(Point(judged, Id(guessers[0])), before0 + 2);
    EXPECT_EQ(Point(judged, drawer), beforeDrawer + 1);
    for (const auto& a : judged["orders"][order - 1]["answer_data"])
      EXPECT_EQ(a["quiz_result"], a["user_id"] == Id(guessers[0]) ? 1 : 2);
    for (int p = 0; p < 3; ++p) EXPECT_EQ(Patch(p, "confirm_result").status, 200u);
    EXPECT_EQ(Patch(0, "confirm_result").status, 200u) << "idempotent";
    nlohmann::json confirmed = UntilAll("DrawingQuizConfirmResult");
    EXPECT_EQ(confirmed["is_finished"], order == 3);
    if (order < 3) {
      // All three ask to leave the same question, yet the order goes up by one and not three.
      // After question 1 the next push must say 2.
      for (int p = 0; p < 3; ++p) EXPECT_EQ(Patch(p, "next/" + std::to_string(order)).status, 200u);
      EXPECT_EQ(UntilAll("DrawingQuizNext")["current_order"], order + 1);
    }
  }
  // There is no fourth question, so the request is answered with the order left at 3.
  EXPECT_EQ(Patch(0, "next/3").json["drawing_quiz"]["current_order"], 3) << "after the last";
  EXPECT_EQ(Patch(1, "restart").status, 403u);
  ASSERT_EQ(Patch(0, "restart").status, 200u);
  // The restart clears the players, the status and the stored drawing events, so nothing from the
  // old game reaches the next one.
  nlohmann::json fresh = UntilAll("DrawingQuizRestart");
  EXPECT_TRUE(fresh["player_data"].empty());
  EXPECT_EQ(fresh["status"], 0);
  EXPECT_FALSE(ClientFor(0).Get(base).json.contains("drawing_quiz_events"));
}

TEST_F(DrawingQuizServerTest, LeaversAreNotWaitedForAndLateAnswersAreRefused) {
  nlohmann::json record = FirstQuestion();
  const int drawer = record["orders"][0]["user_id"];
  std::vector<int> guessers;
  for (int p = 0; p < 3; ++p)
    if (Id(p) != drawer) guessers.push_back(p);
  EXPECT_EQ(Say(guessers[0], "answer", "はずれ").status, 200u);
  // The guessers were collected in rising order, so the second is player 1 or 2 and never 0.
  // Member 0's socket therefore stays usable, and it alone is read from here on.
  Leave(guessers[1]);
  nlohmann::json judged = Until(0, "DrawingQuizAnswerFinished")["drawing_quiz"];
  EXPECT_EQ(judged["status"], 4) << "the leaver is not waited for";
  // The result window closes on its own for the seats that never confirm.
  Step(30 + 4);
  EXPECT_EQ(Until(0, "DrawingQuizConfirmResult")["drawing_quiz"]["is_finished"], false);
  EXPECT_EQ(Patch(IndexOf(drawer), "next/1").status, 200u);
  nlohmann::json second = Until(0, "DrawingQuizNext")["drawing_quiz"];
  const int drawer2 = second["orders"][1]["user_id"];
  int guesser = -1;
  // The one still able to answer is neither the player who left nor the second question's drawer.
  for (int p = 0; p < 3; ++p)
    if (p != guessers[1] && Id(p) != drawer2) guesser = p;
  ASSERT_GE(guesser, 0);
  // The answer window, the clients' shift and 4 s more have all passed, so the answer is refused
  // as late.
  Step(30 + DrawingQuizRules::kAnswerShift + 4);
  EXPECT_EQ(Say(guesser, "answer", "おそい").status, 409u) << "late";
  nlohmann::json timedOut = Until(0, "DrawingQuizAnswerFinished")["drawing_quiz"];
  // Those who never answered are marked 2, the same as a wrong answer.
  for (const auto& a : timedOut["orders"][1]["answer_data"]) EXPECT_EQ(a["quiz_result"], 2);
}

}  // namespace
}  // namespace devserver::testing
