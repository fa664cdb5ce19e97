// The memory game's server rules: master, create, picks, judging, turns and leavers.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <utility>

#include "devserver/GameSessionFixture.h"
#include "devtools/server/memory_game/MemoryGameRules.h"

namespace devserver::testing {
namespace {

using memory_game::MemoryGameRules;

// A memory game session of players 0 to 2 (0 owns it) watched by player 3.
class MemoryGameServerTest : public GameSessionFixture {
 protected:
  MemoryGameServerTest() : GameSessionFixture("memory_game", 7) {}

  HttpResult Patch(int player, const std::string& path, const std::string& body = {}) {
    return ClientFor(player).Patch(base + "/" + path, body);
  }
  // The field name is passed in, so one helper serves both picks. Card 5 as first pick sends
  // {"memory_game":{"first_select_card_id":5}}.
  HttpResult Pick(int player, const char* which, int cardId) {
    return Patch(player, "select", nlohmann::json{{"memory_game", {{which, cardId}}}}.dump());
  }
  HttpResult Create(int player, int count) {
    return ClientFor(player).Post(base, {{"memory_game", {{"number_of_cards", count}}}});
  }

  // Every player ready, then a game of `count` cards; the dealt record.
  nlohmann::json StartGame(int count) {
    // Each ready request pushes to the whole session, and that push is taken before the next
    // request. Left unread, it would be met later where MemoryGameCreated is expected.
    for (int p = 0; p < 3; ++p) {
      EXPECT_EQ(Patch(p, "ready").status, 200u);
      ExpectPushToAll("MemoryGameReady");
    }
    EXPECT_EQ(Create(0, count).status, 200u);
    return ExpectPushToAll("MemoryGameCreated");
  }

  // Two card ids that form a pair, and two that do not, among cards still in play.
  static std::pair<int, int> APair(const nlohmann::json& record) {
    // Works on the record it is given, so a test can choose cards from a push it has just received
    // without another request.
    const auto& cards = record["card_list"];
    for (const auto& a : cards)
      for (const auto& b : cards)
        if (a["card_id"] != b["card_id"] && a["acquired_user_id"] == 0 &&
            b["acquired_user_id"] == 0 && MemoryGameRules::IsPair(a, b))
          return {a["card_id"], b["card_id"]};
    return {0, 0};
  }
  static std::pair<int, int> AMiss(const nlohmann::json& record) {
    const auto& cards = record["card_list"];
    for (const auto& a : cards)
      for (const auto& b : cards)
        if (a["card_id"] != b["card_id"] && a["acquired_user_id"] == 0 &&
            b["acquired_user_id"] == 0 && !MemoryGameRules::IsPair(a, b))
          return {a["card_id"], b["card_id"]};
    return {0, 0};
  }

  // The current player (an index 0..2) of a record.
  int Current(const nlohmann::json& record) const {
    // The order is 1-based and indexes ready_user_ids, not user_ids: a player who leaves drops out
    // of user_ids, and positions counted there would shift.
    int order = std::max(record["current_order"].get<int>(), 1);
    int id = record["ready_user_ids"][static_cast<std::size_t>(order - 1)];
    for (int p = 0; p < 3; ++p)
      if (Id(p) == id) return p;
    return -1;
  }

  // The current player picks two cards; the record of the second pick's push.
  nlohmann::json Turn(int player, std::pair<int, int> cards) {
    EXPECT_EQ(Pick(player, "first_select_card_id", cards.first).status, 200u);
    ExpectPushToAll("MemoryGameSelect");
    EXPECT_EQ(Pick(player, "second_select_card_id", cards.second).status, 200u);
    return ExpectPushToAll("MemoryGameSelect");
  }
};

// The request comes from the observer, so reading the master does not depend on being a player.
// The path exists for reading, hence 405 rather than 404 for a PATCH.
TEST_F(MemoryGameServerTest, MasterOffersTheCountsWithTwentyPreselected) {
  auto reply = ClientFor(3).Get(base + "/master");
  ASSERT_EQ(reply.status, 200u);
  const auto& m = reply.json["memory_game_master"];
  EXPECT_EQ(m["number_of_cards"], (std::vector<int>{12, 16, 20, 30, 40}));
  EXPECT_EQ(m["default_number_of_cards"], 20);
  EXPECT_EQ(ClientFor(0).Patch(base + "/master").status, 405u);
}

// Both a non-owning player and the observer get 403. The refused counts cover different cases: 13
// is odd, 14 is even but not offered, and 52 could be dealt but is not offered either. A count
// sent as a string is refused as well.
TEST_F(MemoryGameServerTest, OnlyTheOwnerCreatesOnceWithAnOfferedCount) {
  for (int member : {1, 3}) EXPECT_EQ(Create(member, 12).status, 403u) << member;
  for (int count : {0, 13, 14, 52}) EXPECT_EQ(Create(0, count).status, 422u) << count;
  EXPECT_EQ(ClientFor(0).Post(base, {{"memory_game", {{"number_of_cards", "12"}}}}).status, 422u);
  // Before the first create the record may be null or may exist without cards; either one shows
  // that nothing was dealt.
  EXPECT_TRUE(Record().is_null() || Record()["card_list"].empty()) << "refusals change nothing";

  // Forty is the largest count on offer, so the checks for repeated cards and for pairs run on the
  // fullest deal a client can ask for.
  auto created = Create(0, 40);
  ASSERT_EQ(created.status, 200u) << created.body;
  auto record = ExpectPushToAll("MemoryGameCreated");
  EXPECT_EQ(record, created.json["memory_game"]);
  EXPECT_EQ(record["number_of_cards"], 40);
  EXPECT_EQ(record["current_order"], 1);
  EXPECT_EQ(record["first_select_card_id"], 0);
  EXPECT_EQ(record["second_select_card_id"], 0);
  ASSERT_EQ(record["card_list"].size(), 40u);

  std::set<int> ids;
  std::set<std::pair<int, int>> faces;
  std::map<std::pair<int, bool>, int> pairs;  // (number, red) -> cards
  for (const auto& c : record["card_list"]) {
    ids.insert(c["card_id"].get<int>());
    faces.insert({c["card_type"].get<int>(), c["card_number"].get<int>()});
    int suit = c["card_type"];
    // Types 2 and 4 count as red. A pair shares number and colour, so each such key must end with
    // exactly two cards, for example the two red sevens.
    ++pairs[{c["card_number"].get<int>(), suit == 2 || suit == 4}];
    EXPECT_EQ(c["acquired_user_id"], 0);
  }
  EXPECT_EQ(ids.size(), 40u);
  EXPECT_EQ(ids.count(0), 0u) << "0 means no pick";
  EXPECT_EQ(faces.size(), 40u) << "one deck: no card twice";
  for (const auto& [key, n] : pairs) EXPECT_EQ(n, 2) << key.first;

  // The valid count of 12 shows that this refusal comes from the existing game and not from the
  // number.
  EXPECT_EQ(Create(0, 12).status, 409u);
  EXPECT_EQ(Record(), record) << "a second create changes nothing";
}

// Deal itself accepts more than the offered counts: 52 gives 26 pairs. Negative, zero and odd
// counts, and 54, which is more than the deck holds, give an empty list.
TEST_F(MemoryGameServerTest, DealingMakesPairsForEveryOfferedCountAndNothingOtherwise) {
  std::mt19937 random(7);
  for (int count : MemoryGameRules::NumberOfCardsChoices())
    EXPECT_EQ(MemoryGameRules::Deal(count, random).size(), static_cast<std::size_t>(count));
  for (int count : {-2, 0, 3, 54}) EXPECT_TRUE(MemoryGameRules::Deal(count, random).empty());
  EXPECT_EQ(MemoryGameRules::Deal(52, random).size(), 52u) << "the whole deck pairs up";
}

// Walks one whole turn that misses, trying the wrong requests at each stage. The status tells the
// kind of refusal: 403 for the wrong person, 422 for a body or card that cannot be used, 409 for a
// request that does not fit the current stage.
TEST_F(MemoryGameServerTest, PicksFollowTheRulesAndRefusalsChangeNothing) {
  auto record = StartGame(12);
  int current = Current(record);
  ASSERT_EQ(current, 0) << "the first ready player starts";
  auto [a, b] = AMiss(record);
  int other = (current + 1) % 3;

  // All six requests up to the record check are refused, so the record must still equal the one
  // that was dealt.
  EXPECT_EQ(Pick(other, "first_select_card_id", a).status, 403u) << "out of turn";
  EXPECT_EQ(Pick(3, "first_select_card_id", a).status, 403u) << "observer";
  EXPECT_EQ(Pick(current, "second_select_card_id", a).status, 409u) << "second before first";
  EXPECT_EQ(Pick(current, "first_select_card_id", 999).status, 422u) << "no such card";
  EXPECT_EQ(Patch(current, "select", R"({"memory_game":{}})").status, 422u);
  EXPECT_EQ(Patch(current, "next").status, 409u) << "no second pick yet";
  EXPECT_EQ(Record(), record);

  ASSERT_EQ(Pick(current, "first_select_card_id", a).status, 200u);
  EXPECT_EQ(ExpectPushToAll("MemoryGameSelect")["first_select_card_id"], a);
  // Repeating the same first pick succeeds, so a client may send it again after a lost reply. A
  // different card is refused, because the first pick cannot be changed once made.
  EXPECT_EQ(Pick(current, "first_select_card_id", a).status, 200u) << "a repeat is answered";
  EXPECT_EQ(Pick(current, "first_select_card_id", b).status, 409u);
  EXPECT_EQ(Pick(current, "second_select_card_id", a).status, 409u) << "the same card";
  ASSERT_EQ(Pick(current, "second_select_card_id", b).status, 200u);
  auto both = ExpectPushToAll("MemoryGameSelect");
  EXPECT_EQ(both["second_select_card_id"], b);
  EXPECT_EQ(Pick(current, "second_select_card_id", a).status, 409u) << "a third card";
  for (const auto& c : both["card_list"]) EXPECT_EQ(c["acquired_user_id"], 0) << "a miss";

  // The picks stay in the record after a miss until next is sent; that request clears both and
  // moves the order from 1 to 2.
  ASSERT_EQ(Patch(current, "next").status, 200u);
  auto next = ExpectPushToAll("MemoryGameNext");
  EXPECT_EQ(next["first_select_card_id"], 0);
  EXPECT_EQ(next["second_select_card_id"], 0);
  EXPECT_EQ(Current(next), 1) << "a miss passes the turn";
}

// Twelve cards make six pairs. The same player takes all of them, because finding a pair keeps the
// turn, so the current player does not change until the game ends.
TEST_F(MemoryGameServerTest, APairIsTakenAndItsFinderGoesAgainUntilTheLastPairEndsTheGame) {
  auto record = StartGame(12);
  int taker = Current(record);
  auto pair = APair(record);
  auto judged = Turn(taker, pair);
  int taken = 0;
  // The push of the second pick must mark exactly the two picked cards with the finder's id and
  // leave the other ten at 0.
  for (const auto& c : judged["card_list"]) {
    if (c["card_id"] == pair.first || c["card_id"] == pair.second) {
      EXPECT_EQ(c["acquired_user_id"], Id(taker));
      ++taken;
    } else {
      EXPECT_EQ(c["acquired_user_id"], 0);
    }
  }
  EXPECT_EQ(taken, 2);
  ASSERT_EQ(Patch(taker, "next").status, 200u);
  record = ExpectPushToAll("MemoryGameNext");
  EXPECT_EQ(Current(record), taker) << "a finder goes again";
  EXPECT_EQ(Pick(taker, "first_select_card_id", pair.first).status, 409u) << "taken";

  // One pair is gone, so five remain. Each round takes its pair from the latest record, which
  // leaves out the cards already acquired.
  for (int left = 5; left > 0; --left) {
    record = Turn(taker, APair(record));
    // No next is sent after the last pair, so its picks stay in the record and the refusal below
    // can be tested.
    if (left > 1) {
      ASSERT_EQ(Patch(taker, "next").status, 200u);
      record = ExpectPushToAll("MemoryGameNext");
    }
  }
  for (const auto& c : record["card_list"]) EXPECT_NE(c["acquired_user_id"], 0);
  EXPECT_EQ(Patch(taker, "next").status, 409u) << "the last pair ends the game";
  EXPECT_EQ(Pick(taker, "first_select_card_id", 1).status, 409u);
}

// A second next from the player whose turn has just ended is answered with the same record instead
// of passing the turn again. Otherwise a retry after a lost reply would skip player 1.
TEST_F(MemoryGameServerTest, ARepeatedNextGoesToItsAskerAloneAndChangesNothing) {
  auto record = StartGame(12);
  Turn(0, AMiss(record));
  ASSERT_EQ(Patch(0, "next").status, 200u);
  auto next = ExpectPushToAll("MemoryGameNext");
  auto again = Patch(0, "next");
  ASSERT_EQ(again.status, 200u);
  EXPECT_EQ(again.json["memory_game"], next);
  // Reads player 0's push alone; the repeat is sent again on the channel as well as in the reply.
  auto [channel, pushed] = NextPush(0);
  EXPECT_EQ(channel, "MemoryGameNext");
  EXPECT_EQ(pushed, next);
  EXPECT_EQ(Patch(2, "next").status, 409u) << "only the asker repeats";
  EXPECT_EQ(Record(), next);

  ASSERT_EQ(Pick(1, "first_select_card_id", AMiss(next).first).status, 200u);
  // This also shows that the repeat stayed with its asker: had the others been sent it, their next
  // push would be MemoryGameNext and not this select.
  for (int m = 0; m < 4; ++m) EXPECT_EQ(NextPush(m).first, "MemoryGameSelect") << m;
  EXPECT_EQ(Patch(0, "next").status, 409u) << "a late repeat after a new pick is refused";
}

// The leaver is removed from user_ids but stays in ready_user_ids, so the other players keep their
// positions. The open first pick is cleared and the order moves from 1 to 2 without anyone sending
// next.
TEST_F(MemoryGameServerTest, ACurrentPlayerWhoLeavesPassesTheTurnAndKeepsTheirPlace) {
  auto record = StartGame(12);
  // These two cards serve for all the turns below, since a miss takes nothing and both stay in
  // play.
  auto [a, b] = AMiss(record);
  ASSERT_EQ(Pick(0, "first_select_card_id", a).status, 200u);
  ExpectPushToAll("MemoryGameSelect");
  Leave(0);
  for (int m : {1, 2, 3}) {
    auto [channel, next] = NextPush(m);
    EXPECT_EQ(channel, "MemoryGameNext") << m;
    EXPECT_EQ(next["first_select_card_id"], 0);
    EXPECT_EQ(next["ready_user_ids"], (std::vector<int>{Id(0), Id(1), Id(2)}));
    EXPECT_EQ(next["user_ids"], (std::vector<int>{Id(1), Id(2)}));
    EXPECT_EQ(next["current_order"], 2);
  }
  // Player 2's miss wraps past the leaver to player 1.
  ASSERT_EQ(Pick(1, "first_select_card_id", a).status, 200u);
  ASSERT_EQ(Pick(1, "second_select_card_id", b).status, 200u);
  ASSERT_EQ(Patch(1, "next").status, 200u);
  EXPECT_EQ(Record()["current_order"], 3);
  ASSERT_EQ(Pick(2, "first_select_card_id", a).status, 200u);
  ASSERT_EQ(Pick(2, "second_select_card_id", b).status, 200u);
  ASSERT_EQ(Patch(2, "next").status, 200u);
  // After order 3 comes 1, but that place belongs to the leaver, so the turn goes on to 2.
  EXPECT_EQ(Record()["current_order"], 2);
}

TEST(MemoryGameNextOrder, WrapsAndSkipsPlayersWhoLeft) {
  // Orders are 1-based positions in ready. With users 1 and 3 left, order 1 skips the absent user
  // 2 and gives 3; with user 1 alone, order 3 wraps to 1. When nobody is left the order stays as
  // it was, here 2, and an empty ready list gives 1.
  struct Case {
    std::vector<int> users, ready;
    int order, expected;
  } cases[] = {
      {{1, 2, 3}, {1, 2, 3}, 1, 2}, {{1, 2, 3}, {1, 2, 3}, 3, 1}, {{1, 3}, {1, 2, 3}, 1, 3},
      {{1}, {1, 2, 3}, 3, 1},       {{}, {1, 2, 3}, 2, 2},        {{1, 2}, {}, 1, 1},
  };
  for (const auto& c : cases) {
    nlohmann::json record{{"user_ids", c.users}, {"ready_user_ids", c.ready}};
    EXPECT_EQ(MemoryGameRules::NextOrder(record, c.order), c.expected) << c.order;
  }
}

}  // namespace
}  // namespace devserver::testing
