/*
 * Turns PATCH actions, a phase deadline, and members coming and going into changes of one JSON
 * record per session. The record leaves kStatusNone on a start, moves between kPlay and kStop, and
 * falls back to kStatusNone on an end; an action that does not fit the present status gets the
 * record back with no push. A change sets the fields, then sets or cancels the deadline to match,
 * then calls PushAll and Reply. Schedule times are milliseconds since the clock's epoch, held as
 * doubles.
 */
#include "devtools/server/work_timer/WorkTimerRules.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "devtools/server/JsonUtil.h"
#include "devtools/server/ReadyRule.h"
#include "devtools/server/Records.h"

namespace devserver::work_timer {

namespace http = boost::beast::http;
using json = nlohmann::json;

namespace {

json EmptySchedule() {
  return {{"start", 0.0}, {"schedule_end", 0.0}, {"time_offset", 0.0}, {"server_timer", 0.0}};
}

// Serves twice: NewRecord lays it over a fresh record, and GameRecord hands it to EnsureMembers as
// the members a timer record must have.
json EmptyTimer() {
  return {{"work_time", WorkTimerRules::kDefaultWorkTime},
          {"rest_time", WorkTimerRules::kDefaultRestTime},
          {"timer_classification", WorkTimerRules::kNone},
          {"timer_status", WorkTimerRules::kStatusNone},
          {"schedule_timer", EmptySchedule()},
          {"user_list", json::array()},
          {"join_user_name", ""}};
}

// A member IntMember cannot read counts as 0, which equals kNone and kStatusNone, so a record
// without a usable status is treated as having no timer set.
int Int(const json& object, const char* key) { return IntMember(object, key).value_or(0); }

double Number(const json& object, const char* key) {
  auto it = object.find(key);
  return it != object.end() && it->is_number() ? it->get<double>() : 0.0;
}

// The inverse of NowMs: turns a schedule time back into the clock's own type for SetDeadline,
// dropping any fraction below the clock's tick.
ServerClock::TimePoint AtMs(double ms) {
  return ServerClock::TimePoint(std::chrono::duration_cast<ServerClock::Duration>(
      std::chrono::duration<double, std::milli>(ms)));
}

GameReply MethodNotAllowed() { return GameReply::Error(405, "method not allowed"); }

bool Listed(const json& list, int userId) {
  return std::any_of(list.begin(), list.end(),
                     [userId](const json& m) { return Int(m, "user_id") == userId; });
}

// Takes the member off the list; false when he was not on it.
bool Unlist(json& list, int userId) {
  // The result lets callers push only when the list really changed, as when an observer who was
  // never listed leaves.
  if (!Listed(list, userId)) return false;
  list.erase(std::remove_if(list.begin(), list.end(),
                            [userId](const json& m) { return Int(m, "user_id") == userId; }),
             list.end());
  return true;
}

}  // namespace

// Handle compares a client's version with the one sent here, so changing a value below without
// raising kMasterVersion leaves clients that hold the old master on "not_modified".
json WorkTimerRules::Master() {
  return {{"work_timer_master",
           {{"version", kMasterVersion},
            {"not_modified", false},
            {"default_bgm_volume", 0.5},
            {"default_se_volume", 0.5},
            {"default_work_time", kDefaultWorkTime},
            {"default_rest_time", kDefaultRestTime}}}};
}

// Counts lead bytes only. A lead byte of 0xF0 or more starts a four-byte sequence, which UTF-16
// writes as a surrogate pair: "é" (C3 A9) gives 1, an emoji such as F0 9F 98 80 gives 2.
std::size_t WorkTimerRules::Utf16Units(std::string_view utf8) {
  std::size_t units = 0;
  for (unsigned char c : utf8) {
    if ((c & 0xC0) == 0x80) continue;  // continuation byte
    units += c >= 0xF0 ? 2 : 1;
  }
  return units;
}

double WorkTimerRules::NowMs(GameContext& context) {
  return std::chrono::duration<double, std::milli>(context.Now().time_since_epoch()).count();
}

// Full length of the record's current phase, so timer_classification must be set before the call.
// 25 minutes of work give 1500000 ms; with kNone the length is 0.
double WorkTimerRules::PhaseMs(const json& record) {
  int classification = Int(record, "timer_classification");
  int minutes = classification == kWork   ? Int(record, "work_time")
                : classification == kRest ? Int(record, "rest_time")
                                          : 0;
  return minutes * 60000.0;
}

// join_time is in whole seconds, unlike the schedule's milliseconds. The comment starts empty, so
// a member who leaves and joins again loses the old one.
json WorkTimerRules::Member(GameContext& context, int userId) {
  json user = context.Wire().UserJson(userId);
  auto seconds = std::chrono::duration_cast<std::chrono::seconds>(context.Now().time_since_epoch());
  return {{"user_id", userId},
          {"user_name", user.value("name", "")},
          {"comment", ""},
          {"join_time", static_cast<int64_t>(seconds.count())},
          {"user_image", user.value("user_image", "")}};
}

json WorkTimerRules::NewRecord(GameContext& context) const {
  json record = GameRules::NewRecord(context);
  // The update must come before the loop, since EmptyTimer brings an empty user_list that would
  // wipe members added earlier.
  record.update(EmptyTimer());
  for (int id : context.PlayerIds()) record["user_list"].push_back(Member(context, id));
  return record;
}

json& WorkTimerRules::GameRecord(GameContext& context) const {
  json& record = context.Record();
  ReadyRule::EnsureMembers(record, EmptyTimer());
  // The actions index into schedule_timer by name, and nlohmann throws when that is done on a
  // value such as a number or a string.
  if (!record["schedule_timer"].is_object()) record["schedule_timer"] = EmptySchedule();
  return record;
}

json WorkTimerRules::Stamped(GameContext& context, json& record) {
  // The stamp is written into the stored record first and the record is then copied, so what is
  // sent keeps its values when the record changes later.
  record["schedule_timer"]["server_timer"] = NowMs(context);
  return {{kFamily, record}};
}

void WorkTimerRules::PushAll(GameContext& context, const char* channel, json& record) {
  context.Push(channel, Stamped(context, record));
}

// The record and the master are answered before the observer check, so observers can read both.
// For the actions an unknown name gives 404, then a wrong method 405, then an observer 403.
GameReply WorkTimerRules::Handle(GameContext& context, const GameRequest& request) const {
  const auto& path = request.path;
  if (path.empty()) {
    if (request.method != http::verb::get) return MethodNotAllowed();
    return Reply(context, GameRecord(context));
  }
  if (path.size() != 1) return GameReply::Error(404, "unknown path");
  const std::string& action = path[0];
  if (action == "master") {
    if (request.method != http::verb::get) return MethodNotAllowed();
    auto version = request.query.find("version");
    // The versions are compared as text, so "1" matches but "01" gets the full master.
    if (version != request.query.end() && version->second == std::to_string(kMasterVersion))
      return {200, {{"work_timer_master", {{"not_modified", true}}}}};
    return {200, Master()};
  }
  if (action != "timer_start" && action != "timer_stop" && action != "timer_restart" &&
      action != "timer_end" && action != "set_comment")
    return GameReply::Error(404, "unknown path");
  if (request.method != http::verb::patch) return MethodNotAllowed();
  if (context.IsObserver()) return GameReply::Error(403, "observers do not set the timer");
  if (action == "timer_start") return Start(context, request);
  if (action == "timer_stop") return Stop(context);
  if (action == "timer_restart") return Restart(context);
  if (action == "timer_end") return End(context);
  return SetComment(context, request);
}

GameReply WorkTimerRules::Start(GameContext& context, const GameRequest& request) const {
  const json* fields = request.body ? ObjectMember(*request.body, kFamily) : nullptr;
  auto work = fields ? IntMember(*fields, "work_time") : std::nullopt;
  auto rest = fields ? IntMember(*fields, "rest_time") : std::nullopt;
  // Both lengths are checked before the record is touched, so a refused start leaves it unchanged.
  // A missing body or field ends here too, as an empty optional.
  if (!work || !rest || *work < kMinTime || *work > kMaxTime || *rest < kMinTime ||
      *rest > kMaxTime)
    return GameReply::Error(422, "work_timer.work_time and rest_time must be 1 to 99 minutes");
  json& record = GameRecord(context);
  // A timer is set already: a start sent again (its reply was lost) changes nothing.
  if (Int(record, "timer_status") != kStatusNone) return Reply(context, record);
  double now = NowMs(context);
  record["work_time"] = *work;
  record["rest_time"] = *rest;
  record["timer_classification"] = kWork;
  record["timer_status"] = kPlay;
  record["schedule_timer"] = {{"start", now},
                              {"schedule_end", now + *work * 60000.0},
                              {"time_offset", 0.0},
                              {"server_timer", now}};
  // The deadline falls on the same instant as schedule_end: with 25 minutes, a start at 1000000
  // ends at 2500000.
  context.SetDeadline(kPhaseDeadline, AtMs(now + *work * 60000.0));
  PushAll(context, kStartTimer, record);
  return Reply(context, record);
}

GameReply WorkTimerRules::Stop(GameContext& context) const {
  json& record = GameRecord(context);
  if (Int(record, "timer_status") != kPlay) return Reply(context, record);
  json& schedule = record["schedule_timer"];
  // The time already used goes into time_offset. Ten minutes into a 25-minute phase, 900000 ms are
  // left and the offset is 600000. The clamp covers a stop that arrives after schedule_end but
  // before the tick: nothing is left, and the offset is the whole phase.
  double phase = PhaseMs(record);
  double left = std::clamp(Number(schedule, "schedule_end") - NowMs(context), 0.0, phase);
  schedule["time_offset"] = phase - left;
  record["timer_status"] = kStop;
  context.CancelDeadline(kPhaseDeadline);
  PushAll(context, kStopTimer, record);
  return Reply(context, record);
}

GameReply WorkTimerRules::Restart(GameContext& context) const {
  json& record = GameRecord(context);
  if (Int(record, "timer_status") != kStop) return Reply(context, record);
  json& schedule = record["schedule_timer"];
  double now = NowMs(context);
  double used = Number(schedule, "time_offset");
  // With 600000 ms used of a 25-minute phase, the new end is now + 900000 and the start is now -
  // 600000, again 1500000 apart. The offset keeps its value while playing; the next Stop computes
  // it afresh from schedule_end.
  double end = now + PhaseMs(record) - used;
  // The window keeps the phase's length, so the clients' ring reads the same share.
  schedule["start"] = now - used;
  schedule["schedule_end"] = end;
  record["timer_status"] = kPlay;
  context.SetDeadline(kPhaseDeadline, AtMs(end));
  PushAll(context, kRestartTimer, record);
  return Reply(context, record);
}

GameReply WorkTimerRules::End(GameContext& context) const {
  json& record = GameRecord(context);
  if (Int(record, "timer_status") == kStatusNone) return Reply(context, record);
  // The chosen work_time and rest_time stay in the record; only the phase, status and schedule are
  // reset.
  record["timer_classification"] = kNone;
  record["timer_status"] = kStatusNone;
  record["schedule_timer"] = EmptySchedule();
  context.CancelDeadline(kPhaseDeadline);
  // OnDeadline uses the same channel for a phase switch. The record tells them apart: timer_status
  // is kStatusNone here and kPlay there.
  PushAll(context, kEndTimer, record);
  return Reply(context, record);
}

GameReply WorkTimerRules::SetComment(GameContext& context, const GameRequest& request) const {
  const json* fields = request.body ? ObjectMember(*request.body, kFamily) : nullptr;
  auto userId = fields ? IntMember(*fields, "user_id") : std::nullopt;
  auto comment = fields ? fields->find("comment") : json::const_iterator{};
  // userId must be tested first: without fields it is empty, which ends the test before
  // fields->end() would dereference null.
  if (!userId || comment == fields->end() || !comment->is_string())
    return GameReply::Error(422, "work_timer.user_id and comment are required");
  if (*userId != context.UserId()) return GameReply::Error(403, "a member sets only his comment");
  const std::string text = comment->get<std::string>();
  // Exactly 12 units still pass, so 12 Latin letters or 6 emoji fit. An empty text is accepted and
  // clears the comment.
  if (Utf16Units(text) > kMaxCommentUnits)
    return GameReply::Error(422, "work_timer.comment is longer than 12 characters");
  json& record = GameRecord(context);
  for (json& member : record["user_list"]) {
    if (Int(member, "user_id") != *userId) continue;
    member["comment"] = text;
    PushAll(context, kSetComment, record);
    return Reply(context, record);
  }
  return GameReply::Error(404, "the member is not in the room");
}

// Switches to the phase that should be running now and sets the next deadline. The new phase
// starts at the old schedule_end, not at the time of the tick, so small delays do not add up. With
// 25 and 5 minutes, a work phase due at minute 25 and a tick at minute 57, the loop passes rest
// (to 30) and work (to 55) and settles on rest from 55 to 60.
void WorkTimerRules::OnDeadline(GameContext& context, std::string_view name) const {
  if (name != kPhaseDeadline || !context.HasRecord()) return;
  json& record = GameRecord(context);
  if (Int(record, "timer_status") != kPlay) return;
  json& schedule = record["schedule_timer"];
  double now = NowMs(context);
  double start = Number(schedule, "schedule_end");
  int classification = Int(record, "timer_classification");
  // A late tick skips the phases that ended meanwhile, so the schedule stays on the clock.
  for (int guard = 0; guard < 10000; ++guard) {
    classification = classification == kWork ? kRest : kWork;
    // Written inside the loop because PhaseMs reads the phase from the record.
    record["timer_classification"] = classification;
    double end = start + PhaseMs(record);
    if (end > now || PhaseMs(record) <= 0) break;
    start = end;
  }
  double end = start + PhaseMs(record);
  schedule["start"] = start;
  schedule["schedule_end"] = end;
  schedule["time_offset"] = 0.0;
  context.SetDeadline(kPhaseDeadline, AtMs(end));
  PushAll(context, kEndTimer, record);
}

void WorkTimerRules::OnUserJoined(GameContext& context) const {
  if (!context.HasRecord()) return;
  json& record = GameRecord(context);
  int user = context.UserId();
  json& list = record["user_list"];
  // Refreshed before the returns below, so user_ids is up to date for observers and for members
  // already listed.
  record["user_ids"] = context.PlayerIds();
  if (context.IsObserver()) {
    // A player who became an observer leaves the list.
    if (Unlist(list, user)) PushAll(context, kUsersUpdated, record);
    return;
  }
  // A member already listed keeps his entry, with its join_time and comment, and no push goes out.
  if (Listed(list, user)) return;
  json member = Member(context, user);
  // The name has to be copied before the member is moved into the list.
  record["join_user_name"] = member["user_name"];
  list.push_back(std::move(member));
  PushAll(context, kJoinUser, record);
}

// Only the member lists change; a running timer goes on with its deadline even when the last
// member leaves.
void WorkTimerRules::OnUserLeft(GameContext& context) const {
  if (!context.HasRecord()) return;
  json& record = GameRecord(context);
  int user = context.UserId();
  json& list = record["user_list"];
  ReadyRule::Remove(record["user_ids"], user);
  if (Unlist(list, user)) PushAll(context, kUsersUpdated, record);
}

}  // namespace devserver::work_timer
