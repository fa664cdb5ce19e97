/*
 * Runs a drawing word chain on one JSON record per session, in which the game, its event log and
 * the next event id are sibling members. Start lays out the full timetable of turns at once, and
 * current_order then points at the one being played, 0 meaning finished. Drawing events and words
 * pass DrawersTurn before they touch the record. A turn ends through EndCurrentTurn, whether by a
 * word, by a tick past its deadline or by its drawer leaving, and that call pulls the remaining
 * timetable forward and pushes the result.
 */
#include "devtools/server/loomlet/LoomletRules.h"

#include <algorithm>
#include <cmath>

#include "devtools/server/JsonUtil.h"
#include "devtools/server/RequestScope.h"
#include "devtools/server/buzzer_quiz/CodePoints.h"

namespace devserver::loomlet {

namespace http = boost::beast::http;

namespace {

// Stored beside the "loomlet" member, not inside it, so Wire can strip both with two erases; the
// same text is the path segment that takes new events.
constexpr const char* kEvents = "loomlet_events";
constexpr const char* kNextEventId = "next_event_id";
constexpr char32_t kLongVowel = U'\u30FC';

// A missing member reads as 0, which is no valid turn number because orders count from 1.
int Int(const nlohmann::json& object, const char* key) {
  return object.is_object() ? IntMember(object, key).value_or(0) : 0;
}

double Number(const nlohmann::json& object, const char* key) {
  auto it = object.find(key);
  return it != object.end() && it->is_number() ? it->get<double>() : 0;
}

// Katakana as hiragana, small kana as their large forms.
char32_t FoldKana(char32_t c) {
  // The two blocks lie 0x60 apart: U+30C3 (ッ) becomes U+3063 (っ), which the switch then enlarges
  // to つ. Voiced kana have no case below, so が and か stay different. The long-vowel mark U+30FC is
  // outside the range and passes unchanged.
  if (c >= U'\u30A1' && c <= U'\u30F6') c -= 0x60;
  switch (c) {
    case U'ぁ':
      return U'あ';
    case U'ぃ':
      return U'い';
    case U'ぅ':
      return U'う';
    case U'ぇ':
      return U'え';
    case U'ぉ':
      return U'お';
    case U'っ':
      return U'つ';
    case U'ゃ':
      return U'や';
    case U'ゅ':
      return U'ゆ';
    case U'ょ':
      return U'よ';
    case U'ゎ':
      return U'わ';
    case U'ゕ':
      return U'か';
    case U'ゖ':
      return U'け';
    default:
      return c;
  }
}

// Accepts a JSON array of objects whose x and y are integers from -1 to 511; an empty array passes
// too.
bool ValidSamples(const std::string& data) {
  // Bounds the text before it is parsed, so an oversized body costs no parsing work.
  if (data.size() > LoomletRules::kMaxEventData) return false;
  auto parsed = ParseBody(data);
  if (!parsed || !parsed->is_array() || parsed->size() > LoomletRules::kMaxSamples) return false;
  for (const auto& sample : *parsed) {
    if (!sample.is_object()) return false;
    for (const char* axis : {"x", "y"}) {
      auto value = IntMember(sample, axis);
      if (!value || *value < -1 || *value >= LoomletRules::kCanvasSize) return false;
    }
  }
  return true;
}

}  // namespace

LoomletRules::LoomletRules(unsigned seed) : _random(seed) {}

// Master publishes this list and Start checks draw_time against it, so the offer and the check
// can't drift apart.
const std::vector<int>& LoomletRules::DrawTimes() {
  static const std::vector<int> times{15, 30, 45, 60, 90, 120};
  return times;
}

// を is left out as well as ん and the small kana.
const std::vector<std::string>& LoomletRules::FirstCharacters() {
  static const std::vector<std::string> characters{
      "あ", "い", "う", "え", "お", "か", "き", "く", "け", "こ", "さ", "し", "す", "せ", "そ",
      "た", "ち", "つ", "て", "と", "な", "に", "ぬ", "ね", "の", "は", "ひ", "ふ", "へ", "ほ",
      "ま", "み", "む", "め", "も", "や", "ゆ", "よ", "ら", "り", "る", "れ", "ろ", "わ"};
  return characters;
}

nlohmann::json LoomletRules::Master() {
  return {{"loomlet_master",
           {{"default_draw_time", kDefaultDrawTime},
            {"default_question_per_user", kDefaultQuestionPerUser},
            {"draw_times", DrawTimes()},
            {"input_time", kInputTime},
            {"max_question_per_user", kMaxQuestionPerUser}}}};
}

// Compares the last character of one word with the first of the other after folding. コーヒー loses
// its final mark, ends in ヒ and folds to ひ, so ひこうき continues it.
bool LoomletRules::ContinuesChain(std::string_view previous, std::string_view word) {
  std::u32string last = buzzer_quiz::CodePoints(previous);
  std::u32string next = buzzer_quiz::CodePoints(word);
  while (!last.empty() && last.back() == kLongVowel) last.pop_back();
  // Must follow the trimming: a previous word made up of nothing but long-vowel marks is empty by
  // now, and back() on it would be undefined. An empty new word breaks the chain as well.
  if (last.empty() || next.empty()) return false;
  return FoldKana(last.back()) == FoldKana(next.front());
}

// False for a finished game too, although its record is still there to be read.
bool LoomletRules::InGame(const nlohmann::json& record) {
  auto it = record.find(kFamily);
  return it != record.end() && it->is_object() && Int(*it, "current_order") != 0;
}

// Returns a pointer into the record itself, so callers edit the turn in place; it must not be used
// after the orders array is replaced or resized. Null stands for no game or a finished one.
nlohmann::json* LoomletRules::CurrentTurn(nlohmann::json& record) {
  auto it = record.find(kFamily);
  if (it == record.end() || !it->is_object()) return nullptr;
  int current = Int(*it, "current_order");
  if (current == 0) return nullptr;
  for (auto& turn : (*it)["orders"])
    if (Int(turn, "order") == current) return &turn;
  return nullptr;
}

// Gives the word that the turn beforeOrder has to continue. If turn 1 said ねこ and turn 2 ran out
// without a word, turn 3 is judged against ねこ. A word that broke the chain still counts as the
// last one.
std::string LoomletRules::LastWord(const nlohmann::json& game, int beforeOrder) {
  std::string last = game.value("first_character", "");
  for (const auto& turn : game["orders"]) {
    // Stopping here relies on the orders being stored in ascending order, as Start creates them.
    if (Int(turn, "order") >= beforeOrder) break;
    std::string text = turn.value("text", "");
    // Turns without a word are skipped, leaving the chain where it was.
    if (!text.empty()) last = text;
  }
  return last;
}

// Works on a copy, so erasing the events here leaves the stored log intact. Keeping them out stops
// each record push from growing with the drawing.
nlohmann::json LoomletRules::Wire(GameContext& context) {
  nlohmann::json wire = context.Record();
  wire.erase(kEvents);
  wire.erase(kNextEventId);
  wire["chat_group_room_session_id"] = context.GetSession().id;
  return wire;
}

GameReply LoomletRules::Handle(GameContext& context, const GameRequest& request) const {
  const auto& path = request.path;
  if (path.size() == 1 && path[0] == "master") {
    if (request.method != http::verb::get) return GameReply::Error(405, "method not allowed");
    return {200, Master()};
  }
  if (path.empty()) {
    if (request.method == http::verb::get) return History(context);
    if (request.method == http::verb::post) return Start(context, request);
    if (request.method == http::verb::delete_) {
      if (!context.IsOwner()) return GameReply::Error(403, "only the owner ends the game");
      if (!context.HasRecord()) return GameReply::Error(404, "no game");
      nlohmann::json& record = context.Record();
      // Once the game member is gone, Start no longer finds an existing game and can create a new
      // one. The log and the id counter go with it.
      record.erase(kFamily);
      record.erase(kEvents);
      record.erase(kNextEventId);
      nlohmann::json wire = Wire(context);
      context.Push(kDestroyed, wire);
      return {200, wire};
    }
    return GameReply::Error(405, "method not allowed");
  }
  if (path.size() == 1 && path[0] == kEvents) {
    if (request.method != http::verb::post) return GameReply::Error(405, "method not allowed");
    return AddEvent(context, request);
  }
  if (path.size() == 2 && path[0] == "loomlet_orders") {
    if (request.method != http::verb::patch) return GameReply::Error(405, "method not allowed");
    auto order = ParseId(path[1]);
    if (!order) return GameReply::Error(404, "no such turn");
    return EnterWord(context, request, *order);
  }
  return GameReply::Error(404, "not found");
}

GameReply LoomletRules::Start(GameContext& context, const GameRequest& request) const {
  if (!context.IsOwner()) return GameReply::Error(403, "only the owner starts the game");
  nlohmann::json& existing = context.Record();
  // A repeated start answers with the present game and pushes nothing. This holds for a finished
  // game too, which has to be deleted before the next one.
  if (existing.contains(kFamily)) return {200, Wire(context)};
  const nlohmann::json* fields = request.body ? ObjectMember(*request.body, kFamily) : nullptr;
  if (!fields) return GameReply::Error(400, "loomlet is required");
  auto draw = IntMember(*fields, "draw_time");
  auto input = IntMember(*fields, "input_time");
  auto turns = IntMember(*fields, "question_num");
  if (!draw || std::find(DrawTimes().begin(), DrawTimes().end(), *draw) == DrawTimes().end())
    return GameReply::Error(400, "draw_time is not one of the master's");
  if (!input || *input != kInputTime) return GameReply::Error(400, "input_time is the master's");
  std::vector<int> players = context.PlayerIds();
  if (players.empty()) return GameReply::Error(409, "no players");
  // The per-user limit is tested before the product, which keeps the multiplication small. With 6
  // turns each, 4 players make 24 and pass, while 5 players make 30 and are refused.
  if (!turns || *turns < 1 || *turns > kMaxQuestionPerUser ||
      *turns * static_cast<int>(players.size()) > kMaxTurns)
    return GameReply::Error(400, "question_num is out of range");

  // Whole seconds, with a delay before the first turn begins.
  const int64_t start =
      static_cast<int64_t>(std::floor(context.State().Clock().NowSeconds())) + kStartDelaySeconds;
  const int turnSeconds = *draw + *input;
  nlohmann::json orders = nlohmann::json::array();
  const int total = *turns * static_cast<int>(players.size());
  // Turns follow each other without gaps, and EndCurrentTurn depends on that. With 45 s to draw
  // and 30 s for input, turn 1 runs from start to start + 75 and turn 2 from start + 75 to start +
  // 150. With two players, the modulo gives turn 3 back to the first.
  for (int i = 0; i < total; ++i) {
    orders.push_back({{"order", i + 1},
                      {"user_id", players[static_cast<std::size_t>(i) % players.size()]},
                      {"start_time", static_cast<double>(start + i * turnSeconds)},
                      {"end_time", 0.0},
                      {"schedule_end_time", static_cast<double>(start + (i + 1) * turnSeconds)},
                      {"disabled", false},
                      {"text", ""},
                      {"chain_success", false}});
  }
  const auto& characters = FirstCharacters();
  std::uniform_int_distribution<std::size_t> pick(0, characters.size() - 1);
  existing["user_ids"] = players;
  existing[kFamily] = {{"draw_time", *draw},       {"input_time", *input},
                       {"question_num", *turns},   {"first_character", characters[pick(_random)]},
                       {"game_start_time", start}, {"user_ids", players},
                       {"orders", orders},         {"current_order", 1}};
  existing[kEvents] = nlohmann::json::array();
  existing[kNextEventId] = 1;
  nlohmann::json wire = Wire(context);
  context.Push(kCreated, wire);
  return {200, wire};
}

// Hands back the turn through the reference when the result is nullopt. No running turn is a 409,
// somebody else's turn a 403.
std::optional<GameReply> LoomletRules::DrawersTurn(GameContext& context, nlohmann::json*& turn) {
  turn = context.HasRecord() ? CurrentTurn(context.Record()) : nullptr;
  if (!turn) return GameReply::Error(409, "no turn is being played");
  if (Int(*turn, "user_id") != context.UserId())
    return GameReply::Error(403, "only the current drawer may do that");
  return std::nullopt;
}

GameReply LoomletRules::AddEvent(GameContext& context, const GameRequest& request) const {
  nlohmann::json* turn = nullptr;
  if (auto refused = DrawersTurn(context, turn)) return *refused;
  nlohmann::json& record = context.Record();
  const nlohmann::json* fields =
      request.body ? ObjectMember(*request.body, "loomlet_event") : nullptr;
  if (!fields) return GameReply::Error(400, "loomlet_event is required");
  auto order = IntMember(*fields, "order");
  // The drawer check alone isn't enough: in a one-player game, a delayed event of the previous
  // turn comes from the right user but carries the old order.
  if (!order || *order != Int(*turn, "order"))
    return GameReply::Error(409, "the event is not of the current turn");
  // The deadline is checked here as well because the turn stays current until a tick ends it.
  if (context.State().Clock().NowSeconds() >= Number(*turn, "schedule_end_time"))
    return GameReply::Error(409, "the turn is over");
  auto type = fields->find("type");
  auto data = fields->find("data");
  if (type == fields->end() || !type->is_string() || data == fields->end() || !data->is_string())
    return GameReply::Error(400, "type and data are required");
  const std::string typeText = type->get<std::string>();
  const std::string dataText = data->get<std::string>();
  if (typeText == "LoomletEvent::Add") {
    if (!ValidSamples(dataText)) return GameReply::Error(400, "data is not a list of samples");
  } else if (typeText == "LoomletEvent::Clear" || typeText == "LoomletEvent::Undo") {
    // Clear and Undo are appended to the log like strokes; no earlier event is removed, so a
    // reader has to replay the list in order.
    if (!dataText.empty()) return GameReply::Error(400, "data must be empty");
  } else {
    return GameReply::Error(400, "unknown event type");
  }
  int id = Int(record, kNextEventId);
  if (id <= 0) id = 1;
  record[kNextEventId] = id + 1;
  nlohmann::json stored = {{"type", typeText}, {"order", *order}, {"data", dataText}, {"id", id}};
  record[kEvents].push_back(stored);
  // Carries just the new event, with the id it was stored under, rather than the whole record.
  nlohmann::json message = {{"loomlet_event", stored},
                            {"chat_group_room_session_id", context.GetSession().id}};
  context.Push(kEvent, message);
  return {200, message};
}

GameReply LoomletRules::EnterWord(GameContext& context, const GameRequest& request,
                                  int order) const {
  nlohmann::json* turn = nullptr;
  if (auto refused = DrawersTurn(context, turn)) return *refused;
  nlohmann::json& record = context.Record();
  if (order != Int(*turn, "order")) return GameReply::Error(409, "not the current turn");
  const nlohmann::json* fields =
      request.body ? ObjectMember(*request.body, "loomlet_order") : nullptr;
  // The default iterator is a mere placeholder; the next condition tests fields first, so it is
  // never compared.
  auto text = fields ? fields->find("text") : nlohmann::json::const_iterator{};
  if (!fields || text == fields->end() || !text->is_string())
    return GameReply::Error(400, "loomlet_order.text is required");
  const std::string word = text->get<std::string>();
  // Counted in code points, since a kana takes three bytes in UTF-8. An empty word is accepted: it
  // fails the chain and LastWord later skips it.
  if (buzzer_quiz::CodePoints(word).size() > kMaxWordCodePoints)
    return GameReply::Error(400, "the word is too long");
  (*turn)["text"] = word;
  (*turn)["chain_success"] = ContinuesChain(LastWord(record[kFamily], order), word);
  // Comes after text and chain_success are set, because this call pushes the record to everyone.
  EndCurrentTurn(context);
  return {200, Wire(context)};
}

// Example with 75 s turns: turn 1, planned for 100 to 175, ends at 155, so 20 s are saved. Turn 2
// (175 to 250) belongs to a leaver and shrinks to nothing at 155, raising the saving to 95. Turn 3
// (250 to 325) then runs from 155 to 230. When a tick comes late, nothing is saved and the later
// turns keep their times.
void LoomletRules::EndCurrentTurn(GameContext& context) const {
  nlohmann::json& record = context.Record();
  nlohmann::json& game = record[kFamily];
  const double now = context.State().Clock().NowSeconds();
  nlohmann::json* turn = CurrentTurn(record);
  if (!turn) return;
  // What the ended turn did not use comes off every later turn.
  double saved = std::max(0.0, Number(*turn, "schedule_end_time") - now);
  (*turn)["end_time"] = now;
  (*turn)["schedule_end_time"] = std::min(Number(*turn, "schedule_end_time"), now);
  int next = 0;
  const int current = Int(game, "current_order");
  for (auto& later : game["orders"]) {
    if (Int(later, "order") <= current) continue;
    const double start = Number(later, "start_time") - saved;
    const double end = Number(later, "schedule_end_time") - saved;
    // A turn already collapsed by an earlier call has zero length, so meeting it again adds
    // nothing to the saving.
    if (later.value("disabled", false)) {
      // A leaver's turn takes no time.
      saved += end - start;
      later["start_time"] = start;
      later["end_time"] = start;
      later["schedule_end_time"] = start;
      continue;
    }
    later["start_time"] = start;
    later["schedule_end_time"] = end;
    // Takes the first enabled turn, yet the loop goes on because the turns behind it must be moved
    // too.
    if (next == 0) next = Int(later, "order");
  }
  // Stays 0 when no enabled turn remains, which ends the game. It has to be set before Wire copies
  // the record.
  game["current_order"] = next;
  nlohmann::json wire = Wire(context);
  context.Push(next == 0 ? kFinished : kUpdated, wire);
}

// Ends at most one turn per call; if several deadlines have passed, the following ticks close the
// rest.
void LoomletRules::OnTick(GameContext& context) const {
  nlohmann::json& record = context.Record();
  nlohmann::json* turn = CurrentTurn(record);
  if (!turn) return;
  if (context.State().Clock().NowSeconds() >= Number(*turn, "schedule_end_time"))
    EndCurrentTurn(context);
}

void LoomletRules::OnUserLeft(GameContext& context) const {
  if (!context.HasRecord() || !InGame(context.Record())) return;
  nlohmann::json& record = context.Record();
  nlohmann::json& game = record[kFamily];
  const int leaver = context.UserId();
  const int current = Int(game, "current_order");
  bool changed = false;
  for (auto& turn : game["orders"]) {
    // Turns already played keep their state; the current one is included.
    if (Int(turn, "order") < current || Int(turn, "user_id") != leaver) continue;
    if (!turn.value("disabled", false)) changed = true;
    turn["disabled"] = true;
  }
  // No push when the leaver had no turns left to lose.
  if (!changed) return;
  nlohmann::json* now = CurrentTurn(record);
  // A leaving drawer ends the turn at once, and EndCurrentTurn does the push. Otherwise the
  // leaver's turns are just marked here, and their time is taken out when the current turn ends.
  if (now && Int(*now, "user_id") == leaver) {
    EndCurrentTurn(context);
    return;
  }
  context.Push(kUpdated, Wire(context));
}

GameReply LoomletRules::History(GameContext& context) const {
  if (!context.HasRecord() || !context.Record().contains(kFamily))
    return GameReply::Error(404, "no game has been started");
  nlohmann::json reply = Wire(context);
  // Puts back the log that Wire strips, so a client can rebuild the drawings from this reply.
  reply[kEvents] = context.Record()[kEvents];
  return {200, reply};
}

}  // namespace devserver::loomlet
