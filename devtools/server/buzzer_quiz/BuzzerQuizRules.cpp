/*
 * Runs the buzzer quiz for a session: Handle routes each request to a step that checks it, changes
 * the session's JSON record in place, pushes the record to the clients and returns it. The owner
 * creates a game, then "next" opens a question, players buzz and pick characters, and the question
 * ends by a right answer, a time-up or when nobody is left to answer. quiz_progress is the current
 * question's number, and _endedProgress holds, per session, the number of the last question that
 * ended; a question is open while the two differ. One named deadline backs up the answerer's own
 * time-up report.
 */
#include "devtools/server/buzzer_quiz/BuzzerQuizRules.h"

#include <algorithm>

#include "devtools/server/JsonUtil.h"
#include "devtools/server/RequestScope.h"
#include "devtools/server/buzzer_quiz/CodePoints.h"

namespace devserver::buzzer_quiz {

namespace http = boost::beast::http;

namespace {

// A missing or non-integer member reads as 0, which the record also uses for "no game", "no
// question yet" and "no answerer".
int Int(const nlohmann::json& record, const char* key) {
  return IntMember(record, key).value_or(0);
}

// The members that belong to the game itself. Laying them over a record with update resets the
// game but leaves other members, such as user_ids, as they are.
nlohmann::json EmptyGame() {
  return {{"number_of_questions", 0},
          {"genre_id", 0},
          {"genre_type", 0},
          {"end_score", 0},
          {"question_data", nlohmann::json::array()},
          {"quiz_progress", 0},
          {"answer_user_id", 0},
          {"answer_char_indexes", nlohmann::json::array()},
          {"answer_status", 0},
          {"player_data", nlohmann::json::array()},
          {"is_finished", false}};
}

// The pointer leads into the player_data array, so do not keep it across a push_back to that
// array.
nlohmann::json* PlayerEntry(nlohmann::json& record, int userId) {
  for (auto& p : record["player_data"]) {
    if (Int(p, "user_id") == userId) return &p;
  }
  return nullptr;
}

// quiz_progress counts from 1, so progress 3 is element 2; 0 means no question has been opened and
// gives null. The record is const here, so question_data must already exist.
const nlohmann::json* CurrentQuestion(const nlohmann::json& record) {
  int progress = Int(record, "quiz_progress");
  const auto& questions = record["question_data"];
  if (progress < 1 || static_cast<std::size_t>(progress) > questions.size()) return nullptr;
  return &questions[static_cast<std::size_t>(progress - 1)];
}

// Works in code points so that a client's index and the answer's length count characters, not
// UTF-8 bytes.
std::u32string TextOf(const nlohmann::json& question, const char* key) {
  auto it = question.find(key);
  return it != question.end() && it->is_string() ? CodePoints(it->get_ref<const std::string&>())
                                                 : std::u32string();
}

GameReply MethodNotAllowed() { return GameReply::Error(405, "method not allowed"); }

}  // namespace

BuzzerQuizRules::BuzzerQuizRules(const BuzzerQuizQuestionBank& bank, unsigned seed)
    : ReadyGameRules(kFamily, kReady, kUsersUpdated), _bank(bank), _random(seed) {}

nlohmann::json BuzzerQuizRules::NewRecord(GameContext& context) const {
  nlohmann::json record = GameRules::NewRecord(context);
  record.update(EmptyGame());
  return record;
}

// Handlers get the record through here because they read members directly: is_finished, for one,
// is read with get<bool>(), which throws on null.
nlohmann::json& BuzzerQuizRules::GameRecord(GameContext& context) const {
  nlohmann::json& record = context.Record();
  ReadyRule::EnsureMembers(record, EmptyGame());
  return record;
}

// The checks run from path to method to number to role. So PATCH on an unknown path is 404, GET on
// next/1 is 405, PATCH on next/abc is 400, and only then is an observer refused with 403.
GameReply BuzzerQuizRules::Handle(GameContext& context, const GameRequest& request) const {
  const auto& path = request.path;
  if (path.empty()) {
    if (request.method == http::verb::get) return Reply(GameRecord(context));
    if (request.method == http::verb::post) return Create(context, request);
    return MethodNotAllowed();
  }
  if (path.size() == 1 && path[0] == "master") {
    if (request.method != http::verb::get) return MethodNotAllowed();
    return GameReply{200, _bank.Master()};
  }
  if (path.size() == 1 && path[0] == "ready") {
    // Called for its effect on the record alone, before the base class handles the change of
    // readiness.
    if (request.method == http::verb::patch) GameRecord(context);
    return ReadyGameRules::Handle(context, request);
  }
  if (path.size() == 1 && path[0] == "restart") {
    if (request.method != http::verb::patch) return MethodNotAllowed();
    return Restart(context);
  }
  static const char* const kQuestionRequests[] = {"next", "press_buzzer", "answer", "buzzer_timeup",
                                                  "answer_timeup"};
  bool known = path.size() == 2 && std::find_if(std::begin(kQuestionRequests),
                                                std::end(kQuestionRequests), [&](const char* n) {
                                                  return path[0] == n;
                                                }) != std::end(kQuestionRequests);
  if (!known) return GameReply::Error(404, "unknown path");
  if (request.method != http::verb::patch) return MethodNotAllowed();
  auto progress = ParseId(path[1]);
  if (!progress) return GameReply::Error(400, "the question number must be a decimal number");
  if (context.IsObserver()) return GameReply::Error(403, "observers do not play");
  if (path[0] == "next") return Next(context, *progress);
  if (path[0] == "press_buzzer") return PressBuzzer(context, *progress);
  if (path[0] == "answer") return Answer(context, *progress, request);
  if (path[0] == "buzzer_timeup") return BuzzerTimeUp(context, *progress);
  // Only answer_timeup is left at this point. A new name in kQuestionRequests needs its own branch
  // above, or it would end up here.
  return AnswerTimeUp(context, *progress);
}

// Every refusal comes before the record's game members are reset, so a failed request leaves the
// game as it was.
GameReply BuzzerQuizRules::Create(GameContext& context, const GameRequest& request) const {
  if (context.IsObserver() || !context.IsOwner()) {
    return GameReply::Error(403, "only the owner may create the game");
  }
  const nlohmann::json* fields = request.body ? ObjectMember(*request.body, kFamily) : nullptr;
  if (!fields) return GameReply::Error(422, "buzzer_quiz is required");
  auto count = IntMember(*fields, "number_of_questions");
  auto endScore = IntMember(*fields, "end_score");
  auto genreId = IntMember(*fields, "genre_id");
  auto genreType = IntMember(*fields, "genre_type");
  if (!count || !endScore || !genreId || !genreType) {
    return GameReply::Error(
        422, "number_of_questions, end_score, genre_id and genre_type must be integers");
  }
  nlohmann::json& record = GameRecord(context);
  // Clients may press start more than once: the game exists already, so nothing changes.
  if (Int(record, "number_of_questions") > 0) return Reply(record);
  // Tested after the check for an existing game, so a repeated start gets that game back even if
  // its numbers would be refused.
  if (*count <= 0 || *endScore <= 0) {
    return GameReply::Error(422, "number_of_questions and end_score must be positive");
  }
  int capacity = _bank.Capacity(*genreType, *genreId);
  // A known set with no usable questions has capacity 0 too and gets the same answer as an unknown
  // one.
  if (capacity == 0) return GameReply::Error(422, "unknown genre");
  if (*count > capacity) return GameReply::Error(422, "the genre has too few questions");
  auto questions = _bank.Pick(*genreType, *genreId, *count, _random);
  if (!questions) return GameReply::Error(422, "the genre has too few questions");

  nlohmann::json players = nlohmann::json::array();
  for (const auto& id : record["user_ids"]) {
    if (auto user = AsInt32(id)) {
      players.push_back({{"user_id", *user}, {"point", 0}, {"can_answer", true}});
    }
  }
  record.update(EmptyGame());
  record["number_of_questions"] = *count;
  record["end_score"] = *endScore;
  record["genre_id"] = *genreId;
  record["genre_type"] = *genreType;
  record["question_data"] = std::move(*questions);
  record["player_data"] = std::move(players);
  // 0 equals the fresh quiz_progress, so the state before the first question counts as ended and
  // Next accepts 0.
  _endedProgress[context.GetSession().id] = 0;
  context.Push(kCreated, Ready().Wrap(record));
  return Reply(record);
}

// After question 2 ends both numbers are 2; Next raises quiz_progress to 3, which opens question 3
// until EndQuestion stores 3. A session without an entry or record counts as 0.
bool BuzzerQuizRules::QuestionEnded(const GameContext& context) const {
  auto it = _endedProgress.find(context.GetSession().id);
  int ended = it == _endedProgress.end() ? 0 : it->second;
  const auto& records = context.GetSession().records;
  auto rec = records.find(kFamily);
  int progress = rec == records.end() ? 0 : Int(rec->second, "quiz_progress");
  return ended == progress;
}

// The client sends the number it is leaving, not the one it wants. With question 2 ended, next/2
// opens 3; a second next/2 is then behind the record and just gets it back.
GameReply BuzzerQuizRules::Next(GameContext& context, int progress) const {
  nlohmann::json& record = GameRecord(context);
  int current = Int(record, "quiz_progress");
  if (Int(record, "number_of_questions") <= 0) return GameReply::Error(409, "no game yet");
  // Every client repeats the request until the question arrives: a repeat changes nothing.
  if (progress < current) return Reply(record);
  if (progress > current) return GameReply::Error(409, "no such question yet");
  // Must be tested on its own: the last question of a finished game has ended too, so the next
  // check would let the game run on.
  if (record["is_finished"].get<bool>()) return GameReply::Error(409, "the game is over");
  if (!QuestionEnded(context)) return GameReply::Error(409, "the question has not ended");

  // Raising the number is what opens the question, since _endedProgress still holds the previous
  // one.
  record["quiz_progress"] = current + 1;
  record["answer_user_id"] = 0;
  record["answer_char_indexes"] = nlohmann::json::array();
  record["answer_status"] = kNone;
  // Players who joined after the rules were set play from this question on.
  for (const auto& id : record["user_ids"]) {
    auto user = AsInt32(id);
    if (user && !PlayerEntry(record, *user)) {
      record["player_data"].push_back({{"user_id", *user}, {"point", 0}, {"can_answer", true}});
    }
  }
  // Gives the turn back to players who lost it on the previous question.
  for (auto& p : record["player_data"]) p["can_answer"] = true;
  context.Push(kNext, Ready().Wrap(record));
  return Reply(record);
}

// Returns nothing when the question may be played and the refusal otherwise. Progress 0 is refused
// even when it matches the record, as there is no question to play.
std::optional<GameReply> BuzzerQuizRules::CheckOpenQuestion(GameContext& context,
                                                            int progress) const {
  nlohmann::json& record = GameRecord(context);
  if (progress != Int(record, "quiz_progress") || !CurrentQuestion(record)) {
    return GameReply::Error(409, "not the current question");
  }
  if (QuestionEnded(context)) return GameReply::Error(409, "the question has ended");
  return std::nullopt;
}

GameReply BuzzerQuizRules::PressBuzzer(GameContext& context, int progress) const {
  if (auto refused = CheckOpenQuestion(context, progress)) return *refused;
  nlohmann::json& record = GameRecord(context);
  // The first buzz handled gets the turn. After a wrong pick the status is no longer kAnswering,
  // so the others can buzz again.
  if (Int(record, "answer_status") == kAnswering) {
    return GameReply::Error(409, "somebody else is answering");
  }
  int user = context.UserId();
  const nlohmann::json* entry = PlayerEntry(record, user);
  // A player who joined during this question has no entry until Next adds one, and one who already
  // lost the turn has can_answer false.
  if (!entry || !ReadyRule::Contains(record["user_ids"], user) ||
      !BoolMember(*entry, "can_answer").value_or(false)) {
    return GameReply::Error(409, "this player may not answer this question");
  }
  record["answer_user_id"] = user;
  record["answer_status"] = kAnswering;
  // Drops the picks of an earlier answerer, so the new one starts at the first character.
  record["answer_char_indexes"] = nlohmann::json::array();
  SetAnswerDeadline(context, true);
  context.Push(kPressBuzzer, Ready().Wrap(record));
  return Reply(record);
}

// Judges one character per request. For the answer 1440 with candidates 1234567890, the indexes 0,
// 3, 3, 9 are each right and the fourth completes it; a wrong index at any step ends the turn at
// once.
GameReply BuzzerQuizRules::Answer(GameContext& context, int progress,
                                  const GameRequest& request) const {
  const nlohmann::json* fields = request.body ? ObjectMember(*request.body, kFamily) : nullptr;
  auto index = fields ? IntMember(*fields, "index") : std::nullopt;
  if (!index) return GameReply::Error(422, "buzzer_quiz.index must be an integer");
  if (auto refused = CheckOpenQuestion(context, progress)) return *refused;
  nlohmann::json& record = GameRecord(context);
  if (Int(record, "answer_status") != kAnswering ||
      Int(record, "answer_user_id") != context.UserId()) {
    return GameReply::Error(409, "this player is not answering");
  }
  const nlohmann::json& question = *CurrentQuestion(record);
  std::u32string answer = TextOf(question, "answer_text");
  std::u32string group = TextOf(question, "answer_group");
  if (*index < 0 || static_cast<std::size_t>(*index) >= group.size()) {
    return GameReply::Error(422, "buzzer_quiz.index is not a candidate");
  }
  // The number of picks so far is also the position of the answer character this pick is compared
  // with.
  std::size_t slot = record["answer_char_indexes"].size();
  if (slot >= answer.size()) return GameReply::Error(409, "the answer is complete");

  record["answer_char_indexes"].push_back(*index);
  // Compares characters, not positions, so if a candidate appears twice either one is right.
  bool right = group[static_cast<std::size_t>(*index)] == answer[slot];
  bool ended = false;
  if (!right) {
    // The wrong pick stays last in the list, so every client shows what was picked.
    record["answer_status"] = kIncorrectAnswer;
    // The turn has to be lost first, or the answerer would still count as somebody who can answer.
    LoseTurn(record, context.UserId());
    ended = NobodyCanAnswer(record);
  } else if (slot + 1 == answer.size()) {
    record["answer_status"] = kCorrectAnswer;
    nlohmann::json* entry = PlayerEntry(record, context.UserId());
    // Points are added before EndQuestion, which compares them with end_score.
    if (entry) (*entry)["point"] = Int(*entry, "point") + kCorrectAnswerPoint;
    ended = true;
  } else {
    record["answer_status"] = kAnswering;
  }
  // Each right pick that leaves characters open starts the answer time anew; a wrong or final pick
  // ends the turn and needs no deadline.
  if (right && slot + 1 < answer.size())
    SetAnswerDeadline(context, false);
  else
    context.CancelDeadline(kAnswerDeadline);
  // Ending comes before the push, so the pushed answer already carries is_finished.
  if (ended) EndQuestion(context, record);
  context.Push(kAnswer, Ready().Wrap(record));
  PushResultIfFinished(context, record);
  return Reply(record);
}

GameReply BuzzerQuizRules::AnswerTimeUp(GameContext& context, int progress) const {
  if (auto refused = CheckOpenQuestion(context, progress)) return *refused;
  nlohmann::json& record = GameRecord(context);
  // The first report wins; a late or repeated one changes nothing.
  if (Int(record, "answer_status") != kAnswering) return Reply(record);
  if (Int(record, "answer_user_id") != context.UserId()) {
    return GameReply::Error(409, "only the answerer reports its answer time");
  }
  TakeTurn(context, record, context.UserId());
  return Reply(record);
}

// Closes the question without points when nobody holds the buzzer. Before the first question both
// numbers are 0, so a report for 0 gets the record back instead of a 409.
GameReply BuzzerQuizRules::BuzzerTimeUp(GameContext& context, int progress) const {
  nlohmann::json& record = GameRecord(context);
  // Every client reports its own buzz window: the first report ends the question, the rest
  // (and one that races a granted buzz) change nothing.
  if (progress == Int(record, "quiz_progress") && QuestionEnded(context)) return Reply(record);
  if (auto refused = CheckOpenQuestion(context, progress)) return *refused;
  if (Int(record, "answer_status") == kAnswering) return Reply(record);
  EndQuestion(context, record);
  context.Push(kBuzzerTimeUp, Ready().Wrap(record));
  PushResultIfFinished(context, record);
  return Reply(record);
}

// Allowed before the first question or after the end. It clears number_of_questions as well, so
// the owner can then create a game with other settings.
GameReply BuzzerQuizRules::Restart(GameContext& context) const {
  if (context.IsObserver() || !context.IsOwner()) {
    return GameReply::Error(403, "only the owner may restart the game");
  }
  nlohmann::json& record = GameRecord(context);
  if (Int(record, "quiz_progress") > 0 && !record["is_finished"].get<bool>()) {
    return GameReply::Error(409, "the game is still running");
  }
  record.update(EmptyGame());
  _endedProgress[context.GetSession().id] = 0;
  context.CancelDeadline(kAnswerDeadline);
  context.Push(kRestart, Ready().Wrap(record));
  return Reply(record);
}

void BuzzerQuizRules::OnUserLeft(GameContext& context) const {
  ReadyGameRules::OnUserLeft(context);
  if (!context.HasRecord()) return;
  nlohmann::json& record = GameRecord(context);
  int user = context.UserId();
  bool answering = Int(record, "answer_status") == kAnswering &&
                   Int(record, "answer_user_id") == user && !QuestionEnded(context);
  if (!answering) return;
  // A player who leaves while answering gives the turn up, as if the answer time ran out.
  TakeTurn(context, record, user);
}

// The turn may already be over when the deadline fires, so the status is checked again. The
// answerer is taken from the record, since no player's request is behind this call.
void BuzzerQuizRules::OnDeadline(GameContext& context, std::string_view name) const {
  if (name != kAnswerDeadline || !context.HasRecord()) return;
  nlohmann::json& record = GameRecord(context);
  if (Int(record, "answer_status") != kAnswering || QuestionEnded(context)) return;
  // Nobody reported the answer time (the answerer's window is closed or cut off): the turn
  // ends as a time-up, so the question goes on for the others.
  TakeTurn(context, record, Int(record, "answer_user_id"));
}

// Ends a turn without a right answer. The status goes back to kNone so that others can buzz; with
// three players present and one turn lost, the question stays open, and it ends when the third is
// lost.
void BuzzerQuizRules::TakeTurn(GameContext& context, nlohmann::json& record, int userId) const {
  context.CancelDeadline(kAnswerDeadline);
  record["answer_status"] = kNone;
  LoseTurn(record, userId);
  if (NobodyCanAnswer(record)) EndQuestion(context, record);
  context.Push(kAnswerTimeUp, Ready().Wrap(record));
  PushResultIfFinished(context, record);
}

// Adds the 10 seconds the clients are told, kAnswerGrace and, for the first character only,
// kClaimPause. The server therefore steps in later than the answerer's own time-up is due.
void BuzzerQuizRules::SetAnswerDeadline(GameContext& context, bool afterBuzz) const {
  auto after = std::chrono::duration_cast<ServerClock::Duration>(
      std::chrono::seconds(BuzzerQuizQuestionBank::kAnswerTimeSeconds) + kAnswerGrace +
      (afterBuzz ? kClaimPause : std::chrono::milliseconds(0)));
  context.SetDeadlineAfter(kAnswerDeadline, after);
}

void BuzzerQuizRules::LoseTurn(nlohmann::json& record, int userId) {
  if (nlohmann::json* entry = PlayerEntry(record, userId)) (*entry)["can_answer"] = false;
}

// Only players still in user_ids count, so one who left cannot hold the question open. With nobody
// present the result is true.
bool BuzzerQuizRules::NobodyCanAnswer(const nlohmann::json& record) {
  for (const auto& p : record["player_data"]) {
    bool present = ReadyRule::Contains(record["user_ids"], Int(p, "user_id"));
    if (present && BoolMember(p, "can_answer").value_or(false)) return false;
  }
  return true;
}

// Closes the current question and finishes the game if a player has reached end_score or this was
// the last one: in a game of 5, question 5 always finishes it, question 4 only by score. Points of
// players who left count as well.
bool BuzzerQuizRules::EndQuestion(GameContext& context, nlohmann::json& record) const {
  context.CancelDeadline(kAnswerDeadline);
  int progress = Int(record, "quiz_progress");
  _endedProgress[context.GetSession().id] = progress;
  int endScore = Int(record, "end_score");
  bool reached = std::any_of(record["player_data"].begin(), record["player_data"].end(),
                             [&](const nlohmann::json& p) { return Int(p, "point") >= endScore; });
  bool last = progress >= Int(record, "number_of_questions");
  if (reached || last) record["is_finished"] = true;
  return reached || last;
}

// Callers push their own event first, so clients see how the question ended before the result
// arrives.
void BuzzerQuizRules::PushResultIfFinished(GameContext& context,
                                           const nlohmann::json& record) const {
  if (record["is_finished"].get<bool>()) context.Push(kResult, Ready().Wrap(record));
}

}  // namespace devserver::buzzer_quiz
