/*
 * Runs a drawing quiz in which players pick a theme, draw it and then guess one another's drawings
 * in a shuffled order. Handle routes a request to its step, and the steps share one JSON record
 * per session; drawing events and the marks for pushes already sent live apart in a per-session
 * state. A phase closes through a Maybe function, called after a player's action, when someone
 * leaves, or by a deadline with force set. Closing the drawing or a result only announces it: Next
 * must then arrive before the following question opens.
 */
#include "devtools/server/drawing_quiz/DrawingQuizRules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "devtools/server/JsonUtil.h"
#include "devtools/server/buzzer_quiz/CodePoints.h"
#include "devtools/server/drawing_quiz/DrawingQuizThemes.h"

namespace devserver::drawing_quiz {

namespace http = boost::beast::http;

namespace {

// Deadline names, one per timed phase. SetDeadline, CancelDeadline and OnDeadline have to use the
// same one, or a phase would not be closed by its timer.
constexpr const char* kSelectDeadline = "select_theme";
constexpr const char* kDrawDeadline = "drawing";
constexpr const char* kAnswerDeadline = "answer";
constexpr const char* kResultDeadline = "result";

// A value that cannot be read becomes 0, so 0 has to mean "unset": selected_theme_id 0 is no
// choice yet and current_order 0 is no question open.
int Int(const nlohmann::json& object, const char* key) {
  return object.is_object() ? IntMember(object, key).value_or(0) : 0;
}

// Serves as the fresh record, as the members GameRecord ensures, and as the reset in Create and
// Restart, so a member added here is covered in all of them. user_ids is left out on purpose:
// update then keeps the players through a reset.
nlohmann::json EmptyGame() {
  return {{"status", 0},
          {"current_order", 0},
          {"is_finished", false},
          {"theme_data", nlohmann::json::array()},
          {"player_theme_data", nlohmann::json::array()},
          {"select_theme_data",
           {{"genre_id", 0}, {"theme_language", 0}, {"time", {{"start", 0}, {"schedule_end", 0}}}}},
          {"drawing_data", {{"time", {{"start", 0}, {"schedule_end", 0}}}}},
          {"player_data", nlohmann::json::array()},
          {"orders", nlohmann::json::array()}};
}

GameReply MethodNotAllowed() { return GameReply::Error(405, "method not allowed"); }

// Six digits at most keep the value below 1,000,000, so int cannot overflow. "007" gives 7; a
// sign, a space or an empty text gives nullopt.
std::optional<int> ParseOrder(const std::string& text) {
  if (text.empty() || text.size() > 6) return std::nullopt;
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

const nlohmann::json* Fields(const GameRequest& request) {
  return request.body ? ObjectMember(*request.body, DrawingQuizRules::kFamily) : nullptr;
}

}  // namespace

// Reads four comma-separated numbers of seconds in the order select, draw, answer, result. It is
// all or nothing: "30,60,20,10" replaces the defaults, while "30,60,20,4" changes none of them
// because 4 is below the minimum of 5.
DrawingQuizTimes DrawingQuizTimes::FromEnvironment() {
  DrawingQuizTimes times;
  const char* text = std::getenv("KESTRONA_DRAWING_QUIZ_TIMES");
  if (!text) return times;
  int values[4] = {0, 0, 0, 0};
  if (std::sscanf(text, "%d,%d,%d,%d", &values[0], &values[1], &values[2], &values[3]) != 4)
    return times;
  for (int v : values)
    if (v < 5 || v > 600) return times;
  times.selectTheme = values[0];
  times.draw = values[1];
  times.answer = values[2];
  times.result = values[3];
  return times;
}

// The generator seeded here drives both the theme shuffles in Create and the drawing order in
// MaybeStartDrawing.
DrawingQuizRules::DrawingQuizRules(DrawingQuizTimes times, unsigned seed)
    : ReadyGameRules(kFamily, kReady, kUsersUpdated), _times(times), _random(seed) {}

// The base record comes first because update overwrites: where both define a member, the game's
// value wins.
nlohmann::json DrawingQuizRules::NewRecord(GameContext& context) const {
  nlohmann::json record = GameRules::NewRecord(context);
  record.update(EmptyGame());
  return record;
}

// The handlers reach the record through here, so the game members they index are in place before
// they are read. The result is a reference, so changes go straight into the context's record.
nlohmann::json& DrawingQuizRules::GameRecord(GameContext& context) const {
  nlohmann::json& record = context.Record();
  ReadyRule::EnsureMembers(record, EmptyGame());
  return record;
}

// operator[] creates an empty state for a session seen for the first time, so callers need no
// check; Create and Restart replace the state as a whole.
DrawingQuizRules::SessionState& DrawingQuizRules::StateOf(const GameContext& context) const {
  return _sessions[context.GetSession().id];
}

// Sends the times this object was built with, so that clients count down with the same lengths
// that Window uses for the record.
nlohmann::json DrawingQuizRules::Master() const {
  nlohmann::json genres = nlohmann::json::array();
  for (const DrawingQuizGenre& genre : DrawingQuizGenres())
    genres.push_back({{"id", genre.id}, {"title", {{"ja", genre.ja}, {"en", genre.en}}}});
  return {{"drawing_quiz_master",
           {{"genre_data", genres},
            {"select_theme_time", _times.selectTheme},
            {"draw_time", _times.draw},
            {"answer_time", _times.answer},
            {"result_time", _times.result},
            {"default_genre_id", kDefaultGenre},
            {"drawing_playback_speed", kPlaybackSpeed},
            {"default_bgm_volume", 0.15},
            {"default_sfx_volume", 0.4}}}};
}

// Players of the created game whose ids are still in user_ids. The Maybe functions wait for this
// list only, so neither a leaver nor an id without a player_data entry can hold up a phase.
std::vector<int> DrawingQuizRules::Participants(const nlohmann::json& record) {
  std::vector<int> out;
  for (const auto& player : record["player_data"]) {
    int id = Int(player, "user_id");
    if (ReadyRule::Contains(record["user_ids"], id)) out.push_back(id);
  }
  return out;
}

// Points into the record's array, so it must not be kept once player_data is replaced or grows.
// Null means the user is no player of this game.
nlohmann::json* DrawingQuizRules::PlayerData(nlohmann::json& record, int userId) {
  for (auto& player : record["player_data"])
    if (Int(player, "user_id") == userId) return &player;
  return nullptr;
}

// Orders count from 1: order 0 finds nothing, and null for the current order + 1 means the current
// question is the last.
nlohmann::json* DrawingQuizRules::OrderData(nlohmann::json& record, int order) {
  for (auto& entry : record["orders"])
    if (Int(entry, "order") == order) return &entry;
  return nullptr;
}

// Null for the drawer, whom OpenOrder leaves out, and for anyone who was not a participant when
// the question opened.
nlohmann::json* DrawingQuizRules::AnswerData(nlohmann::json& order, int userId) {
  for (auto& answer : order["answer_data"])
    if (Int(answer, "user_id") == userId) return &answer;
  return nullptr;
}

// Whole seconds, with the start rounded down: 100.9 and 20 seconds give start 100 and schedule_end
// 120.
nlohmann::json DrawingQuizRules::Window(double start, int seconds) {
  auto begin = static_cast<int64_t>(std::floor(start));
  return {{"start", begin}, {"schedule_end", begin + seconds}};
}

// A missing or non-numeric end reads as 0, the same as a window that was never opened; AcceptsLate
// then sees a time near the epoch and refuses.
double DrawingQuizRules::WindowEnd(const nlohmann::json& window) {
  auto it = window.find("schedule_end");
  return it != window.end() && it->is_number() ? it->get<double>() : 0;
}

// The last accepted moment is schedule_end + shift + grace, inclusive: an end of 120 with a shift
// of 3 and a grace of 2 would give 125. The drawing and answer deadlines are set to the same sum,
// so keep both sides in step when changing either.
bool DrawingQuizRules::AcceptsLate(const GameContext& context, const nlohmann::json& window,
                                   int shift) const {
  return context.Now() <= std::chrono::system_clock::time_point(std::chrono::seconds(
                              static_cast<int64_t>(WindowEnd(window)) + shift + _times.grace));
}

// An exact match by code point, without case folding or trimming, so "Cat" does not match "cat".
// An empty title matches nothing; otherwise an empty answer would score whenever ThemeTitle finds
// no title.
bool DrawingQuizRules::IsRightAnswer(std::string_view answer, std::string_view title) {
  const std::u32string expected = buzzer_quiz::CodePoints(title);
  return !expected.empty() && buzzer_quiz::CodePoints(answer) == expected;
}

// Follows the player's selected_theme_id to the title in theme_data, in the language chosen at
// Create. An unknown theme or a missing title gives an empty text.
std::string DrawingQuizRules::ThemeTitle(const nlohmann::json& record, int userId) {
  int themeId = 0;
  for (const auto& player : record["player_data"])
    if (Int(player, "user_id") == userId) themeId = Int(player, "selected_theme_id");
  bool japanese = Int(record["select_theme_data"], "theme_language") == kJapanese;
  for (const auto& theme : record["theme_data"]) {
    if (Int(theme, "id") != themeId) continue;
    const auto& title = theme["title"];
    const char* key = japanese ? "ja" : "en";
    return title.is_object() && title.contains(key) && title[key].is_string()
               ? title[key].get<std::string>()
               : std::string();
  }
  return {};
}

// The path length is looked at first: empty is the game itself, two parts can only be next with
// its order, one part is a named action. For next and the kPatches actions the method is checked
// before the role, so a wrong method gets 405 even from an observer.
GameReply DrawingQuizRules::Handle(GameContext& context, const GameRequest& request) const {
  const auto& path = request.path;
  if (path.empty()) {
    if (request.method == http::verb::get) return Info(context);
    if (request.method == http::verb::post) return Create(context, request);
    return MethodNotAllowed();
  }
  if (path.size() == 2 && path[0] == "next") {
    if (request.method != http::verb::patch) return MethodNotAllowed();
    auto order = ParseOrder(path[1]);
    if (!order) return GameReply::Error(400, "the order must be a decimal number");
    if (context.IsObserver()) return GameReply::Error(403, "observers do not play");
    return Next(context, *order);
  }
  if (path.size() != 1) return GameReply::Error(404, "unknown path");
  const std::string& name = path[0];
  if (name == "master") {
    if (request.method != http::verb::get) return MethodNotAllowed();
    return {200, Master()};
  }
  if (name == "ready") {
    // The game members are put in place before the base class takes over, so the record it works
    // on is complete.
    if (request.method == http::verb::patch) GameRecord(context);
    return ReadyGameRules::Handle(context, request);
  }
  if (name == "drawing_quiz_events") {
    if (request.method != http::verb::post) return MethodNotAllowed();
    return AddEvent(context, request);
  }
  // A new patch action needs an entry here and a branch below. Listed without a branch, it would
  // fall through to Restart at the end.
  static const char* const kPatches[] = {"select_theme", "finish_drawing", "input",
                                         "answer",       "confirm_result", "restart"};
  if (std::none_of(std::begin(kPatches), std::end(kPatches),
                   [&](const char* n) { return name == n; }))
    return GameReply::Error(404, "unknown path");
  if (request.method != http::verb::patch) return MethodNotAllowed();
  if (context.IsObserver()) return GameReply::Error(403, "observers do not play");
  if (name == "select_theme") return SelectTheme(context, request);
  if (name == "finish_drawing") return FinishDrawing(context);
  if (name == "input") return Input(context, request);
  if (name == "answer") return Answer(context, request);
  if (name == "confirm_result") return ConfirmResult(context);
  return Restart(context);
}

GameReply DrawingQuizRules::Info(GameContext& context) const {
  GameReply reply = Reply(GameRecord(context));
  const SessionState& state = StateOf(context);
  // The full event list travels only in this reply, while a kEvent push carries a single event, so
  // a client that missed some catches up here.
  if (!state.events.empty()) reply.body["drawing_quiz_events"] = state.events;
  return reply;
}

GameReply DrawingQuizRules::Create(GameContext& context, const GameRequest& request) const {
  if (context.IsObserver() || !context.IsOwner())
    return GameReply::Error(403, "only the owner may create the game");
  const nlohmann::json* fields = Fields(request);
  auto genreId = fields ? IntMember(*fields, "genre_id") : std::nullopt;
  auto language = fields ? IntMember(*fields, "theme_language") : std::nullopt;
  if (!genreId || !language)
    return GameReply::Error(422, "drawing_quiz.genre_id and theme_language must be integers");
  const DrawingQuizGenre* genre = FindDrawingQuizGenre(*genreId);
  if (!genre) return GameReply::Error(422, "drawing_quiz.genre_id names no genre");
  if (*language != kJapanese && *language != kEnglish)
    return GameReply::Error(422, "drawing_quiz.theme_language must be 22 or 10");
  nlohmann::json& record = GameRecord(context);
  // player_data is filled only by Create and emptied by Restart, so a non-empty one means a game
  // exists, a finished one included.
  if (!record["player_data"].empty()) return GameReply::Error(409, "the game has been created");
  std::vector<int> players;
  for (const auto& id : record["user_ids"])
    if (auto v = AsInt32(id)) players.push_back(*v);
  if (players.empty()) return GameReply::Error(409, "nobody plays");

  record.update(EmptyGame());
  // Three distinct themes each, apart from the others' while the genre has enough.
  std::vector<const DrawingQuizTheme*> pool;
  for (const DrawingQuizTheme& theme : genre->themes) pool.push_back(&theme);
  std::shuffle(pool.begin(), pool.end(), _random);
  std::set<int> offered;
  std::size_t next = 0;
  for (int id : players) {
    nlohmann::json selectable = nlohmann::json::array();
    std::set<int> mine;
    // The second condition ends the loop in a genre with fewer themes than kThemesOffered: the
    // player then gets all of them. It relies on theme ids being distinct within the genre.
    while (static_cast<int>(mine.size()) < kThemesOffered && mine.size() < pool.size()) {
      // The pool is dealt like a deck and reshuffled when used up. With 7 themes and 3 players at
      // 3 each, the third player gets the seventh theme and two from the new shuffle; a theme
      // already in that player's hand is skipped by the insert below.
      if (next >= pool.size()) {
        next = 0;
        std::shuffle(pool.begin(), pool.end(), _random);
      }
      const DrawingQuizTheme* theme = pool[next++];
      if (!mine.insert(theme->id).second) continue;
      selectable.push_back(theme->id);
      // Each theme is listed once, however many players it was offered to.
      if (offered.insert(theme->id).second)
        record["theme_data"].push_back(
            {{"id", theme->id}, {"title", {{"ja", theme->ja}, {"en", theme->en}}}});
    }
    record["player_theme_data"].push_back({{"user_id", id}, {"selectable", selectable}});
    record["player_data"].push_back(
        {{"user_id", id}, {"selected_theme_id", 0}, {"is_drawing_finished", false}, {"point", 0}});
  }
  record["status"] = kSelectingTheme;
  record["select_theme_data"] = {
      {"genre_id", *genreId},
      {"theme_language", *language},
      {"time", Window(context.State().Clock().NowSeconds(), _times.selectTheme)}};
  // Drops the events, request keys and push marks of an earlier game. A leftover confirmPushed
  // entry would let Next pass a result that nobody has confirmed.
  _sessions[context.GetSession().id] = SessionState{};
  // Later than the schedule_end that clients see, by the shift and the grace, so a choice sent at
  // the last second can still arrive.
  context.SetDeadline(kSelectDeadline,
                      std::chrono::system_clock::time_point(std::chrono::seconds(
                          static_cast<int64_t>(WindowEnd(record["select_theme_data"]["time"])) +
                          kSelectThemeShift + _times.grace)));
  context.Push(kCreated, Ready().Wrap(record));
  return Reply(record);
}

GameReply DrawingQuizRules::SelectTheme(GameContext& context, const GameRequest& request) const {
  const nlohmann::json* fields = Fields(request);
  auto themeId = fields ? IntMember(*fields, "theme_id") : std::nullopt;
  if (!themeId) return GameReply::Error(422, "drawing_quiz.theme_id must be an integer");
  nlohmann::json& record = GameRecord(context);
  nlohmann::json* player = PlayerData(record, context.UserId());
  if (!player) return GameReply::Error(403, "not a player of this game");
  if (Int(record, "status") != kSelectingTheme)
    return GameReply::Error(409, "themes are not being chosen");
  // Only the caller's own entry counts: a theme offered to somebody else is refused.
  bool offered = false;
  for (const auto& entry : record["player_theme_data"])
    if (Int(entry, "user_id") == context.UserId())
      offered = ReadyRule::Contains(entry["selectable"], *themeId);
  if (!offered) return GameReply::Error(422, "the theme was not offered to this player");
  // Repeating the same choice gets a reply but no push. A different offered theme is still
  // accepted until the phase closes.
  if (Int(*player, "selected_theme_id") == *themeId) return Reply(record);
  (*player)["selected_theme_id"] = *themeId;
  // Pushed before the phase may change, so clients learn of the choice ahead of kSelectTheme.
  context.Push(kUsersUpdated, Ready().Wrap(record));
  MaybeStartDrawing(context, record, false);
  return Reply(record);
}

// Starts the drawing when all participants have chosen, or regardless with force. The status check
// makes a repeated call do nothing. all_of is true for an empty list, so the step also goes ahead
// when no participant is left.
void DrawingQuizRules::MaybeStartDrawing(GameContext& context, nlohmann::json& record,
                                         bool force) const {
  if (Int(record, "status") != kSelectingTheme) return;
  std::vector<int> waiting = Participants(record);
  bool all = std::all_of(waiting.begin(), waiting.end(), [&](int id) {
    nlohmann::json* p = PlayerData(record, id);
    return p && Int(*p, "selected_theme_id") > 0;
  });
  if (!all && !force) return;
  // Whoever has not chosen draws the first theme offered to them.
  for (auto& player : record["player_data"]) {
    // Runs over player_data rather than the participants: a player who left still gets a turn in
    // orders below, and ThemeTitle needs a theme for it.
    if (Int(player, "selected_theme_id") > 0) continue;
    for (const auto& entry : record["player_theme_data"])
      if (Int(entry, "user_id") == Int(player, "user_id") && !entry["selectable"].empty())
        player["selected_theme_id"] = entry["selectable"][0];
  }
  // One turn per entry of player_data, numbered from 1 without gaps after the shuffle. Next and
  // MaybeConfirmResult rely on this when they look for order + 1.
  std::vector<int> order;
  for (const auto& player : record["player_data"]) order.push_back(Int(player, "user_id"));
  std::shuffle(order.begin(), order.end(), _random);
  nlohmann::json orders = nlohmann::json::array();
  for (std::size_t i = 0; i < order.size(); ++i)
    orders.push_back({{"order", static_cast<int>(i) + 1},
                      {"user_id", order[i]},
                      {"answer_time", {{"start", 0}, {"schedule_end", 0}}},
                      {"result_time", {{"start", 0}, {"schedule_end", 0}}},
                      {"answer_data", nlohmann::json::array()}});
  record["orders"] = orders;
  record["status"] = kDrawing;
  // Stays 0 while drawing, which is the number the first Next has to send.
  record["current_order"] = 0;
  record["drawing_data"] = {{"time", Window(context.State().Clock().NowSeconds(), _times.draw)}};
  StateOf(context).finishPushed = false;
  context.CancelDeadline(kSelectDeadline);
  context.SetDeadline(
      kDrawDeadline,
      std::chrono::system_clock::time_point(std::chrono::seconds(
          static_cast<int64_t>(WindowEnd(record["drawing_data"]["time"])) + _times.grace)));
  context.Push(kSelectTheme, Ready().Wrap(record));
}

GameReply DrawingQuizRules::AddEvent(GameContext& context, const GameRequest& request) const {
  if (context.IsObserver()) return GameReply::Error(403, "observers do not draw");
  const nlohmann::json* fields =
      request.body ? ObjectMember(*request.body, "drawing_quiz_event") : nullptr;
  if (!fields) return GameReply::Error(422, "drawing_quiz_event is required");
  auto type = fields->find("type");
  auto data = fields->find("data");
  if (type == fields->end() || !type->is_string() || data == fields->end() || !data->is_string())
    return GameReply::Error(422, "drawing_quiz_event.type and data must be texts");
  const std::string& typeText = type->get_ref<const std::string&>();
  // Clear and Undo are stored and passed on just like Add; the server does not apply them to the
  // list, so clients replay the events in order.
  if (typeText != "DrawingQuizEvent::Add" && typeText != "DrawingQuizEvent::Clear" &&
      typeText != "DrawingQuizEvent::Undo")
    return GameReply::Error(422, "drawing_quiz_event.type is not a drawing event");
  if (data->get_ref<const std::string&>().size() > kMaxEventData)
    return GameReply::Error(413, "drawing_quiz_event.data is too long");
  nlohmann::json& record = GameRecord(context);
  if (!PlayerData(record, context.UserId())) return GameReply::Error(403, "not a player");
  SessionState& state = StateOf(context);
  // The user id keeps equal request keys of two players apart: user 7 with key "a1" gives "7/a1".
  // Without a request key a resend cannot be recognised and is stored as a new event.
  const std::string key = request.requestKey.empty()
                              ? std::string()
                              : std::to_string(context.UserId()) + "/" + request.requestKey;
  // A resent request (its reply was lost) is answered with the event it stored.
  if (!key.empty()) {
    auto seen = state.eventByKey.find(key);
    if (seen != state.eventByKey.end())
      return {200, {{"drawing_quiz_event", state.events[seen->second]}}};
  }
  // Comes after the resend lookup, so that a retry of an event stored in time still gets its reply
  // once the drawing is over.
  if (Int(record, "status") != kDrawing || !AcceptsLate(context, record["drawing_data"]["time"], 0))
    return GameReply::Error(409, "the drawing time is over");
  // The limit is for all players of the session together, as they share one list.
  if (state.events.size() >= kMaxEvents) return GameReply::Error(429, "too many drawing events");
  nlohmann::json event = {{"type", typeText},
                          {"data", *data},
                          {"id", state.nextEventId++},
                          {"user_id", context.UserId()}};
  // Taken before push_back, when size() is the position the event is about to get. Positions stay
  // valid because the list only grows until the whole state is replaced.
  if (!key.empty()) state.eventByKey[key] = state.events.size();
  state.events.push_back(event);
  nlohmann::json message = {{"drawing_quiz_event", event}};
  context.Push(kEvent, message);
  return {200, message};
}

GameReply DrawingQuizRules::FinishDrawing(GameContext& context) const {
  nlohmann::json& record = GameRecord(context);
  nlohmann::json* player = PlayerData(record, context.UserId());
  if (!player) return GameReply::Error(403, "not a player of this game");
  if (Int(record, "status") != kDrawing) return GameReply::Error(409, "nobody is drawing");
  // A repeat skips the push, but still gets the normal reply.
  if (!(*player)["is_drawing_finished"].get<bool>()) {
    (*player)["is_drawing_finished"] = true;
    context.Push(kUsersUpdated, Ready().Wrap(record));
  }
  MaybeFinishDrawing(context, record, false);
  return Reply(record);
}

// The status stays kDrawing here. finishPushed marks the phase as closed, keeps the push from
// going out twice and lets Next open question 1.
void DrawingQuizRules::MaybeFinishDrawing(GameContext& context, nlohmann::json& record,
                                          bool force) const {
  SessionState& state = StateOf(context);
  if (Int(record, "status") != kDrawing || state.finishPushed) return;
  std::vector<int> waiting = Participants(record);
  bool all = std::all_of(waiting.begin(), waiting.end(), [&](int id) {
    nlohmann::json* p = PlayerData(record, id);
    return p && (*p)["is_drawing_finished"].get<bool>();
  });
  if (!all && !force) return;
  state.finishPushed = true;
  context.CancelDeadline(kDrawDeadline);
  context.Push(kFinishDrawing, Ready().Wrap(record));
}

// Several players may send this for the same step. The first request moves current_order on; the
// others no longer match and get the record instead of an error. At current_order 2 with its
// result confirmed, next/2 opens question 3 and a second next/2 changes nothing.
GameReply DrawingQuizRules::Next(GameContext& context, int order) const {
  nlohmann::json& record = GameRecord(context);
  if (!PlayerData(record, context.UserId())) return GameReply::Error(403, "not a player");
  if (order != Int(record, "current_order") || record["is_finished"].get<bool>())
    return Reply(record);
  SessionState& state = StateOf(context);
  int status = Int(record, "status");
  // Done means that the closing push has gone out: the finish push for the drawing, or the confirm
  // push for this very order.
  bool done = (status == kDrawing && state.finishPushed) ||
              (status == kResult && state.confirmPushed.count(order) != 0);
  // Early or repeated: the step is not done yet, or the next one is already open.
  if (!done) return Reply(record);
  if (!OrderData(record, order + 1)) return Reply(record);
  OpenOrder(context, record, order + 1);
  return Reply(record);
}

void DrawingQuizRules::OpenOrder(GameContext& context, nlohmann::json& record, int order) const {
  nlohmann::json* entry = OrderData(record, order);
  if (!entry) return;
  // Decides who may answer this question: the participants of this moment except the drawer.
  // Anyone without an entry is refused with 403 in OpenAnswer.
  nlohmann::json answers = nlohmann::json::array();
  for (int id : Participants(record))
    if (id != Int(*entry, "user_id"))
      answers.push_back({{"user_id", id}, {"answer_text", ""}, {"quiz_result", kNotJudged}});
  (*entry)["answer_data"] = answers;
  (*entry)["answer_time"] = Window(context.State().Clock().NowSeconds(), _times.answer);
  // Set before MaybeFinishAnswers runs, since it finds the question through current_order and acts
  // only in kAnswering.
  record["current_order"] = order;
  record["status"] = kAnswering;
  // The ids belong to one result at a time; those left from the previous question would confirm
  // the next result early.
  StateOf(context).confirmed.clear();
  context.SetDeadline(
      kAnswerDeadline,
      std::chrono::system_clock::time_point(std::chrono::seconds(
          static_cast<int64_t>(WindowEnd((*entry)["answer_time"])) + kAnswerShift + _times.grace)));
  context.Push(kNext, Ready().Wrap(record));
  // A question nobody can answer (everyone else has left) goes straight to its result.
  MaybeFinishAnswers(context, record, false);
}

// The common gate of Input and Answer: returns the refusal, or nullopt with the slot filled. The
// slot's pointers aim into the record and are meant for this request only, as OpenOrder replaces
// answer_data.
std::optional<GameReply> DrawingQuizRules::OpenAnswer(GameContext& context,
                                                      const GameRequest& request,
                                                      AnswerSlot& slot) const {
  const nlohmann::json* fields = Fields(request);
  // The default iterator is never compared: the check below stops at !fields first.
  auto text = fields ? fields->find("answer") : nlohmann::json::const_iterator();
  if (!fields || text == fields->end() || !text->is_string())
    return GameReply::Error(422, "drawing_quiz.answer must be a text");
  slot.answer = text->get<std::string>();
  // Counted in characters, not bytes: a kana counts as 1 although it takes three bytes in UTF-8.
  if (buzzer_quiz::CodePoints(slot.answer).size() > kMaxAnswerCodePoints)
    return GameReply::Error(422, "drawing_quiz.answer is too long");
  slot.record = &GameRecord(context);
  slot.order = OrderData(*slot.record, Int(*slot.record, "current_order"));
  if (Int(*slot.record, "status") != kAnswering || !slot.order)
    return GameReply::Error(409, "no question is open");
  slot.mine = AnswerData(*slot.order, context.UserId());
  if (!slot.mine) return GameReply::Error(403, "only the answerers answer");
  return std::nullopt;
}

GameReply DrawingQuizRules::Input(GameContext& context, const GameRequest& request) const {
  AnswerSlot slot;
  if (auto refused = OpenAnswer(context, request, slot)) return *refused;
  nlohmann::json& record = *slot.record;
  nlohmann::json* mine = slot.mine;
  const std::string& answer = slot.answer;
  // Typing that arrives after the answer was judged must not overwrite the judged text.
  if (Int(*mine, "quiz_result") != kNotJudged) return Reply(record);
  if ((*mine)["answer_text"] != answer) {
    (*mine)["answer_text"] = answer;
    context.Push(kInput, Ready().Wrap(record));
  }
  return Reply(record);
}

GameReply DrawingQuizRules::Answer(GameContext& context, const GameRequest& request) const {
  AnswerSlot slot;
  if (auto refused = OpenAnswer(context, request, slot)) return *refused;
  nlohmann::json& record = *slot.record;
  nlohmann::json* order = slot.order;
  nlohmann::json* mine = slot.mine;
  const std::string& answer = slot.answer;
  // A repeat of a judged answer (its reply was lost) changes nothing.
  if (Int(*mine, "quiz_result") != kNotJudged) return Reply(record);
  // Checked after the repeat test, so a judged answer is still acknowledged past the limit while
  // the question is open.
  if (!AcceptsLate(context, (*order)["answer_time"], kAnswerShift))
    return GameReply::Error(409, "the answer time is over");
  const int drawer = Int(*order, "user_id");
  const bool right = IsRightAnswer(answer, ThemeTitle(record, drawer));
  (*mine)["answer_text"] = answer;
  (*mine)["quiz_result"] = right ? kCorrect : kIncorrect;
  // The drawer earns kDrawerPoint for each player who guesses right, so three right answers pay it
  // three times. PlayerData does not ask whether the drawer is still in the session.
  if (right) {
    if (nlohmann::json* p = PlayerData(record, context.UserId()))
      (*p)["point"] = Int(*p, "point") + kCorrectPoint;
    if (nlohmann::json* p = PlayerData(record, drawer))
      (*p)["point"] = Int(*p, "point") + kDrawerPoint;
  }
  context.Push(kAnswerUpdated, Ready().Wrap(record));
  MaybeFinishAnswers(context, record, false);
  return Reply(record);
}

void DrawingQuizRules::MaybeFinishAnswers(GameContext& context, nlohmann::json& record,
                                          bool force) const {
  nlohmann::json* order = OrderData(record, Int(record, "current_order"));
  if (Int(record, "status") != kAnswering || !order) return;
  const int drawer = Int(*order, "user_id");
  bool all = true;
  // Goes by the participants and not by answer_data, so an answerer who has left no longer keeps
  // the question open.
  for (int id : Participants(record)) {
    if (id == drawer) continue;
    nlohmann::json* answer = AnswerData(*order, id);
    if (!answer || Int(*answer, "quiz_result") == kNotJudged) all = false;
  }
  if (!all && !force) return;
  // Time is up: what was typed but never decided is wrong.
  for (auto& answer : (*order)["answer_data"])
    if (Int(answer, "quiz_result") == kNotJudged) answer["quiz_result"] = kIncorrect;
  // From here on Input and Answer are refused with 409, and a further call of this function
  // returns at its status check.
  record["status"] = kResult;
  (*order)["result_time"] = Window(context.State().Clock().NowSeconds(), _times.result);
  context.CancelDeadline(kAnswerDeadline);
  context.SetDeadline(
      kResultDeadline,
      std::chrono::system_clock::time_point(std::chrono::seconds(
          static_cast<int64_t>(WindowEnd((*order)["result_time"])) + _times.grace)));
  context.Push(kAnswerFinished, Ready().Wrap(record));
}

GameReply DrawingQuizRules::ConfirmResult(GameContext& context) const {
  nlohmann::json& record = GameRecord(context);
  if (!PlayerData(record, context.UserId())) return GameReply::Error(403, "not a player");
  if (Int(record, "status") != kResult) return GameReply::Error(409, "no result is shown");
  // A repeated confirmation inserts the same id again, so one player cannot count as two.
  StateOf(context).confirmed.insert(context.UserId());
  MaybeConfirmResult(context, record, false);
  return Reply(record);
}

// The status stays kResult until Next opens the following question, so confirmPushed, kept per
// order, is what prevents a second push and what Next tests.
void DrawingQuizRules::MaybeConfirmResult(GameContext& context, nlohmann::json& record,
                                          bool force) const {
  SessionState& state = StateOf(context);
  const int order = Int(record, "current_order");
  if (Int(record, "status") != kResult || state.confirmPushed.count(order)) return;
  std::vector<int> waiting = Participants(record);
  bool all = std::all_of(waiting.begin(), waiting.end(),
                         [&](int id) { return state.confirmed.count(id) != 0; });
  if (!all && !force) return;
  state.confirmPushed.insert(order);
  // Orders have no gaps, so a missing successor means the end: with three players, confirming
  // order 3 finds no order 4. Set before the push, so that clients learn of both together.
  if (!OrderData(record, order + 1)) record["is_finished"] = true;
  context.CancelDeadline(kResultDeadline);
  context.Push(kConfirmResult, Ready().Wrap(record));
}

GameReply DrawingQuizRules::Restart(GameContext& context) const {
  if (!context.IsOwner()) return GameReply::Error(403, "only the owner may restart the game");
  nlohmann::json& record = GameRecord(context);
  // Leaves player_data empty, which is what allows Create again; the points go with it.
  record.update(EmptyGame());
  _sessions[context.GetSession().id] = SessionState{};
  // All four go, whatever the phase: one left running could fire into the next game and, through
  // force, close its phase early.
  for (const char* name : {kSelectDeadline, kDrawDeadline, kAnswerDeadline, kResultDeadline})
    context.CancelDeadline(name);
  context.Push(kRestart, Ready().Wrap(record));
  return Reply(record);
}

void DrawingQuizRules::OnUserLeft(GameContext& context) const {
  if (!context.HasRecord()) return;
  nlohmann::json& record = GameRecord(context);
  if (!ReadyRule::Contains(record["user_ids"], context.UserId())) return;
  // Runs before the checks below because they count through Participants and so depend on
  // user_ids. Each check tests the status itself, so one departure can start the drawing and have
  // its end checked at once.
  ReadyGameRules::OnUserLeft(context);
  // Nobody waits for a leaver: each step checks again who is left.
  MaybeStartDrawing(context, record, false);
  MaybeFinishDrawing(context, record, false);
  MaybeFinishAnswers(context, record, false);
  MaybeConfirmResult(context, record, false);
}

// Force closes the phase for whoever is late. The functions still test the status, so a deadline
// whose phase is not the current one changes nothing.
void DrawingQuizRules::OnDeadline(GameContext& context, std::string_view name) const {
  if (!context.HasRecord()) return;
  nlohmann::json& record = GameRecord(context);
  if (name == kSelectDeadline) MaybeStartDrawing(context, record, true);
  if (name == kDrawDeadline) MaybeFinishDrawing(context, record, true);
  if (name == kAnswerDeadline) MaybeFinishAnswers(context, record, true);
  if (name == kResultDeadline) MaybeConfirmResult(context, record, true);
}

}  // namespace devserver::drawing_quiz
