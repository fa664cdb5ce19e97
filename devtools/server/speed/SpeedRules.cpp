/*
 * Judges a card game in which the players shed cards at the same time onto shared piles. Create
 * deals into the session's JSON record, which replies and pushes carry whole, while the reserve's
 * order and each player's last accepted play stay in _extra. Play tests a card against the record,
 * refills the hand slot, settles ranks and has DealTops lay new tops when no held card fits.
 * Changes end in Commit, which raises processing_id, pushes and answers; where ReadyGameRules does
 * the pushing, the number is raised beforehand. Plays and new deals need a created game.
 */
#include "devtools/server/speed/SpeedRules.h"

#include <algorithm>
#include <cmath>

#include "devtools/server/JsonUtil.h"

namespace devserver::speed {

namespace http = boost::beast::http;
using json = nlohmann::json;

namespace {

constexpr int kSuits = 4, kRanks = 13;
// A table that nobody can play on is dealt again; a bound keeps a pathological one finite.
constexpr int kDealAttempts = 64;

// A missing or non-integer member reads as 0, which no card or pile dealt here has as its id.
int Int(const json& object, const char* key) { return IntMember(object, key).value_or(0); }

// Holds the game's members at their values before a deal. NewRecord merges it over the shared
// members and GameRecord uses it as the pattern for records already there, so a new member of the
// game belongs here.
json EmptyGame() {
  return {{"_currentState", ""},
          {"number_of_fields", 0},
          {"card_all_list", json::array()},
          {"field_list", json::array()},
          {"hand_list", json::array()},
          {"deck_list", json::array()},
          {"play_card_id", 0},
          {"play_placement_id", 0},
          {"play_user_id", 0},
          {"is_dealt", false},
          {"start_time", 0},
          {"is_finished", false},
          {"initial_number_of_player_cards", 0},
          {"processing_id", 0}};
}

json* HandOf(json& record, int user) {
  for (auto& hand : record["hand_list"])
    if (Int(hand, "user_id") == user) return &hand;
  return nullptr;
}

json* DeckOf(json& record, int user) {
  for (auto& deck : record["deck_list"])
    if (Int(deck, "user_id") == user) return &deck;
  return nullptr;
}

json* FieldOf(json& record, int placement) {
  for (auto& field : record["field_list"])
    if (Int(field, "placement_id") == placement) return &field;
  return nullptr;
}

// card id -> number, from card_all_list.
std::map<int, int> Numbers(const json& record) {
  std::map<int, int> numbers;
  for (const auto& card : record["card_all_list"])
    numbers.emplace(Int(card, "card_id"), Int(card, "card_number"));
  return numbers;
}

// 0 means an empty pile. Card ids start at 1, so 0 cannot be taken for a card.
int TopOf(const json& field) {
  const auto& ids = field["card_id_list"];
  return ids.empty() ? 0 : AsInt32(ids.back()).value_or(0);
}

// The card list is filled by Create alone and never emptied here, so it marks a dealt game even
// after the game has finished.
bool IsCreated(const json& record) { return !record["card_all_list"].empty(); }

// remain_count covers the hand slots and the deck together, so a hand counts as cleared only when
// both have run out.
bool IsCleared(const json& hand) { return Int(hand, "remain_count") <= 0; }

int ClearedCount(const json& record) {
  return static_cast<int>(std::count_if(record["hand_list"].begin(), record["hand_list"].end(),
                                        [](const json& h) { return IsCleared(h); }));
}

int64_t NowSeconds(const GameContext& context) {
  return std::chrono::duration_cast<std::chrono::seconds>(context.Now().time_since_epoch()).count();
}

}  // namespace

SpeedRules::SpeedRules(unsigned seed)
    : ReadyGameRules(kFamily, kReady, kUsersUpdated), _random(seed) {}

json SpeedRules::Master() {
  json table = json::array();
  for (int players = 2; players <= 4; ++players) {
    table.push_back({{"number_of_players", players},
                     {"default_number_of_cards", CardsEach(players)},
                     {"number_of_cards_table", FieldChoices(players)}});
  }
  return {
      {"speed_master",
       {{"default_field_card_table", table}, {"get_information_interval", kInformationInterval}}}};
}

// Two piles up to one per player, at most four: 2 players get {2}, 4 players get {2, 3, 4}. A
// single player gets an empty list, so Create refuses.
std::vector<int> SpeedRules::FieldChoices(int players) {
  std::vector<int> choices;
  for (int fields = 2; fields <= std::min(players, 4); ++fields) choices.push_back(fields);
  return choices;
}

int SpeedRules::CardsEach(int players) {
  switch (players) {
    case 2:
      return 20;
    case 3:
      return 26;
    case 4:
      return 22;
    default:
      return 0;
  }
}

bool SpeedRules::IsAdjacent(int a, int b) {
  int d = std::abs(a - b);
  // Numbers run from 1 to 13, so king and ace differ by 13 - 1 = 12, the one wrapped pair. Equal
  // numbers do not fit.
  return d == 1 || d == kRanks - 1;
}

// Looks at the hand slots only, since a card still in the deck cannot be played. Cleared hands and
// players gone from user_ids are skipped: a leaver's hand stays in the record and would otherwise
// hide that the others are stuck.
bool SpeedRules::SomeoneCanPlay(const json& record) {
  std::map<int, int> numbers = Numbers(record);
  std::vector<int> tops;
  for (const auto& field : record["field_list"])
    if (int top = TopOf(field)) tops.push_back(numbers[top]);
  for (const auto& hand : record["hand_list"]) {
    if (IsCleared(hand) || !ReadyRule::Contains(record["user_ids"], Int(hand, "user_id"))) continue;
    for (const auto& id : hand["card_id_list"]) {
      int card = AsInt32(id).value_or(0);
      // An empty slot holds 0 and has no number to compare.
      if (card == 0) continue;
      for (int top : tops)
        if (IsAdjacent(numbers[card], top)) return true;
    }
  }
  return false;
}

SpeedRules::Deal SpeedRules::MakeDeal(const std::vector<int>& players, int fields,
                                      std::mt19937& random) {
  Deal deal;
  int count = static_cast<int>(players.size());
  deal.cardsEach = CardsEach(count);
  // Returned with no cards for an unsupported player count or no piles; Create rules out both
  // before it calls.
  if (deal.cardsEach == 0 || fields < 1) return deal;
  // Two players use 40 of 52 cards; three use 78 and four 88 of 104. With two piles for two
  // players, 52 - 40 - 2 = 10 cards go to the reserve.
  int decks = count == 2 ? 1 : 2;
  for (int attempt = 0; attempt < kDealAttempts; ++attempt) {
    std::vector<std::pair<int, int>> pack;  // (suit, number)
    for (int d = 0; d < decks; ++d)
      for (int suit = 1; suit <= kSuits; ++suit)
        for (int number = 1; number <= kRanks; ++number) pack.emplace_back(suit, number);
    std::shuffle(pack.begin(), pack.end(), random);
    // Each attempt starts from an empty deal, or the cards of a rejected shuffle would stay in the
    // lists. If no attempt gives a playable table, the last one stands and DealAgain can still lay
    // new tops.
    deal = Deal{};
    deal.cardsEach = CardsEach(count);
    std::size_t next = 0;
    int id = 0;
    // Moves the next card of the pack into the card list under a fresh id. Ids count up from 1
    // within a deal, so the two copies of a card in a double deck stay distinct. Owner 0 marks
    // cards of the piles and the reserve.
    auto take = [&](int owner) {
      auto [suit, number] = pack[next++];
      deal.cards.push_back(
          {{"card_type", suit}, {"card_number", number}, {"card_id", ++id}, {"user_id", owner}});
      return id;
    };
    for (int user : players) {
      json slots = json::array(), deck = json::array();
      // The first four cards fill the visible slots and the rest form the deck in drawing order:
      // of 20 cards, 4 are in the hand and 16 in the deck.
      for (int i = 0; i < deal.cardsEach; ++i)
        (i < kHandSlots ? slots : deck).push_back(take(user));
      deal.hands.push_back({{"user_id", user},
                            {"remain_count", deal.cardsEach},
                            {"end_time", 0},
                            {"rank", 0},
                            {"card_id_list", slots}});
      deal.decks.push_back({{"user_id", user}, {"card_id_list", deck}});
    }
    for (int f = 1; f <= fields; ++f)
      deal.fields.push_back({{"placement_id", f}, {"card_id_list", json::array({take(0)})}});
    while (next < pack.size()) deal.reserve.push_back(take(0));
    // SomeoneCanPlay reads a record, so the deal is dressed up as one with just the members it
    // looks at.
    json probe = {{"user_ids", players},
                  {"card_all_list", deal.cards},
                  {"hand_list", deal.hands},
                  {"field_list", deal.fields}};
    if (SomeoneCanPlay(probe)) break;
  }
  return deal;
}

json SpeedRules::NewRecord(GameContext& context) const {
  json record = GameRules::NewRecord(context);
  record.update(EmptyGame());
  return record;
}

json& SpeedRules::GameRecord(GameContext& context) const {
  json& record = context.Record();
  ReadyRule::EnsureMembers(record, EmptyGame());
  return record;
}

// Ends an accepted change. The number is raised before wrapping so that the push and the reply
// carry the same new value; call it once per change, after the last edit of the record.
GameReply SpeedRules::Commit(GameContext& context, json& record, const char* channel) const {
  record["processing_id"] = Int(record, "processing_id") + 1;
  json wrapped = Ready().Wrap(record);
  context.Push(channel, wrapped);
  return {200, std::move(wrapped)};
}

// Tests run from path to method to sender, giving 404, 405 and 403 in that order. Reading the
// record or the master is open to observers, while ready, play and deal are not.
GameReply SpeedRules::Handle(GameContext& context, const GameRequest& request) const {
  const auto& path = request.path;
  bool get = request.method == http::verb::get;
  if (path.empty()) {
    if (get) return {200, Ready().Wrap(GameRecord(context))};
    if (request.method == http::verb::post) return Create(context, request);
    return GameReply::Error(405, "method not allowed");
  }
  if (path.size() != 1) return GameReply::Error(404, "unknown path");
  const std::string& head = path[0];
  if (head == "master" || head == "information") {
    if (!get) return GameReply::Error(405, "method not allowed");
    return head == "master" ? GameReply{200, Master()}
                            : GameReply{200, Ready().Wrap(GameRecord(context))};
  }
  if (head != "ready" && head != "play" && head != "deal") {
    return GameReply::Error(404, "unknown path");
  }
  if (request.method != http::verb::patch) return GameReply::Error(405, "method not allowed");
  if (context.IsObserver()) return GameReply::Error(403, "observers do not play");
  if (head == "ready") {
    // The shared rule pushes the record itself: raise the version first.
    json& record = GameRecord(context);
    record["processing_id"] = Int(record, "processing_id") + 1;
    return ReadyGameRules::Handle(context, request);
  }
  return head == "play" ? Play(context, request) : DealAgain(context);
}

GameReply SpeedRules::Create(GameContext& context, const GameRequest& request) const {
  if (context.IsObserver() || !context.IsOwner()) {
    return GameReply::Error(403, "only the owner may create the game");
  }
  json& record = GameRecord(context);
  // A repeated creation gets the running game back with no push and no new deal, whatever number
  // of piles it asks for.
  if (IsCreated(record)) return {200, Ready().Wrap(record)};
  const json* fields = request.body ? ObjectMember(*request.body, kFamily) : nullptr;
  auto count = fields ? IntMember(*fields, "number_of_fields") : std::nullopt;
  if (!count) return GameReply::Error(422, "speed.number_of_fields must be an integer");
  std::vector<int> players;
  for (const auto& id : record["user_ids"])
    if (auto user = AsInt32(id)) players.push_back(*user);
  std::vector<int> choices = FieldChoices(static_cast<int>(players.size()));
  if (CardsEach(static_cast<int>(players.size())) == 0 ||
      std::find(choices.begin(), choices.end(), *count) == choices.end()) {
    return GameReply::Error(422, "speed.number_of_fields is not offered for these players");
  }
  Deal deal = MakeDeal(players, *count, _random);
  record["number_of_fields"] = *count;
  record["card_all_list"] = deal.cards;
  record["hand_list"] = deal.hands;
  record["deck_list"] = deal.decks;
  record["field_list"] = deal.fields;
  record["initial_number_of_player_cards"] = deal.cardsEach;
  // The clock starts at the deal, but Play refuses until kOffsetTime has passed: a game dealt at
  // second 1000 takes plays from 1005.
  record["start_time"] = NowSeconds(context);
  record["play_card_id"] = 0;
  record["play_placement_id"] = 0;
  record["play_user_id"] = 0;
  record["is_dealt"] = false;
  record["is_finished"] = false;
  // Replaces whatever the session had, so the reserve matches the new card ids and no earlier play
  // can pass for a repeat.
  _extra[context.GetSession().id] = SessionExtra{deal.reserve, {}};
  return Commit(context, record, kCreated);
}

// Everything that can refuse comes before the first change to the record, so a refusal leaves the
// hand, the deck and the piles as they were. The pointers into the record stay valid because only
// existing members are assigned and the hand, deck and pile lists themselves do not grow.
GameReply SpeedRules::Play(GameContext& context, const GameRequest& request) const {
  const json* fields = request.body ? ObjectMember(*request.body, kFamily) : nullptr;
  auto cardId = fields ? IntMember(*fields, "card_id") : std::nullopt;
  auto placement = fields ? IntMember(*fields, "placement_id") : std::nullopt;
  if (!cardId || !placement) return GameReply::Error(422, "speed needs card_id and placement_id");
  json& record = GameRecord(context);
  int user = context.UserId();
  SessionExtra& extra = _extra[context.GetSession().id];
  // A repeat of the play that was accepted (its reply was lost) is answered unchanged.
  auto last = extra.lastPlay.find(user);
  // This must come before the other tests: the card has already left the hand, so a repeat would
  // be refused as not held. The reply is the record as it stands now, perhaps with later plays of
  // others in it.
  if (last != extra.lastPlay.end() && last->second == std::make_pair(*cardId, *placement)) {
    return {200, Ready().Wrap(record)};
  }
  if (!IsCreated(record) || record.value("is_finished", false)) {
    return GameReply::Error(422, "no game is running");
  }
  if (NowSeconds(context) < record.value("start_time", int64_t{0}) + kOffsetTime) {
    return GameReply::Error(422, "the game has not started yet");
  }
  json* hand = HandOf(record, user);
  if (!hand || IsCleared(*hand) || !ReadyRule::Contains(record["user_ids"], user)) {
    return GameReply::Error(422, "the player is not playing");
  }
  json& slots = (*hand)["card_id_list"];
  auto slot = std::find_if(slots.begin(), slots.end(),
                           [&](const json& id) { return AsInt32(id) == *cardId; });
  // A request for card 0 would match an empty slot, so it is refused by itself.
  if (*cardId == 0 || slot == slots.end()) return GameReply::Error(422, "not a card of the hand");
  json* field = FieldOf(record, *placement);
  if (!field) return GameReply::Error(422, "no such pile");
  std::map<int, int> numbers = Numbers(record);
  if (!IsAdjacent(numbers[*cardId], numbers[TopOf(*field)])) {
    return GameReply::Error(422, "the card does not fit the pile");
  }

  (*field)["card_id_list"].push_back(*cardId);
  // The card from the deck's front goes into the very slot that was played, keeping the other
  // slots in place. With the deck empty the slot becomes 0.
  int refill = 0;
  if (json* deck = DeckOf(record, user); deck && !(*deck)["card_id_list"].empty()) {
    refill = AsInt32((*deck)["card_id_list"].front()).value_or(0);
    (*deck)["card_id_list"].erase((*deck)["card_id_list"].begin());
  }
  *slot = refill;
  (*hand)["remain_count"] = Int(*hand, "remain_count") - 1;
  record["play_card_id"] = *cardId;
  record["play_placement_id"] = *placement;
  record["play_user_id"] = user;
  record["is_dealt"] = false;
  // The count was lowered just above, so ClearedCount includes this player: the first to clear
  // gets rank 1, the second rank 2.
  if (IsCleared(*hand)) {
    (*hand)["end_time"] = NowSeconds(context);
    (*hand)["rank"] = ClearedCount(record);
  }
  // The end is settled before the stuck test, so a finished game gets no new tops.
  FinishIfOne(record);
  if (!record.value("is_finished", false) && !SomeoneCanPlay(record)) {
    record["is_dealt"] = DealTops(record, extra.reserve);
  }
  extra.lastPlay[user] = {*cardId, *placement};
  return Commit(context, record, kPlay);
}

// Returns true only for the call that ends the game. Players still in are those with cards left
// who are in user_ids. If one of three has cleared and another leaves, the last gets rank 1 + 1 =
// 2. With nobody left in, the game ends and no further rank is given.
bool SpeedRules::FinishIfOne(json& record) {
  if (!IsCreated(record) || record.value("is_finished", false)) return false;
  std::vector<json*> playing;
  for (auto& hand : record["hand_list"])
    if (!IsCleared(hand) && ReadyRule::Contains(record["user_ids"], Int(hand, "user_id")))
      playing.push_back(&hand);
  if (playing.size() > 1) return false;
  if (playing.size() == 1) (*playing[0])["rank"] = ClearedCount(record) + 1;
  record["is_finished"] = true;
  return true;
}

// Lays one card on each pile per round and stops after a round that makes a play possible, or at
// the bound. The reserve is the session's own list, so cards drawn here are gone for the next
// call.
bool SpeedRules::DealTops(json& record, std::vector<int>& reserve) const {
  bool dealt = false;
  for (int round = 0; round < kDealAttempts; ++round) {
    for (auto& field : record["field_list"]) {
      if (reserve.empty()) {
        // The reserve is spent: the cards under the tops are shuffled into a new one.
        for (auto& pile : record["field_list"]) {
          json& ids = pile["card_id_list"];
          for (std::size_t i = 0; i + 1 < ids.size(); ++i) reserve.push_back(ids[i]);
          // The top stays so that no pile is left empty. A pile of 5 gives 4 cards to the reserve
          // and keeps its last.
          if (ids.size() > 1) ids.erase(ids.begin(), ids.end() - 1);
        }
        std::shuffle(reserve.begin(), reserve.end(), _random);
      }
      // Reached when each pile is down to its top and nothing can be gathered; cards laid earlier
      // in this call still count as dealt.
      if (reserve.empty()) return dealt;
      field["card_id_list"].push_back(reserve.back());
      reserve.pop_back();
      dealt = true;
    }
    if (SomeoneCanPlay(record)) break;
  }
  return dealt;
}

// Lays new tops on request, without testing first whether somebody could still play. is_dealt
// tells the clients whether any card was laid.
GameReply SpeedRules::DealAgain(GameContext& context) const {
  json& record = GameRecord(context);
  if (!IsCreated(record)) return GameReply::Error(422, "no game is running");
  SessionExtra& extra = _extra[context.GetSession().id];
  record["is_dealt"] = DealTops(record, extra.reserve);
  return Commit(context, record, kDealt);
}

void SpeedRules::OnUserJoined(GameContext& context) const {
  if (!context.HasRecord()) return;
  json& record = GameRecord(context);
  json before = {record["user_ids"], record["ready_user_ids"]};
  // The shared rule pushes the record itself when the lists change: raise the version first.
  record["processing_id"] = Int(record, "processing_id") + 1;
  ReadyGameRules::OnUserJoined(context);
  json& after = GameRecord(context);
  // When neither list changed, the number is taken back, so clients do not see a step for which
  // nothing was pushed.
  if (json{after["user_ids"], after["ready_user_ids"]} == before) {
    after["processing_id"] = Int(after, "processing_id") - 1;
  }
}

void SpeedRules::OnUserLeft(GameContext& context) const {
  if (!context.HasRecord()) return;
  json& record = GameRecord(context);
  int user = context.UserId();
  if (!ReadyRule::Contains(record["user_ids"], user) &&
      !ReadyRule::Contains(record["ready_user_ids"], user)) {
    return;
  }
  // Before the deal a leaver is simply dropped by the shared rule; the number is raised first
  // because that rule does the pushing.
  if (!IsCreated(record)) {
    record["processing_id"] = Int(record, "processing_id") + 1;
    ReadyGameRules::OnUserLeft(context);
    return;
  }
  // Once dealt the leaver keeps its hand and ready entry (the others show it as gone).
  ReadyRule::Remove(record["user_ids"], user);
  if (!FinishIfOne(record) && !SomeoneCanPlay(record)) {
    record["is_dealt"] = DealTops(record, _extra[context.GetSession().id].reserve);
  }
  Commit(context, record, kUsersUpdated);
}

// Adds each missing player to both lists, without duplicates, and sends a single push for all of
// them.
GameReply SpeedRules::TestReady(GameContext& context) const {
  if (context.IsObserver()) return GameReply::Error(403, "observers do not play");
  json& record = GameRecord(context);
  for (int id : context.PlayerIds()) {
    if (!ReadyRule::Contains(record["user_ids"], id)) record["user_ids"].push_back(id);
    if (!ReadyRule::Contains(record["ready_user_ids"], id)) record["ready_user_ids"].push_back(id);
  }
  return Commit(context, record, kReady);
}

GameReply SpeedTestRules::Handle(GameContext& context, const GameRequest& request) const {
  if (request.path != std::vector<std::string>{"ready"})
    return GameReply::Error(404, "unknown path");
  if (request.method != http::verb::patch) return GameReply::Error(405, "method not allowed");
  // The "test" family is not tied to one game, so the session's app id is checked before its
  // record is treated as a speed record.
  if (context.GetSession().appId != SpeedRules::kAppId) {
    return GameReply::Error(404, "no test path for this game");
  }
  GameContext speed = context.For(_speed);
  // TestReady works on the record alone. This SpeedRules instance has an _extra of its own, so a
  // test path that needs the reserve or the last plays could not be served from here.
  return _speed.TestReady(speed);
}

}  // namespace devserver::speed
