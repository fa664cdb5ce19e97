/*
 * Keeps two id lists in a game's JSON record in step with who joins, leaves and reports ready, and
 * answers the shared requests. ReadyGameRules picks the operation and ReadyRule edits the record
 * in place through the context's reference, then wraps a copy under the record key for the push or
 * reply. The lists are repaired before they are read, so later code can index them unchecked.
 * Joins and leaves push only if a list changed and a channel is set; an accepted ready report
 * always pushes.
 */
#include "devtools/server/ReadyRule.h"

#include <algorithm>

#include "devtools/server/JsonUtil.h"

namespace devserver {

namespace http = boost::beast::http;

ReadyRule::ReadyRule(std::string recordKey, std::string readyChannel,
                     std::string usersUpdatedChannel)
    : _recordKey(std::move(recordKey)),
      _readyChannel(std::move(readyChannel)),
      _usersUpdatedChannel(std::move(usersUpdatedChannel)) {}

// Existing arrays stay as they are; any other value is lost: {"user_ids": 5} becomes two empty
// lists.
void ReadyRule::EnsureLists(nlohmann::json& record) {
  if (!record.is_object()) record = nlohmann::json::object();
  for (const char* key : {"user_ids", "ready_user_ids"}) {
    auto it = record.find(key);
    if (it == record.end() || !it->is_array()) record[key] = nlohmann::json::array();
  }
}

void ReadyRule::EnsureMembers(nlohmann::json& record, const nlohmann::json& defaults) {
  EnsureLists(record);
  for (const auto& [key, value] : defaults.items()) {
    // A stored null also gives way to a default of another type. An array default for either id
    // list has no effect, since EnsureLists has already put an array there.
    if (!record.contains(key) || record[key].type() != value.type()) record[key] = value;
  }
}

bool ReadyRule::Contains(const nlohmann::json& list, int id) {
  if (!list.is_array()) return false;
  return std::any_of(list.begin(), list.end(),
                     [id](const nlohmann::json& v) { return AsInt32(v) == id; });
}

void ReadyRule::Remove(nlohmann::json& list, int id) {
  if (!list.is_array()) return;
  // Rebuilding drops every duplicate and keeps the order: removing 3 from [3, 7, 3] leaves [7].
  nlohmann::json kept = nlohmann::json::array();
  for (const auto& v : list) {
    if (AsInt32(v) != id) kept.push_back(v);
  }
  list = std::move(kept);
}

nlohmann::json ReadyRule::Wrap(const nlohmann::json& record) const {
  return nlohmann::json{{_recordKey, record}};
}

GameReply ReadyRule::Ready(GameContext& context) const {
  if (context.IsObserver()) return GameReply::Error(403, "observers do not report ready");
  nlohmann::json& record = context.Record();
  EnsureLists(record);
  int id = context.UserId();
  if (!Contains(record["user_ids"], id)) {
    return GameReply::Error(409, "user is not a player of this game");
  }
  if (!Contains(record["ready_user_ids"], id)) record["ready_user_ids"].push_back(id);
  // A repeat pushes the unchanged record again: a client that lost the first reply catches up.
  nlohmann::json wrapped = Wrap(record);
  // Must precede the return, which moves `wrapped` away.
  context.Push(_readyChannel, wrapped);
  return GameReply{200, std::move(wrapped)};
}

void ReadyRule::UserJoined(GameContext& context) const {
  if (!context.HasRecord()) return;
  nlohmann::json& record = context.Record();
  EnsureLists(record);
  int id = context.UserId();
  bool changed = false;
  if (context.IsObserver()) {
    // Taken before the removals, after which both tests would be false and no push would go out.
    changed = Contains(record["user_ids"], id) || Contains(record["ready_user_ids"], id);
    Remove(record["user_ids"], id);
    Remove(record["ready_user_ids"], id);
  } else if (!Contains(record["user_ids"], id)) {
    // A player who is already listed gets no second entry and causes no push, and keeps any ready
    // mark.
    record["user_ids"].push_back(id);
    changed = true;
  }
  if (changed && !_usersUpdatedChannel.empty()) context.Push(_usersUpdatedChannel, Wrap(record));
}

void ReadyRule::UserLeft(GameContext& context) const {
  if (!context.HasRecord()) return;
  nlohmann::json& record = context.Record();
  EnsureLists(record);
  int id = context.UserId();
  bool changed = Contains(record["user_ids"], id) || Contains(record["ready_user_ids"], id);
  Remove(record["user_ids"], id);
  Remove(record["ready_user_ids"], id);
  if (changed && !_usersUpdatedChannel.empty()) context.Push(_usersUpdatedChannel, Wrap(record));
}

// The family doubles as the record key, so it is copied into both members.
ReadyGameRules::ReadyGameRules(std::string family, std::string readyChannel,
                               std::string usersUpdatedChannel)
    : _family(family), _ready(family, std::move(readyChannel), std::move(usersUpdatedChannel)) {}

// The path is matched before the method: POST on "ready" gives 405, while an unknown path gives
// 404 whatever the method.
GameReply ReadyGameRules::Handle(GameContext& context, const GameRequest& request) const {
  if (request.path.empty()) {
    if (request.method != http::verb::get) return GameReply::Error(405, "method not allowed");
    nlohmann::json& record = context.Record();
    // Even a GET may write here, adding missing lists to the record itself.
    ReadyRule::EnsureLists(record);
    return GameReply{200, _ready.Wrap(record)};
  }
  if (request.path.size() == 1 && request.path[0] == "ready") {
    if (request.method != http::verb::patch) return GameReply::Error(405, "method not allowed");
    return _ready.Ready(context);
  }
  return GameReply::Error(404, "unknown path");
}

}  // namespace devserver
