// The word-chain game's server rules: master, start, events, words, judging, time and leavers.
#include <gtest/gtest.h>

#include <string>

#include "devserver/GameSessionFixture.h"
#include "devtools/server/loomlet/LoomletRules.h"

namespace devserver::testing {
namespace {

using loomlet::LoomletRules;
// The clock stands still at this second unless a test moves it, so schedule times can be compared
// exactly instead of within a tolerance.
constexpr int64_t kEpoch = 1'800'000'000;

// A word-chain session of players 0 to 2 (0 owns it) watched by player 3, on a set clock.
class LoomletServerTest : public GameSessionFixture {
 protected:
  LoomletServerTest() : GameSessionFixture("loomlet", LoomletRules::kAppId) {}

  // The base SetUp has to come first, because setting the clock needs the server to exist.
  void SetUp() override {
    GameSessionFixture::SetUp();
    server->SetClock(std::chrono::system_clock::time_point(std::chrono::seconds(kEpoch)));
  }

  // With the defaults a turn lasts 45 s (15 to draw, 30 to name the picture), and the three
  // players get two turns each.
  HttpResult Start(int player, int draw = 15, int input = 30, int turns = 2) {
    return ClientFor(player).Post(
        base, {{"loomlet", {{"draw_time", draw}, {"input_time", input}, {"question_num", turns}}}});
  }
  // The samples travel as a string holding JSON, not as nested JSON, so a test can pass malformed
  // data just as easily.
  HttpResult Event(int player, const std::string& type, int order, const std::string& data) {
    return ClientFor(player).Post(
        base + "/loomlet_events",
        {{"loomlet_event", {{"type", type}, {"order", order}, {"data", data}}}});
  }
  // The order goes in the path and only the text in the body, so a test can name a turn that is
  // not the current one.
  HttpResult Word(int player, int order, const std::string& text) {
    return ClientFor(player).Patch(base + "/loomlet_orders/" + std::to_string(order),
                                   nlohmann::json{{"loomlet_order", {{"text", text}}}}.dump());
  }
  // Repeated calls on one channel walk through that member's messages in order, so a message
  // nobody reads is still there for the next call.
  nlohmann::json Until(int member, const std::string& channel) {
    return MessageOn(member, channel);
  }
  // Takes one message from each of the four members, observer included, which keeps their queues
  // in step for the next call. Only member 0's copy is returned.
  nlohmann::json UntilAll(const std::string& channel) {
    nlohmann::json first;
    for (int m = 0; m < 4; ++m) {
      auto message = Until(m, channel);
      if (m == 0) first = message;
    }
    return first;
  }
  void Step(int seconds) { server->StepClock(std::chrono::seconds(seconds)); }
  nlohmann::json Game() { return Record()["loomlet"]; }
  // The user id of the current turn's drawer, or 0 when no turn matches, as after the end of the
  // game when current_order is 0.
  int Drawer(const nlohmann::json& game) {
    for (const auto& turn : game["orders"])
      if (turn["order"] == game["current_order"]) return turn["user_id"];
    return 0;
  }
  // Turns a user id from the record back into the player number the request helpers take; -1 for
  // an id outside the session.
  int IndexOf(int userId) const {
    for (int p = 0; p < 4; ++p)
      if (Id(p) == userId) return p;
    return -1;
  }
  // Starts a game as the owner and uses up the LoomletCreated message of each member. The status
  // check is an EXPECT because ASSERT cannot be used in a function that returns a value.
  nlohmann::json Started(int turns = 2) {
    EXPECT_EQ(Start(0, 15, 30, turns).status, 200u);
    return UntilAll("LoomletCreated");
  }
};

TEST(LoomletChain, JudgesKanaFoldingSmallKanaAndTheLongVowel) {
  // The last kana of the previous word must match the first of the next. Katakana folds to
  // hiragana, a small kana to its full size (きしゃ asks for や, not しゃ), and a closing long vowel
  // mark is skipped (コーヒー asks for ひ). Voicing is kept, so りんご asks for ご. An empty word on either
  // side never continues.
  struct Case {
    const char* previous;
    const char* word;
    bool continues;
  } cases[] = {
      {"り", "りんご", true},         {"りんご", "ごりら", true},
      {"りんご", "ゴリラ", true},     {"ゴリラ", "らっぱ", true},
      {"きしゃ", "やま", true},       {"きしゃ", "しゃしん", false},
      {"コーヒー", "ひこうき", true}, {"コーヒー", "いす", false},
      {"りんご", "", false},          {"", "あめ", false},
      {"すいか", "かっぱ", true},     {"がっこう", "うし", true},
      {"ばった", "たぬき", true},     {"ばった", "だるま", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(LoomletRules::ContinuesChain(c.previous, c.word), c.continues)
        << c.previous << " -> " << c.word;
}

// Ordinary words do not begin with ん or a small kana, so a game opened on one would leave the
// first player without an answer.
TEST(LoomletChain, FirstCharactersArePlainHiragana) {
  for (const std::string& c : LoomletRules::FirstCharacters()) {
    EXPECT_NE(c, "ん");
    for (const char* small : {"ぁ", "ぃ", "ぅ", "ぇ", "ぉ", "っ", "ゃ", "ゅ", "ょ", "ゎ"})
      EXPECT_NE(c, small);
  }
}

TEST_F(LoomletServerTest, MasterAndHistoryBeforeAGame) {
  auto master = ClientFor(1).Get(base + "/master");
  ASSERT_EQ(master.status, 200u);
  EXPECT_EQ(master.json["loomlet_master"]["default_draw_time"], 45);
  EXPECT_EQ(master.json["loomlet_master"]["draw_times"], (nlohmann::json{15, 30, 45, 60, 90, 120}));
  // The master answers before any game exists, even to a player who is not the owner, while the
  // history of a game not yet started is a 404.
  auto history = ClientFor(1).Get(base);
  EXPECT_EQ(history.status, 404u);
  EXPECT_TRUE(history.json.contains("errors"));
}

TEST_F(LoomletServerTest, TheOwnerStartsOnceWithRulesFromTheMaster) {
  // Each row spoils one value of a valid start. They have to run before the real start, since once
  // a game exists a repeated start answers 200 with that game.
  struct Case {
    int player, draw, input, turns;
    unsigned status;
  } refused[] = {
      {1, 15, 30, 2, 403},  // not the owner
      {0, 20, 30, 2, 400},  // not a master draw time
      {0, 15, 10, 2, 400},  // not the master's input time
      {0, 15, 30, 0, 400}, {0, 15, 30, 9, 400},
  };
  for (const Case& c : refused)
    EXPECT_EQ(Start(c.player, c.draw, c.input, c.turns).status, c.status) << c.turns;
  EXPECT_FALSE(Record().contains("loomlet"));

  auto created = Started(2);
  auto game = created["loomlet"];
  EXPECT_EQ(created["chat_group_room_session_id"], sessionId);
  EXPECT_EQ(game["game_start_time"], kEpoch + 5);
  EXPECT_EQ(game["current_order"], 1);
  ASSERT_EQ(game["orders"].size(), 6u);  // three players, observer apart
  for (int i = 0; i < 6; ++i) {
    const auto& turn = game["orders"][static_cast<std::size_t>(i)];
    EXPECT_EQ(turn["order"], i + 1);
    // Turns go round the players in seat order: 0, 1, 2, 0, 1, 2.
    EXPECT_EQ(turn["user_id"], Id(i % 3));
    // Turns are scheduled back to back from the start time: turn 1 ends at kEpoch + 50 and turn 6
    // at kEpoch + 275.
    EXPECT_EQ(turn["schedule_end_time"].get<double>(), kEpoch + 5 + (i + 1) * 45.0);
  }
  std::string first = game["first_character"];
  EXPECT_FALSE(first.empty());
  // A repeat answers the game and starts nothing new.
  auto again = Start(0, 30, 30, 1);
  EXPECT_EQ(again.status, 200u);
  // One turn each would have made three orders; six shows that the stored game came back and the
  // new settings were ignored.
  EXPECT_EQ(again.json["loomlet"]["orders"].size(), 6u);
}

TEST_F(LoomletServerTest, TurnsAPlayerAreBoundedByTheTurnOrder) {
  // Three players: 8 turns each would be 24 cells; 9 is refused by the master, and the
  // total of 24 caps it as well.
  EXPECT_EQ(Start(0, 15, 30, 8).status, 200u);
  // With the start cell, 24 turns exactly fill the 25 cells of the turn-order view.
  EXPECT_EQ(Game()["orders"].size(), 24u);
}

TEST_F(LoomletServerTest, EventsOfTheCurrentDrawerAreStoredAndPushedToAll) {
  Started();
  // The status tells what was wrong: 403 for who sends, 409 for a turn that is not current, 400
  // for the content. Coordinates end at 511, and -2 is refused although -1 is accepted below as
  // the pen-up mark.
  struct Case {
    int player;
    std::string type;
    int order;
    std::string data;
    unsigned status;
  } refused[] = {
      {1, "LoomletEvent::Add", 1, "[{\"x\":1,\"y\":2}]", 403},    // not the drawer
      {3, "LoomletEvent::Add", 1, "[{\"x\":1,\"y\":2}]", 403},    // the observer
      {0, "LoomletEvent::Add", 2, "[{\"x\":1,\"y\":2}]", 409},    // another turn
      {0, "LoomletEvent::Add", 1, "[{\"x\":512,\"y\":2}]", 400},  // off the canvas
      {0, "LoomletEvent::Add", 1, "[{\"x\":-2,\"y\":2}]", 400},
      {0, "LoomletEvent::Add", 1, "{\"x\":1}", 400},  // not a list
      {0, "LoomletEvent::Clear", 1, "x", 400},
      {0, "LoomletEvent::Paint", 1, "", 400},
  };
  for (const Case& c : refused)
    EXPECT_EQ(Event(c.player, c.type, c.order, c.data).status, c.status) << c.data;
  std::string many = "[";
  // The loop includes 2000, so this makes 2001 samples. Each one is valid by itself; it is their
  // number that gets the request refused.
  for (int i = 0; i <= 2000; ++i) many += std::string(i ? "," : "") + "{\"x\":1,\"y\":1}";
  EXPECT_EQ(Event(0, "LoomletEvent::Add", 1, many + "]").status, 400u);

  ASSERT_EQ(Event(0, "LoomletEvent::Add", 1, "[{\"x\":1,\"y\":2},{\"x\":-1,\"y\":-1}]").status,
            200u);
  ASSERT_EQ(Event(0, "LoomletEvent::Undo", 1, "").status, 200u);
  // Both events were posted before anything is read, so this call takes the Add and the next one
  // the Undo. Id 1 also shows that the refused events used up no ids.
  auto first = UntilAll("LoomletEvent");
  EXPECT_EQ(first["loomlet_event"]["id"], 1);
  EXPECT_EQ(first["loomlet_event"]["type"], "LoomletEvent::Add");
  EXPECT_EQ(first["chat_group_room_session_id"], sessionId);
  auto second = UntilAll("LoomletEvent");
  EXPECT_EQ(second["loomlet_event"]["id"], 2);

  // The history is open to a player who is not drawing, and lists the events in the order they
  // were stored, which is what a late seat needs to replay them.
  auto history = ClientFor(2).Get(base);
  ASSERT_EQ(history.status, 200u);
  ASSERT_EQ(history.json["loomlet_events"].size(), 2u);
  EXPECT_EQ(history.json["loomlet_events"][1]["type"], "LoomletEvent::Undo");
  EXPECT_EQ(history.json["loomlet"]["current_order"], 1);
}

TEST_F(LoomletServerTest, TurnsEndOnTimeAndLaterTurnsMoveUpAfterAWord) {
  Started();
  // 5 s to the start, then 45 s of turn: one second before its end nothing moves.
  Step(49);
  EXPECT_EQ(Game()["current_order"], 1);
  // The clock now stands at kEpoch + 50, the scheduled end of turn 1, and the turn passes on
  // without any request from a player.
  Step(1);
  auto updated = UntilAll("LoomletUpdated")["loomlet"];
  EXPECT_EQ(updated["current_order"], 2);
  // The first drawer is late; the second draws into its own turn only.
  EXPECT_EQ(Event(0, "LoomletEvent::Add", 1, "[]").status, 403u);
  EXPECT_EQ(Event(1, "LoomletEvent::Add", 1, "[]").status, 409u);

  // The second drawer names the picture 10 s in: every later turn comes 35 s earlier.
  Step(10);
  // Read before the word changes it: turn 3 is due to end at kEpoch + 140. Turn 2 was due at 95
  // and will end at 60, so turn 3 moves to 105.
  double before = Game()["orders"][2]["schedule_end_time"];
  std::string first = Game()["first_character"];
  // The refused words come first, while turn 2 is still current; the accepted one below ends it.
  EXPECT_EQ(Word(0, 2, "あ").status, 403u);
  EXPECT_EQ(Word(1, 3, "あ").status, 409u);
  EXPECT_EQ(Word(1, 2, std::string(21 * 3, 'a')).status, 400u);
  // Turn 1 left no word, so the chain still hangs on the game's first character. The quote and
  // backslash must survive the JSON both ways unchanged.
  ASSERT_EQ(Word(1, 2, first + "かぜ\"\\").status, 200u);
  auto game = UntilAll("LoomletUpdated")["loomlet"];
  EXPECT_EQ(game["current_order"], 3);
  EXPECT_EQ(game["orders"][1]["text"], first + "かぜ\"\\");
  EXPECT_TRUE(game["orders"][1]["chain_success"]);
  EXPECT_FALSE(game["orders"][0]["chain_success"]);  // timed out with no word
  EXPECT_DOUBLE_EQ(game["orders"][2]["schedule_end_time"].get<double>(), before - 35);
  // The finished turn's own end is rewritten to the moment it really ended, 10 s after it began at
  // kEpoch + 50.
  EXPECT_DOUBLE_EQ(game["orders"][1]["schedule_end_time"].get<double>(), kEpoch + 60.0);
}

TEST_F(LoomletServerTest, TheLastTurnFinishesTheGame) {
  Started(1);
  for (int turn = 1; turn <= 3; ++turn) {
    int drawer = IndexOf(Drawer(Game()));
    // An empty text is a valid answer: it ends turn 2 like a word does but breaks the chain.
    ASSERT_EQ(Word(drawer, turn, turn == 2 ? "" : "ぜ").status, 200u);
  }
  auto finished = UntilAll("LoomletFinished")["loomlet"];
  // Order 0 marks a finished game. No turn matches it, so the late event below is refused with 409
  // even for turn 1.
  EXPECT_EQ(finished["current_order"], 0);
  EXPECT_EQ(finished["orders"][1]["text"], "");
  EXPECT_FALSE(finished["orders"][1]["chain_success"]);
  EXPECT_EQ(Event(0, "LoomletEvent::Clear", 1, "").status, 409u);
}

TEST_F(LoomletServerTest, ALeaversTurnsAreDisabledAndHisCurrentOneEnds) {
  Started(2);
  Leave(0);  // the first drawer, mid-turn
  // Read on member 1 alone, because UntilAll would also wait on member 0, who has left.
  auto game = Until(1, "LoomletUpdated")["loomlet"];
  EXPECT_EQ(game["current_order"], 2);
  EXPECT_TRUE(game["orders"][0]["disabled"]);
  // Index 3 is turn 4, the leaver's second turn in the round of three players.
  EXPECT_TRUE(game["orders"][3]["disabled"]);
  EXPECT_FALSE(game["orders"][1]["disabled"]);
  // Turn 3 ends on a word, and the leaver's turn 4 is passed over at once.
  ASSERT_EQ(Word(1, 2, "あ").status, 200u);
  ASSERT_EQ(Word(2, 3, "い").status, 200u);
  EXPECT_EQ(Game()["current_order"], 5);
  EXPECT_EQ(Drawer(Game()), Id(1));
}

}  // namespace
}  // namespace devserver::testing
