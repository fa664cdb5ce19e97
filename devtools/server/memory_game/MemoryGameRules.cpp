/*
 * Runs a matching-pairs game as a series of changes to one JSON record. Handle checks path, method
 * and observer status, then passes to Create, which deals, to Select, which stores a pick and
 * judges the pair, or to Next, which clears the picks and settles whose turn follows. Whether a
 * game exists or is over is not stored but worked out from card_list. ready_user_ids gives the
 * turn order, while user_ids tells who is still present. A turn therefore runs first pick, second
 * pick, next, and a change of the game is pushed before the record is returned to the caller.
 */
#include "devtools/server/memory_game/MemoryGameRules.h"

#include <algorithm>

#include "devtools/server/JsonUtil.h"

namespace devserver::memory_game {

namespace http = boost::beast::http;

namespace {

// Suits as the client numbers them: spade 1, heart 2, clover 3, diamond 4.
constexpr int kSpade = 1, kHeart = 2, kClover = 3, kDia = 4;
constexpr int kRanks = 13;

// Falls back to 0 when no integer can be read. The record relies on this: 0 means no card picked,
// no owner of a card and no turn yet, so real card ids start at 1.
int Int(const nlohmann::json& object, const char* key) {
  return IntMember(object, key).value_or(0);
}

// Serves three times: to start a record, to fill in members it lacks, and to reset it just before
// a deal. The empty card_list is what marks the game as not yet dealt.
nlohmann::json EmptyGame() {
  return {{"number_of_cards", 0},
          {"current_order", 0},
          {"first_select_card_id", 0},
          {"second_select_card_id", 0},
          {"card_list", nlohmann::json::array()}};
}

bool IsRed(int suit) { return suit == kHeart || suit == kDia; }

GameReply MethodNotAllowed() { return GameReply::Error(405, "method not allowed"); }

}  // namespace

// Each choice is even and needs at most 40 / 2 = 20 of the 26 pairs in the deck, so Deal does not
// return its empty list for an offered count. A new choice has to stay even and at most 52.
const std::vector<int>& MemoryGameRules::NumberOfCardsChoices() {
  static const std::vector<int> choices{12, 16, 20, 30, 40};
  return choices;
}

MemoryGameRules::MemoryGameRules(unsigned seed)
    : ReadyGameRules(kFamily, kReady, kUsersUpdated), _random(seed) {}

nlohmann::json MemoryGameRules::NewRecord(GameContext& context) const {
  nlohmann::json record = GameRules::NewRecord(context);
  record.update(EmptyGame());
  return record;
}

// Handlers fetch the record here and not straight from the context, because the helpers below use
// operator[] on a const record, where a missing key is undefined behaviour and not a null.
nlohmann::json& MemoryGameRules::GameRecord(GameContext& context) const {
  nlohmann::json& record = context.Record();
  ReadyRule::EnsureMembers(record, EmptyGame());
  return record;
}

bool MemoryGameRules::IsCreated(const nlohmann::json& record) {
  return !record["card_list"].empty();
}

// The test for an empty list is needed because all_of is true for an empty range: without it a
// game not yet dealt would count as over.
bool MemoryGameRules::IsFinished(const nlohmann::json& record) {
  const auto& cards = record["card_list"];
  return !cards.empty() && std::all_of(cards.begin(), cards.end(), [](const nlohmann::json& c) {
    return Int(c, "acquired_user_id") != 0;
  });
}

// current_order counts from 1, and 0 is read as 1. With ready_user_ids [7, 9], order 2 gives user
// 9, order 0 gives user 7, and order 3 lies past the end and gives 0 for nobody.
int MemoryGameRules::CurrentUserId(const nlohmann::json& record) {
  const auto& ready = record["ready_user_ids"];
  int order = std::max(Int(record, "current_order"), 1);
  if (static_cast<std::size_t>(order) > ready.size()) return 0;
  return AsInt32(ready[static_cast<std::size_t>(order - 1)]).value_or(0);
}

// The pointer leads into the record's own card_list, so writing through it changes the game. It
// holds only until that array is replaced or resized.
nlohmann::json* MemoryGameRules::FindCard(nlohmann::json& record, int cardId) {
  if (cardId == 0) return nullptr;
  for (auto& card : record["card_list"]) {
    if (Int(card, "card_id") == cardId) return &card;
  }
  return nullptr;
}

int MemoryGameRules::NextOrder(const nlohmann::json& record, int order) {
  const auto& ready = record["ready_user_ids"];
  int count = static_cast<int>(ready.size());
  if (count == 0) return order;
  int from = std::clamp(order, 1, count);
  // With three ready players and from = 3, the candidates are 1, 2 and then 3 again. The last step
  // returns to the starting place, so a sole remaining player keeps the turn. Players who left are
  // passed over because their ids are gone from user_ids.
  for (int step = 1; step <= count; ++step) {
    int candidate = (from - 1 + step) % count + 1;
    auto id = AsInt32(ready[static_cast<std::size_t>(candidate - 1)]);
    if (id && ReadyRule::Contains(record["user_ids"], *id)) return candidate;
  }
  return order;
}

bool MemoryGameRules::IsPair(const nlohmann::json& a, const nlohmann::json& b) {
  return Int(a, "card_number") == Int(b, "card_number") &&
         IsRed(Int(a, "card_type")) == IsRed(Int(b, "card_type"));
}

nlohmann::json MemoryGameRules::Deal(int count, std::mt19937& random) {
  // A pair is one rank in one colour: the two black or the two red suits of that rank.
  struct Pair {
    int rank;
    int first, second;
  };
  // Thirteen ranks in two colours make 26 pairs. Shuffling them and taking the first count / 2
  // draws without repeats: 12 cards use 6 different pairs, so IsPair matches each card with
  // exactly one other.
  std::vector<Pair> pairs;
  for (int rank = 1; rank <= kRanks; ++rank) {
    pairs.push_back({rank, kSpade, kClover});
    pairs.push_back({rank, kHeart, kDia});
  }
  if (count <= 0 || count % 2 != 0 || count / 2 > static_cast<int>(pairs.size())) {
    return nlohmann::json::array();
  }
  std::shuffle(pairs.begin(), pairs.end(), random);
  nlohmann::json cards = nlohmann::json::array();
  for (int i = 0; i < count / 2; ++i) {
    const Pair& p = pairs[static_cast<std::size_t>(i)];
    for (int suit : {p.first, p.second}) {
      cards.push_back(
          {{"card_id", 0}, {"acquired_user_id", 0}, {"card_type", suit}, {"card_number", p.rank}});
    }
  }
  // The loop above lays partners side by side, so the cards need a shuffle of their own. Ids are
  // given out after it; numbered earlier, 1 and 2 would always be partners and the ids would give
  // the pairs away.
  std::shuffle(cards.begin(), cards.end(), random);
  int id = 0;
  for (auto& card : cards) card["card_id"] = ++id;
  return cards;
}

GameReply MemoryGameRules::Handle(GameContext& context, const GameRequest& request) const {
  const auto& path = request.path;
  if (path.empty()) {
    if (request.method == http::verb::get) return Reply(GameRecord(context));
    if (request.method == http::verb::post) return Create(context, request);
    return MethodNotAllowed();
  }
  if (path.size() != 1) return GameReply::Error(404, "unknown path");
  if (path[0] == "master") {
    if (request.method != http::verb::get) return MethodNotAllowed();
    return GameReply{200,
                     {{"memory_game_master",
                       {{"default_number_of_cards", kDefaultNumberOfCards},
                        {"number_of_cards", NumberOfCardsChoices()}}}}};
  }
  if (path[0] == "ready") {
    // Called for its side effect alone: the game's members are put in place before the inherited
    // handling takes the patch.
    if (request.method == http::verb::patch) GameRecord(context);
    return ReadyGameRules::Handle(context, request);
  }
  // The path is judged before the method, so an unknown path answers 404 whatever the method, and
  // 405 is kept for paths that exist.
  if (path[0] != "select" && path[0] != "next") return GameReply::Error(404, "unknown path");
  if (request.method != http::verb::patch) return MethodNotAllowed();
  if (context.IsObserver()) return GameReply::Error(403, "observers do not play");
  return path[0] == "select" ? Select(context, request) : Next(context);
}

GameReply MemoryGameRules::Create(GameContext& context, const GameRequest& request) const {
  if (context.IsObserver() || !context.IsOwner()) {
    return GameReply::Error(403, "only the owner may create the game");
  }
  // A missing body, a missing memory_game object and a missing count all leave count empty and
  // share the 422 below. Both checks of the count come before the record is fetched.
  const nlohmann::json* fields = request.body ? ObjectMember(*request.body, kFamily) : nullptr;
  auto count = fields ? IntMember(*fields, "number_of_cards") : std::nullopt;
  if (!count) return GameReply::Error(422, "memory_game.number_of_cards must be an integer");
  const auto& choices = NumberOfCardsChoices();
  if (std::find(choices.begin(), choices.end(), *count) == choices.end()) {
    return GameReply::Error(422, "memory_game.number_of_cards is not offered");
  }
  nlohmann::json& record = GameRecord(context);
  // A finished game still has its cards, so it counts as created and a second deal into the same
  // record is refused.
  if (IsCreated(record)) return GameReply::Error(409, "the game has been created");
  record.update(EmptyGame());
  record["number_of_cards"] = *count;
  record["card_list"] = Deal(*count, _random);
  record["current_order"] = 1;
  // Forgets who sent the last next of an earlier game, so that a stray next in the new one is not
  // taken for a repeat.
  _lastNextUser.erase(context.GetSession().id);
  context.Push(kCreated, Ready().Wrap(record));
  return Reply(record);
}

GameReply MemoryGameRules::Select(GameContext& context, const GameRequest& request) const {
  const nlohmann::json* fields = request.body ? ObjectMember(*request.body, kFamily) : nullptr;
  auto first = fields ? IntMember(*fields, "first_select_card_id") : std::nullopt;
  auto second = fields ? IntMember(*fields, "second_select_card_id") : std::nullopt;
  // Both members present or both absent make the two sides equal, so exactly one pick per request
  // gets through.
  if (first.has_value() == second.has_value()) {
    return GameReply::Error(
        422, "memory_game needs one of first_select_card_id and second_select_card_id");
  }
  nlohmann::json& record = GameRecord(context);
  if (!IsCreated(record)) return GameReply::Error(409, "no game yet");
  if (IsFinished(record)) return GameReply::Error(409, "the game is over");
  if (CurrentUserId(record) != context.UserId()) {
    return GameReply::Error(403, "it is not this player's turn");
  }
  // The repeat test has to come before the test for a taken card: a second pick that made a pair
  // has already marked its card as acquired, and repeating it would otherwise be refused.
  int firstId = Int(record, "first_select_card_id");
  int secondId = Int(record, "second_select_card_id");
  int cardId = first ? *first : *second;
  // A repeat of the pick that stands (its reply was lost) is answered, not refused.
  if ((first && firstId == cardId) || (second && secondId == cardId)) return Reply(record);
  nlohmann::json* card = FindCard(record, cardId);
  if (!card) return GameReply::Error(422, "no such card");
  if (Int(*card, "acquired_user_id") != 0) return GameReply::Error(409, "the card is taken");
  if (first) {
    if (firstId != 0) return GameReply::Error(409, "the first card is picked");
    record["first_select_card_id"] = cardId;
  } else {
    if (firstId == 0) return GameReply::Error(409, "pick the first card first");
    if (secondId != 0) return GameReply::Error(409, "both cards are picked");
    if (cardId == firstId) return GameReply::Error(409, "the card is the first pick");
    // Both cards are pointers into card_list, which keeps its size here. The two picks stay in the
    // record after judging, pair or not, so that clients can show them; clearing them and moving
    // the turn is left to Next.
    nlohmann::json* firstCard = FindCard(record, firstId);
    record["second_select_card_id"] = cardId;
    if (firstCard && IsPair(*firstCard, *card)) {
      (*firstCard)["acquired_user_id"] = context.UserId();
      (*card)["acquired_user_id"] = context.UserId();
    }
  }
  context.Push(kSelect, Ready().Wrap(record));
  return Reply(record);
}

GameReply MemoryGameRules::Next(GameContext& context) const {
  nlohmann::json& record = GameRecord(context);
  if (!IsCreated(record)) return GameReply::Error(409, "no game yet");
  int user = context.UserId();
  int sessionId = context.GetSession().id;
  int secondId = Int(record, "second_select_card_id");
  if (secondId == 0) {
    // The asker of the latest next did not see its push: it alone gets it again.
    auto last = _lastNextUser.find(sessionId);
    // By now the turn may belong to someone else, so this runs ahead of the turn check. A first
    // pick already made means play has gone on, and the request is then refused.
    if (last != _lastNextUser.end() && last->second == user &&
        Int(record, "first_select_card_id") == 0) {
      context.PushTo({user}, kNext, Ready().Wrap(record));
      return Reply(record);
    }
    return GameReply::Error(409, "the turn has no second pick");
  }
  if (IsFinished(record)) return GameReply::Error(409, "the game is over");
  if (CurrentUserId(record) != user) return GameReply::Error(403, "it is not this player's turn");
  nlohmann::json* firstCard = FindCard(record, Int(record, "first_select_card_id"));
  nlohmann::json* secondCard = FindCard(record, secondId);
  // Select marks both cards with the player's id when they match, so the verdict is read back from
  // the cards here and not judged again. It has to be read before the picks are cleared. With two
  // players present, a miss on order 1 gives order 2, while a pair leaves it at 1.
  bool found = firstCard && secondCard && Int(*firstCard, "acquired_user_id") == user &&
               Int(*secondCard, "acquired_user_id") == user;
  record["first_select_card_id"] = 0;
  record["second_select_card_id"] = 0;
  // A player who found a pair goes again.
  if (!found) record["current_order"] = NextOrder(record, Int(record, "current_order"));
  _lastNextUser[sessionId] = user;
  context.Push(kNext, Ready().Wrap(record));
  return Reply(record);
}

void MemoryGameRules::OnUserLeft(GameContext& context) const {
  if (!context.HasRecord()) return;
  nlohmann::json& record = GameRecord(context);
  if (!IsCreated(record)) {
    ReadyGameRules::OnUserLeft(context);
    return;
  }
  // Once the game is dealt the ready list is the turn order: a leaver keeps their place there
  // (the clients show them as gone) and only leaves user_ids.
  int user = context.UserId();
  // A user already gone from user_ids causes no second push.
  if (!ReadyRule::Contains(record["user_ids"], user)) return;
  bool wasCurrent = CurrentUserId(record) == user;
  ReadyRule::Remove(record["user_ids"], user);
  // Picks of a half-played turn are dropped so that the next player starts afresh. If 8 leaves
  // ready_user_ids [7, 8, 9] on order 2, the order becomes 3 and 9 plays. The remembered sender is
  // erased as well, since this push was not caused by anyone's next.
  if (wasCurrent && !IsFinished(record)) {
    record["first_select_card_id"] = 0;
    record["second_select_card_id"] = 0;
    record["current_order"] = NextOrder(record, Int(record, "current_order"));
    _lastNextUser.erase(context.GetSession().id);
    context.Push(kNext, Ready().Wrap(record));
    return;
  }
  context.Push(kUsersUpdated, Ready().Wrap(record));
}

}  // namespace devserver::memory_game
