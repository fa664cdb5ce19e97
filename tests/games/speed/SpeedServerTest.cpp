// Speed's server rules: master, ready, the deal, the judging of plays, re-deals, ranks and leavers.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <optional>
#include <set>

#include "devserver/GameSessionFixture.h"
#include "devtools/server/speed/SpeedRules.h"

namespace devserver::testing {
namespace {

using speed::SpeedRules;
using json = nlohmann::json;

// Looking up an id that is not in the map with [] gives 0 and adds an entry; it does not fail.
std::map<int, int> NumbersOf(const json& record) {
  std::map<int, int> numbers;
  for (const auto& card : record["card_all_list"]) numbers[card["card_id"]] = card["card_number"];
  return numbers;
}

// The pointer leads into the record passed in, so it must be fetched again once that record is
// reassigned, as the played-out game does after every push.
const json* HandOf(const json& record, int user) {
  for (const auto& hand : record["hand_list"])
    if (hand["user_id"] == user) return &hand;
  return nullptr;
}

// A session of players 0 to 2 (0 owns it) watched by player 3.
class SpeedServerTest : public GameSessionFixture {
 protected:
  SpeedServerTest() : GameSessionFixture("speed", SpeedRules::kAppId) {}

  HttpResult Patch(int player, const std::string& path, const std::string& body = {}) {
    return ClientFor(player).Patch(base + "/" + path, body);
  }
  HttpResult Create(int player, int fields) {
    return ClientFor(player).Post(base, {{"speed", {{"number_of_fields", fields}}}});
  }
  HttpResult Play(int player, int card, int placement) {
    return Patch(player, "play",
                 json{{"speed", {{"card_id", card}, {"placement_id", placement}}}}.dump());
  }

  // Everyone ready through the test path, a game of two piles, the clock past its zero.
  json StartGame() {
    // A fixed clock makes the recorded start_time predictable: the create test expects exactly
    // 1'700'000'000.
    server->SetClock(std::chrono::system_clock::time_point(std::chrono::seconds(1'700'000'000)));
    EXPECT_EQ(ClientFor(0).Patch(SessionPath(sessionId) + "/test/ready", "").status, 200u);
    ExpectPushToAll(SpeedRules::kReady);
    EXPECT_EQ(Create(0, 2).status, 200u);
    json record = ExpectPushToAll(SpeedRules::kCreated);
    // Plays are refused with 422 until this offset has passed. The returned record was pushed
    // before the step, so it still shows the state at creation.
    server->StepClock(std::chrono::seconds(SpeedRules::kOffsetTime));
    return record;
  }

  struct Move {
    int player = -1, card = 0, placement = 0;
  };
  // A legal play of player `only` (any player when -1), or none.
  std::optional<Move> LegalMove(const json& record, int only = -1) const {
    auto numbers = NumbersOf(record);
    for (int p = 0; p < 3; ++p) {
      if (only >= 0 && p != only) continue;
      const json* hand = HandOf(record, Id(p));
      if (!hand || (*hand)["remain_count"] == 0) continue;
      bool in = false;
      // Leaving removes a player from user_ids, so holding a hand is not enough to count as
      // someone who may play.
      for (const auto& u : record["user_ids"]) in = in || u == Id(p);
      if (!in) continue;
      for (const auto& id : (*hand)["card_id_list"]) {
        if (id == 0) continue;
        // The top of a pile is its last id, so every pile in the record must hold at least one
        // card.
        for (const auto& field : record["field_list"])
          if (SpeedRules::IsAdjacent(numbers[id], numbers[field["card_id_list"].back()]))
            return Move{p, id, field["placement_id"]};
      }
    }
    return std::nullopt;
  }
};

TEST(SpeedRules, AdjacentNumbersWrapFromKingToAce) {
  // The wrap cannot be read off a plain difference: 13 and 1 are 12 apart yet adjacent, while 12
  // and 1 are 11 apart and not. The pairs 5 and 6, and 13 and 1, appear in both orders because the
  // rule must not depend on which card lies on the pile.
  struct Case {
    int a, b;
    bool adjacent;
  } cases[] = {{5, 6, true},  {6, 5, true},  {13, 1, true},  {1, 13, true},  {1, 2, true},
               {5, 5, false}, {5, 7, false}, {12, 1, false}, {13, 11, false}};
  for (const Case& c : cases)
    EXPECT_EQ(SpeedRules::IsAdjacent(c.a, c.b), c.adjacent) << c.a << " on " << c.b;
}

// For each player count, offered pile count and 40 seeds, gathers the ids from hands, decks, piles
// and reserve and checks that together they are exactly the cards of the deal. The fixed seeds
// make a failing deal repeatable.
TEST(SpeedRules, EveryDealHoldsEachCardOnceWithTheCountsAndAPlayableCard) {
  for (int players = 2; players <= 4; ++players) {
    std::vector<int> ids;
    for (int p = 0; p < players; ++p) ids.push_back(100 + p);
    for (int fields : SpeedRules::FieldChoices(players)) {
      for (unsigned seed = 0; seed < 40; ++seed) {
        std::mt19937 random(seed);
        SpeedRules::Deal deal = SpeedRules::MakeDeal(ids, fields, random);
        // Two players share one deck of 52 cards; three or four share two decks, 104 cards.
        int decks = players == 2 ? 1 : 2;
        ASSERT_EQ(deal.cards.size(), 52u * decks);
        EXPECT_EQ(deal.cardsEach, SpeedRules::CardsEach(players));
        // A multiset keeps repeats, which the check against a plain set below needs in order to
        // notice a card dealt twice.
        std::multiset<int> seen;
        for (const auto& h : deal.hands) {
          EXPECT_EQ(h["card_id_list"].size(), 4u);
          EXPECT_EQ(h["remain_count"], deal.cardsEach);
          for (int id : h["card_id_list"]) seen.insert(id);
        }
        for (const auto& d : deal.decks) {
          // Four cards of a player's share are in the hand and the rest in the deck: a share of 26
          // leaves 22 here. The remain_count above covers both parts.
          EXPECT_EQ(d["card_id_list"].size(), static_cast<std::size_t>(deal.cardsEach - 4));
          for (int id : d["card_id_list"]) seen.insert(id);
        }
        ASSERT_EQ(deal.fields.size(), static_cast<std::size_t>(fields));
        for (const auto& f : deal.fields) {
          EXPECT_EQ(f["card_id_list"].size(), 1u);
          seen.insert(f["card_id_list"][0].get<int>());
        }
        for (int id : deal.reserve) seen.insert(id);
        // Both comparisons are needed: one card dealt twice and another lost would leave the total
        // right, and only the set would come out smaller.
        std::set<int> unique(seen.begin(), seen.end());
        EXPECT_EQ(unique.size(), seen.size()) << "a card id dealt twice, seed " << seed;
        EXPECT_EQ(seen.size(), deal.cards.size()) << "a card lost, seed " << seed;
        for (const auto& card : deal.cards) {
          int owner = card["user_id"];
          bool inHand = false;
          // Hands, decks and ids share the index p. A card in a player's hand or deck must name
          // that player as its user, and a card on a pile or in the reserve must name 0.
          for (std::size_t p = 0; p < deal.hands.size(); ++p) {
            for (int id : deal.hands[p]["card_id_list"]) inHand = inHand || id == card["card_id"];
            for (int id : deal.decks[p]["card_id_list"]) inHand = inHand || id == card["card_id"];
            if (inHand) {
              EXPECT_EQ(owner, ids[p]);
              // The flag stays true once set, so going on would compare the owner with the next
              // player's id as well.
              break;
            }
          }
          if (!inHand) {
            EXPECT_EQ(owner, 0);
          }
        }
        // The decks are left out of the probe: the opening must be playable from the four open
        // cards of some hand.
        json probe = {{"user_ids", ids},
                      {"card_all_list", deal.cards},
                      {"hand_list", deal.hands},
                      {"field_list", deal.fields}};
        EXPECT_TRUE(SpeedRules::SomeoneCanPlay(probe)) << "seed " << seed;
        // The first generator has moved on while dealing, so a fresh one with the same seed is
        // needed to repeat the deal.
        std::mt19937 again(seed);
        EXPECT_EQ(SpeedRules::MakeDeal(ids, fields, again).cards, deal.cards) << "a seed repeats";
      }
    }
  }
  // Player counts outside 2 to 4 give a deal without cards.
  std::mt19937 random(1);
  EXPECT_TRUE(SpeedRules::MakeDeal({1}, 2, random).cards.empty());
  EXPECT_TRUE(SpeedRules::MakeDeal({1, 2, 3, 4, 5}, 2, random).cards.empty());
}

TEST_F(SpeedServerTest, MasterOffersPileCountsPerPlayerCount) {
  // Player 3 only watches, so this also shows that reading the master is open to someone whose
  // writes are refused.
  auto reply = ClientFor(3).Get(base + "/master");
  ASSERT_EQ(reply.status, 200u);
  const json& master = reply.json["speed_master"];
  EXPECT_EQ(master["get_information_interval"], 5);
  std::map<int, std::vector<int>> choices;
  for (const auto& row : master["default_field_card_table"])
    choices[row["number_of_players"]] = row["number_of_cards_table"].get<std::vector<int>>();
  EXPECT_EQ(choices, (std::map<int, std::vector<int>>{{2, {2}}, {3, {2, 3}}, {4, {2, 3, 4}}}));
}

TEST_F(SpeedServerTest, ReadyRaisesTheVersionAndObserversAreRefusedEveryWrite) {
  ASSERT_EQ(Patch(1, "ready").status, 200u);
  json record = ExpectPushToAll(SpeedRules::kReady);
  EXPECT_EQ(record["processing_id"], 1);
  EXPECT_EQ(record["ready_user_ids"], json::array({Id(1)}));

  // The snapshot is compared after all the refusals, so a refused request that still changed the
  // server's state would show even though its status was right.
  json before = server->Snapshot();
  EXPECT_EQ(Patch(3, "ready").status, 403u);
  EXPECT_EQ(Create(3, 2).status, 403u);
  EXPECT_EQ(Play(3, 1, 1).status, 403u);
  EXPECT_EQ(Patch(3, "deal").status, 403u);
  EXPECT_EQ(ClientFor(3).Patch(SessionPath(sessionId) + "/test/ready", "").status, 403u);
  EXPECT_EQ(Create(1, 2).status, 403u) << "only the owner creates";
  EXPECT_EQ(server->Snapshot(), before);

  ASSERT_EQ(ClientFor(2).Patch(SessionPath(sessionId) + "/test/ready", "").status, 200u);
  record = ExpectPushToAll(SpeedRules::kReady);
  // The test path readies everyone in one step: two more players become ready, but the version
  // rises only from 1 to 2. Player 1, ready already, is not listed twice.
  EXPECT_EQ(record["processing_id"], 2);
  EXPECT_EQ(record["ready_user_ids"].size(), 3u);
}

TEST_F(SpeedServerTest, CreateTakesAnOfferedPileCountOnceAndDealsEachPlayer) {
  json before = server->Snapshot();
  // Three players may choose 2 or 3 piles. The 4 is refused here although four players could have
  // it, so the check depends on how many play.
  for (int fields : {0, 1, 4, 5}) EXPECT_EQ(Create(0, fields).status, 422u) << fields;
  EXPECT_EQ(ClientFor(0).Post(base, {{"speed", json::object()}}).status, 422u);
  EXPECT_EQ(server->Snapshot(), before);

  json record = StartGame();
  EXPECT_EQ(record["number_of_fields"], 2);
  EXPECT_EQ(record["initial_number_of_player_cards"], 26) << "three players share two decks";
  EXPECT_EQ(record["card_all_list"].size(), 104u);
  EXPECT_EQ(record["field_list"].size(), 2u);
  // Ready gave version 1 and the creation 2, so the refused attempts above used up no number.
  EXPECT_EQ(record["processing_id"], 2);
  EXPECT_EQ(record["start_time"], 1'700'000'000);
  for (int p = 0; p < 3; ++p) {
    const json* hand = HandOf(record, Id(p));
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ((*hand)["remain_count"], 26);
  }
  // The repeat asks for 3 piles, a count that would be allowed, and still gets the game with 2
  // back: the first creation stands.
  auto again = Create(0, 3);
  ASSERT_EQ(again.status, 200u);
  EXPECT_EQ(again.json["speed"], record) << "a repeat answers the record unchanged";
}

TEST_F(SpeedServerTest, RefusedPlaysChangeNothingAndAnAcceptedOneMovesTheCard) {
  // The steps of StartGame are written out here without its final clock step, because the first
  // plays must arrive before the game's zero.
  server->SetClock(std::chrono::system_clock::time_point(std::chrono::seconds(1'700'000'000)));
  ASSERT_EQ(ClientFor(0).Patch(SessionPath(sessionId) + "/test/ready", "").status, 200u);
  ExpectPushToAll(SpeedRules::kReady);
  ASSERT_EQ(Create(0, 2).status, 200u);
  json record = ExpectPushToAll(SpeedRules::kCreated);
  auto move = LegalMove(record);
  ASSERT_TRUE(move);
  auto numbers = NumbersOf(record);
  // A card of the same player that fits no pile, and another player's card.
  int misfit = 0, others = 0;
  for (int id : (*HandOf(record, Id(move->player)))["card_id_list"]) {
    bool fits = false;
    for (const auto& f : record["field_list"])
      fits = fits || SpeedRules::IsAdjacent(numbers[id], numbers[f["card_id_list"].back()]);
    if (!fits) misfit = id;
  }
  // The modulo wraps the neighbour round, so player 2 borrows a card from player 0.
  others = (*HandOf(record, Id((move->player + 1) % 3)))["card_id_list"][0];

  json before = server->Snapshot();
  EXPECT_EQ(Play(move->player, move->card, move->placement).status, 422u) << "before the zero";
  // The same legal move is tried at 0 and 4 seconds and refused, then accepted further down at 5,
  // so only the clock can be the reason for these two refusals.
  server->StepClock(std::chrono::seconds(4));
  EXPECT_EQ(Play(move->player, move->card, move->placement).status, 422u) << "a second early";
  server->StepClock(std::chrono::seconds(1));
  // Each row spoils one part of a move that is otherwise good. The game has two piles, and 9 is
  // the id of neither.
  struct Case {
    const char* what;
    int card, placement;
  } refused[] = {{"another player's card", others, move->placement},
                 {"an unknown pile", move->card, 9},
                 {"no card", 0, move->placement},
                 {"a card that fits no pile", misfit, move->placement}};
  for (const Case& c : refused) {
    if (c.card == misfit && misfit == 0) continue;
    EXPECT_EQ(Play(move->player, c.card, c.placement).status, 422u) << c.what;
  }
  // The body lacks placement_id, which must be refused like a wrong value.
  EXPECT_EQ(Patch(move->player, "play", R"({"speed":{"card_id":1}})").status, 422u);
  EXPECT_EQ(server->Snapshot(), before) << "a refused play changes nothing";

  ASSERT_EQ(Play(move->player, move->card, move->placement).status, 200u);
  json played = ExpectPushToAll(SpeedRules::kPlay);
  // The refusals in between must not have raised the version, so the accepted play is exactly one
  // above the creation.
  EXPECT_EQ(played["processing_id"], record["processing_id"].get<int>() + 1);
  EXPECT_EQ(played["play_user_id"], Id(move->player));
  EXPECT_EQ(played["play_card_id"], move->card);
  EXPECT_EQ(played["play_placement_id"], move->placement);
  const json* hand = HandOf(played, Id(move->player));
  // The count covers hand and deck together, so it drops from 26 to 25 even when a card from the
  // deck fills the gap.
  EXPECT_EQ((*hand)["remain_count"], 25);
  for (int id : (*hand)["card_id_list"]) EXPECT_NE(id, move->card);
  // On its pile; a deal that follows at once when nobody can play may lay a new top over it.
  bool onPile = false;
  for (const auto& f : played["field_list"]) {
    if (f["placement_id"] != move->placement) continue;
    for (const auto& id : f["card_id_list"]) onPile = onPile || id == move->card;
  }
  EXPECT_TRUE(onPile);

  // Taken again because the state now includes the accepted play. A client that lost the answer
  // can send the same play again: it gets the same record, and no second card is played.
  before = server->Snapshot();
  auto repeat = Play(move->player, move->card, move->placement);
  EXPECT_EQ(repeat.status, 200u) << "a repeat of the last accepted play is answered";
  EXPECT_EQ(repeat.json["speed"], played);
  EXPECT_EQ(server->Snapshot(), before);
}

TEST_F(SpeedServerTest, AGamePlayedOutRanksEveryoneInClearOrder) {
  json record = StartGame();
  int version = record["processing_id"];
  // Every accepted play uses up one of the 3 x 26 = 78 cards held, so a working game ends long
  // before 400. The bound only stops a game that never finishes.
  for (int step = 0; step < 400 && !record["is_finished"].get<bool>(); ++step) {
    auto move = LegalMove(record);
    ASSERT_TRUE(move) << "the server leaves nobody stuck";
    ASSERT_EQ(Play(move->player, move->card, move->placement).status, 200u);
    record = ExpectPushToAll(SpeedRules::kPlay);
    // One play raises the version by exactly one, even when a new deal comes with it in the same
    // push.
    EXPECT_EQ(record["processing_id"], ++version);
    const json* hand = HandOf(record, Id(move->player));
    if ((*hand)["remain_count"] == 0 && !record["is_finished"].get<bool>()) {
      EXPECT_GT((*hand)["end_time"].get<int64_t>(), 0);
      // The card just played is avoided on purpose: sending it again could pass as a repeat of the
      // last accepted play, which is answered with 200.
      int card = 0;
      for (const auto& c : record["card_all_list"])
        if (c["user_id"] == Id(move->player) && c["card_id"] != move->card) card = c["card_id"];
      EXPECT_EQ(Play(move->player, card, 1).status, 422u) << "a cleared player plays no more";
    }
  }
  ASSERT_TRUE(record["is_finished"].get<bool>());
  // Three hands giving the set 1, 2, 3 means no rank is shared.
  std::set<int> ranks;
  int lasts = 0;
  for (const auto& hand : record["hand_list"]) {
    ranks.insert(hand["rank"].get<int>());
    // The game ends once two players have cleared, so exactly one hand still has cards; it takes
    // rank 3 and keeps an end_time of 0.
    if (hand["remain_count"] != 0) {
      ++lasts;
      EXPECT_EQ(hand["rank"], 3);
      EXPECT_EQ(hand["end_time"], 0) << "the last one never cleared";
    }
  }
  EXPECT_EQ(ranks, (std::set<int>{1, 2, 3}));
  EXPECT_EQ(lasts, 1);
  EXPECT_EQ(Play(0, 1, 1).status, 422u) << "nothing after the end";
}

TEST_F(SpeedServerTest, TheTestDealLaysNewTopsAndLeaversEndTheGame) {
  json record = StartGame();
  // Player 1 asks for this deal and player 0 for the later ones, so the request is not tied to the
  // owner.
  ASSERT_EQ(Patch(1, "deal").status, 200u);
  json dealt = ExpectPushToAll(SpeedRules::kDealt);
  EXPECT_TRUE(dealt["is_dealt"].get<bool>());
  EXPECT_EQ(dealt["processing_id"], record["processing_id"].get<int>() + 1);
  // Piles keep their place in field_list, so the same index compares the same pile before and
  // after.
  for (std::size_t f = 0; f < 2; ++f) {
    EXPECT_NE(dealt["field_list"][f]["card_id_list"].back(),
              record["field_list"][f]["card_id_list"].back());
  }
  // Past the reserve the cards under the tops come back: every id stays on one pile once.
  for (int round = 0; round < 20; ++round) {
    ASSERT_EQ(Patch(0, "deal").status, 200u);
    dealt = ExpectPushToAll(SpeedRules::kDealt);
    EXPECT_TRUE(dealt["is_dealt"].get<bool>()) << "round " << round;
    // The set drops repeats and the count does not, so they differ as soon as an id lies on the
    // piles twice. The reserve starts with 104 - 78 - 2 = 24 cards, which at two new tops a deal
    // last for 12 deals, so the 20 rounds go well past it.
    std::set<int> onPiles;
    std::size_t count = 0;
    for (const auto& f : dealt["field_list"])
      for (int id : f["card_id_list"]) onPiles.insert(id), ++count;
    EXPECT_EQ(onPiles.size(), count) << "round " << round;
  }

  Leave(2);
  // The leaver is skipped, while the observer still gets the push. Two players are left, which is
  // enough for the game to go on.
  for (int m : {0, 1, 3}) {
    auto [channel, pushed] = NextPush(m);
    EXPECT_EQ(channel, SpeedRules::kUsersUpdated);
    EXPECT_EQ(pushed["user_ids"], json::array({Id(0), Id(1)}));
    EXPECT_FALSE(pushed["is_finished"].get<bool>());
  }
  Leave(1);
  auto [channel, last] = NextPush(0);
  EXPECT_EQ(channel, SpeedRules::kUsersUpdated);
  EXPECT_TRUE(last["is_finished"].get<bool>()) << "the last one in ends the game";
  // Player 0 gets rank 1 without having played a card: being the only one left decides it.
  EXPECT_EQ((*HandOf(last, Id(0)))["rank"], 1);
}

}  // namespace
}  // namespace devserver::testing
