/*
 * Runs a voting game question by question. Create lays out the orders, each a question with all
 * players as candidates; Next opens one, Vote counts, CloseVoting ends the vote once everyone has
 * voted or the deadline passes, and ConfirmResult clears the way for the next. The record holds
 * what clients see, while Progress, kept beside it per session, holds who has voted and which
 * steps are done, so a handler that changes one often has to change the other. Results of finished
 * games are filed per room and copied into new records.
 */
#include "devtools/server/quorvel/QuorvelRules.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <vector>

#include "devtools/server/JsonUtil.h"
#include "devtools/server/Records.h"
#include "devtools/server/quorvel/QuorvelQuestionBank.h"

namespace devserver::quorvel {

namespace http = boost::beast::http;

namespace {

nlohmann::json Window(long start, long end) { return {{"start", start}, {"schedule_end", end}}; }

// Every member but `orders`, which stays absent until the owner creates the game.
nlohmann::json EmptyGame() {
  // Also used by Restart as a reset. Since update() adds and overwrites but removes nothing,
  // orders has to be erased separately there.
  return {{"current_order", 0},
          {"is_finished", false},
          {"share_url", ""},
          {"web_url", ""},
          {"answer_time", Window(0, 0)},
          {"result_time", Window(0, 0)},
          {"past_voting_results", nlohmann::json::array()},
          {"show_past_voting_results", false}};
}

int Int(const nlohmann::json& object, const char* key) {
  return IntMember(object, key).value_or(0);
}

bool IsCreated(const nlohmann::json& record) {
  auto orders = record.find("orders");
  return orders != record.end() && orders->is_array() && !orders->empty();
}

// Gives null between Create and the first Next, because current_order is then 0 and orders are
// numbered from 1. It still finds the question after its voting has closed, so callers look at
// Progress to learn whether votes count. The pointer leads into the record and ends with its
// orders.
nlohmann::json* CurrentOrder(nlohmann::json& record) {
  if (!IsCreated(record)) return nullptr;
  int current = Int(record, "current_order");
  for (auto& order : record["orders"])
    if (Int(order, "order") == current) return &order;
  return nullptr;
}

GameReply MethodNotAllowed() { return GameReply::Error(405, "method not allowed"); }

}  // namespace

QuorvelRules::QuorvelRules(unsigned seed)
    : ReadyGameRules(kFamily, kReady, kUsersUpdated), _random(seed) {}

// Rounds down to whole seconds, so 10.9 becomes 10. The windows in the record are all built from
// this value.
long QuorvelRules::NowSeconds(GameContext& context) {
  return static_cast<long>(
      std::chrono::floor<std::chrono::seconds>(context.Now().time_since_epoch()).count());
}

// A new record starts with the results already filed for its room, so that earlier games show up
// in a later session there.
nlohmann::json QuorvelRules::NewRecord(GameContext& context) const {
  nlohmann::json record = GameRules::NewRecord(context);
  record.update(EmptyGame());
  auto past = _pastByRoom.find(context.GetSession().roomId);
  if (past != _pastByRoom.end()) record["past_voting_results"] = past->second;
  return record;
}

nlohmann::json& QuorvelRules::GameRecord(GameContext& context) const {
  nlohmann::json& record = context.Record();
  ReadyRule::EnsureMembers(record, EmptyGame());
  return record;
}

// A session asked about for the first time gets a fresh Progress through operator[]. Callers keep
// the reference and reset the entry by assigning to it.
QuorvelRules::Progress& QuorvelRules::ProgressOf(GameContext& context) const {
  return _progress[context.GetSession().id];
}

// Answers a request whose step has already been taken. The push goes to the asker alone, since the
// others were sent it when the step was first made, and the record is left as it is.
GameReply QuorvelRules::Repeat(GameContext& context, const char* channel,
                               const nlohmann::json& record) const {
  context.PushTo({context.UserId()}, channel, Ready().Wrap(record));
  return Reply(record);
}

std::string QuorvelRules::PageUrl(GameContext& context, const std::string& page) const {
  return context.Wire().ImageUrl("pages/quorvel/" + page);
}

// Versions are compared as text, so an empty, older or differently written one gets the full list.
// On an exact match question_data is empty and not_modified tells the client to keep its own.
nlohmann::json QuorvelRules::Master(std::string_view askedVersion) {
  bool current = askedVersion == std::to_string(QuorvelQuestionBank::kVersion);
  nlohmann::json master = {
      {"version", QuorvelQuestionBank::kVersion},
      {"not_modified", current},
      {"question_data", current ? nlohmann::json::array() : QuorvelQuestionBank::Questions()}};
  return {{"quorvel_master", master}};
}

GameReply QuorvelRules::Handle(GameContext& context, const GameRequest& request) const {
  const auto& path = request.path;
  if (path.empty()) {
    if (request.method == http::verb::get) return Reply(GameRecord(context));
    if (request.method == http::verb::post) return Create(context);
    return MethodNotAllowed();
  }
  if (path[0] == "master" && path.size() == 1) {
    if (request.method != http::verb::get) return MethodNotAllowed();
    auto version = request.query.find("version");
    return {200, Master(version == request.query.end() ? "" : version->second)};
  }
  if (path[0] == "ready" && path.size() == 1) {
    if (request.method == http::verb::patch) GameRecord(context);
    return ReadyGameRules::Handle(context, request);
  }
  // Paths that change the game share the checks below: method, observer, then membership. A name
  // added here also needs its own branch at the end of this function, because the last return
  // treats whatever is left as closing the past results.
  static const std::set<std::string> kWrites = {"next",
                                                "vote",
                                                "confirm_result",
                                                "finish_confirm_result",
                                                "restart",
                                                "past_voting_results_open",
                                                "past_voting_results_close"};
  if (!kWrites.count(path[0])) return GameReply::Error(404, "unknown path");
  // Next carries the order as a second segment, as in next/3; the other paths have exactly one.
  if (path.size() != (path[0] == "next" ? 2u : 1u)) return GameReply::Error(404, "unknown path");
  if (request.method != http::verb::patch) return MethodNotAllowed();
  if (context.IsObserver()) return GameReply::Error(403, "observers do not play");
  // A member who has left is refused here too, so the handlers below can take the caller for a
  // current player.
  if (!ReadyRule::Contains(GameRecord(context)["user_ids"], context.UserId())) {
    return GameReply::Error(403, "not a player of this game");
  }
  if (path[0] == "next") return Next(context, path[1]);
  if (path[0] == "vote") return Vote(context, request);
  if (path[0] == "confirm_result") return ConfirmResult(context);
  if (path[0] == "finish_confirm_result") return FinishConfirmResult(context);
  if (path[0] == "restart") return Restart(context);
  return PastResults(context, path[0] == "past_voting_results_open");
}

GameReply QuorvelRules::Create(GameContext& context) const {
  if (context.IsObserver() || !context.IsOwner()) {
    return GameReply::Error(403, "only the owner may create the game");
  }
  nlohmann::json& record = GameRecord(context);
  // Restart is what removes orders, so a finished game has to be restarted before another can be
  // created.
  if (record.contains("orders")) return GameReply::Error(409, "the game has been created");
  std::vector<int> players = context.PlayerIds();
  if (players.empty()) return GameReply::Error(409, "nobody plays");

  const nlohmann::json& bank = QuorvelQuestionBank::Questions();
  std::vector<int> ids;
  for (const auto& q : bank) ids.push_back(q["id"].get<int>());
  std::shuffle(ids.begin(), ids.end(), _random);
  // Each order gets its own copy of this list, so votes are counted per question. Names and images
  // are those at creation, and someone who leaves later stays a candidate.
  nlohmann::json candidates = nlohmann::json::array();
  for (int id : players) {
    nlohmann::json user = context.Wire().UserJson(id);
    candidates.push_back({{"user_id", id},
                          {"user_image", user.value("user_image", "")},
                          {"user_name", user.value("name", "")},
                          {"vote_count", 0}});
  }
  // The reset clears voters and flags left from an earlier game but carries the games counter
  // over. The counter makes the page key differ between games of one session: the second game of
  // session 12 gets 12-2.
  Progress& progress = ProgressOf(context);
  int game = ++progress.games;
  progress = Progress{};
  progress.games = game;
  std::string key = std::to_string(context.GetSession().id) + "-" + std::to_string(game);
  nlohmann::json orders = nlohmann::json::array();
  // Takes the first ids of the shuffled list, so no question comes twice in a game. The second
  // bound covers a bank with fewer questions than a game asks for.
  for (int n = 1; n <= kQuestionsPerGame && n <= static_cast<int>(ids.size()); ++n) {
    orders.push_back({{"order", n},
                      {"question_id", ids[static_cast<std::size_t>(n - 1)]},
                      {"answer_data", candidates},
                      {"share_url", PageUrl(context, "share/" + key + "/" + std::to_string(n))}});
  }
  record["orders"] = orders;
  // No question is open yet: the first call of Next, for order 0, starts the voting.
  record["current_order"] = 0;
  record["is_finished"] = false;
  record["show_past_voting_results"] = false;
  record["share_url"] = PageUrl(context, "share/" + key);
  record["web_url"] = PageUrl(context, "results/" + key);
  record["answer_time"] = Window(0, 0);
  record["result_time"] = Window(0, 0);
  context.Push(kCreated, Ready().Wrap(record));
  return Reply(record);
}

// The number in the path is the order the client is leaving, not the one it wants: next/0 opens
// question 1 and next/1 opens question 2. That makes a repeat recognisable, since it names an
// order below the current one.
GameReply QuorvelRules::Next(GameContext& context, const std::string& orderText) const {
  std::optional<int> asked;
  // Nine digits reach at most 999999999, which fits a 32-bit int, so stoi cannot go out of range.
  // Signs, spaces and empty text are refused before it is called.
  if (!orderText.empty() && orderText.size() <= 9 &&
      std::all_of(orderText.begin(), orderText.end(), [](char c) { return c >= '0' && c <= '9'; }))
    asked = std::stoi(orderText);
  if (!asked) return GameReply::Error(422, "the order must be a whole number");
  nlohmann::json& record = GameRecord(context);
  if (!IsCreated(record)) return GameReply::Error(409, "no game yet");
  int current = Int(record, "current_order");
  // The asker missed the push of the question that is now open.
  if (*asked < current) return Repeat(context, kNext, record);
  if (*asked > current) return GameReply::Error(409, "no such question yet");
  Progress& progress = ProgressOf(context);
  if (record.value("is_finished", false)) return GameReply::Error(409, "the game is over");
  // Order 0 has no question before it and so needs no confirmation. From then on ConfirmResult
  // must have run for the current question.
  if (current != 0 && !progress.confirmed) return GameReply::Error(409, "the question is open");
  int next = current + 1;
  bool exists = false;
  for (const auto& order : record["orders"]) exists |= Int(order, "order") == next;
  if (!exists) return GameReply::Error(409, "no question left");

  long now = NowSeconds(context);
  // The result window is provisional, placed right after the answer window; CloseVoting replaces
  // it with the real one. If now is 1000, answers run from 1000 to 1000 + kAnswerSeconds and
  // results start at that end.
  record["current_order"] = next;
  record["answer_time"] = Window(now, now + kAnswerSeconds);
  record["result_time"] = Window(now + kAnswerSeconds, now + kAnswerSeconds + kResultSeconds);
  // Voters and flags belong to one question and must be cleared for the next, or the old votes
  // would block new ones. The games counter belongs to the session and is put back.
  int games = progress.games;
  progress = Progress{};
  progress.games = games;
  // The deadline lies kVoteGraceSeconds after the end shown to clients, so votes sent at the last
  // moment still have time to arrive.
  context.SetDeadlineAfter(kVoteDeadline, std::chrono::seconds(kAnswerSeconds + kVoteGraceSeconds));
  context.Push(kNext, Ready().Wrap(record));
  return Reply(record);
}

GameReply QuorvelRules::Vote(GameContext& context, const GameRequest& request) const {
  const nlohmann::json* fields = request.body ? ObjectMember(*request.body, kFamily) : nullptr;
  auto choice = fields ? IntMember(*fields, "user_id") : std::nullopt;
  if (!choice) return GameReply::Error(422, "quorvel.user_id must be an integer");
  nlohmann::json& record = GameRecord(context);
  nlohmann::json* order = CurrentOrder(record);
  if (!order) return GameReply::Error(409, "no question is open");
  Progress& progress = ProgressOf(context);
  if (progress.closed) return Repeat(context, kVote, record);
  // A user_id of 0 is a blank vote: it marks the member as having voted but adds to no count. The
  // choice is checked before the voter is recorded, so a wrong id does not use up the member's one
  // vote.
  nlohmann::json* candidate = nullptr;
  for (auto& answer : (*order)["answer_data"])
    if (*choice != 0 && Int(answer, "user_id") == *choice) candidate = &answer;
  if (*choice != 0 && !candidate) return GameReply::Error(422, "not a candidate of this question");
  // A member's first vote counts; a repeat (its reply was lost) is answered as it stands.
  if (!progress.voters.insert(context.UserId()).second) return Reply(record);
  if (candidate) (*candidate)["vote_count"] = Int(*candidate, "vote_count") + 1;
  // Looks at the present players and not at the number of votes, so a vote from someone who has
  // left cannot stand in for a missing one. With players 7, 8 and 9, votes from 7 and 8 keep the
  // question open and the one from 9 closes it. CloseVoting changes the same record, so the reply
  // below carries the new result window.
  bool everyone = true;
  for (int id : context.PlayerIds()) everyone &= progress.voters.count(id) > 0;
  if (everyone) CloseVoting(context);
  return Reply(record);
}

// Reached from the last vote, from the deadline and from a player leaving. The closed flag lets
// the first of them through and turns the others into no-ops, so a question gets one result window
// and one push to everyone.
void QuorvelRules::CloseVoting(GameContext& context) const {
  Progress& progress = ProgressOf(context);
  if (progress.closed) return;
  progress.closed = true;
  context.CancelDeadline(kVoteDeadline);
  nlohmann::json& record = GameRecord(context);
  long now = NowSeconds(context);
  record["result_time"] = Window(now, now + kResultSeconds);
  context.Push(kVote, Ready().Wrap(record));
}

// Before the first question or after a restart there is no current order, and a deadline that
// fires then changes nothing.
void QuorvelRules::OnDeadline(GameContext& context, std::string_view name) const {
  if (name != kVoteDeadline || !context.HasRecord()) return;
  if (CurrentOrder(GameRecord(context))) CloseVoting(context);
}

// The first confirmation counts for the whole group; later ones for the same question only get the
// push again.
GameReply QuorvelRules::ConfirmResult(GameContext& context) const {
  nlohmann::json& record = GameRecord(context);
  if (!CurrentOrder(record)) return GameReply::Error(409, "no question is open");
  Progress& progress = ProgressOf(context);
  if (!progress.closed) return GameReply::Error(409, "the voting is still open");
  if (progress.confirmed) return Repeat(context, kConfirmResult, record);
  progress.confirmed = true;
  // Orders are numbered from 1 without gaps, so the last one equals their count: with five orders,
  // confirming order 5 ends the game. The result is filed before the push so that the push already
  // lists it.
  if (Int(record, "current_order") >= static_cast<int>(record["orders"].size())) {
    record["is_finished"] = true;
    FilePastResult(context, record);
  }
  context.Push(kConfirmResult, Ready().Wrap(record));
  return Reply(record);
}

void QuorvelRules::FilePastResult(GameContext& context, nlohmann::json& record) const {
  nlohmann::json images = nlohmann::json::array();
  // All orders were given the same candidates, so the current one supplies the image of everyone
  // who was a player at creation.
  if (nlohmann::json* order = CurrentOrder(record))
    for (const auto& answer : (*order)["answer_data"]) images.push_back(answer["user_image"]);
  long now = NowSeconds(context);
  nlohmann::json past = {{"id", ++_pastIds},
                         {"voting_user_images", images},
                         {"play_time", now},
                         {"answer_deadline", now + kDaySeconds},
                         {"browsing_deadline", now + 7 * kDaySeconds},
                         {"web_url", record.value("web_url", "")}};
  nlohmann::json& room = _pastByRoom[context.GetSession().roomId];
  // A room without results yields a null value from operator[], and insert throws on null, so it
  // is made an array first.
  if (!room.is_array()) room = nlohmann::json::array();
  // Newest first, as the list shows them.
  room.insert(room.begin(), past);
  // The record gets a copy. The list in _pastByRoom is the lasting one, from which NewRecord fills
  // later sessions of the room.
  record["past_voting_results"] = room;
}

GameReply QuorvelRules::FinishConfirmResult(GameContext& context) const {
  nlohmann::json& record = GameRecord(context);
  if (!record.value("is_finished", false)) return GameReply::Error(409, "the game is not over");
  Progress& progress = ProgressOf(context);
  if (progress.finishConfirmed) return Repeat(context, kFinishConfirmResult, record);
  progress.finishConfirmed = true;
  context.Push(kFinishConfirmResult, Ready().Wrap(record));
  return Reply(record);
}

GameReply QuorvelRules::Restart(GameContext& context) const {
  if (!context.IsOwner()) return GameReply::Error(403, "only the owner may restart");
  nlohmann::json& record = GameRecord(context);
  // A real copy, not a reference: the update below overwrites the member with an empty list, and
  // the past results are put back afterwards.
  nlohmann::json past = record["past_voting_results"];
  record.erase("orders");
  record.update(EmptyGame());
  record["past_voting_results"] = past;
  Progress& progress = ProgressOf(context);
  int games = progress.games;
  progress = Progress{};
  progress.games = games;
  // Without this, the deadline of the abandoned question could fire during the next game and close
  // a vote that had just opened.
  context.CancelDeadline(kVoteDeadline);
  context.Push(kRestart, Ready().Wrap(record));
  return Reply(record);
}

// Works only while the record has no orders, that is before a game is created or after a restart.
// Create sets the flag back to false, so the list does not stay open into a game.
GameReply QuorvelRules::PastResults(GameContext& context, bool open) const {
  nlohmann::json& record = GameRecord(context);
  if (record.contains("orders")) return GameReply::Error(409, "a game is on");
  record["show_past_voting_results"] = open;
  context.Push(open ? kPastOpen : kPastClose, Ready().Wrap(record));
  return Reply(record);
}

void QuorvelRules::OnUserLeft(GameContext& context) const {
  ReadyGameRules::OnUserLeft(context);
  if (!context.HasRecord()) return;
  nlohmann::json& record = GameRecord(context);
  Progress& progress = ProgressOf(context);
  // The test for no voters matters when the last player leaves: the loop below then has nobody to
  // check, everyone stays true, and a question without a single vote would be closed.
  if (!CurrentOrder(record) || progress.closed || progress.voters.empty()) return;
  // The leaver may have been the last one the others waited for.
  bool everyone = true;
  // If 7 and 8 have voted and 9 leaves, the remaining players have all voted and the question
  // closes without waiting for the deadline. A leaver's own vote stays in the counts.
  for (int id : context.PlayerIds()) everyone &= progress.voters.count(id) > 0;
  if (everyone) CloseVoting(context);
}

}  // namespace devserver::quorvel
