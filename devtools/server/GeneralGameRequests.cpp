#include "devtools/server/GeneralGameRequests.h"

#include "devtools/server/JsonUtil.h"
#include "devtools/server/Records.h"
#include "devtools/server/martial/MartialResultTexts.h"

namespace devserver {

namespace http = boost::beast::http;

ApiReply GeneralGameRequests::Route(std::span<const std::string> path) {
  if (path[0] == "general_game") {
    if (path.size() == 1) {
      if (_scope.method != http::verb::get) return MethodNotAllowed("GET");
      return Info();
    }
    if (path.size() == 2 && path[1] == "commands") {
      if (_scope.method != http::verb::post) return MethodNotAllowed("POST");
      return Command();
    }
    return ErrorReply(404, "unknown path");
  }
  if (path.size() == 2 && path[1] == "preparation") {
    if (_scope.method != http::verb::get) return MethodNotAllowed("GET");
    return Preparation();
  }
  if (path.size() == 2 && path[1] == "play") {
    if (_scope.method != http::verb::post) return MethodNotAllowed("POST");
    return Play();
  }
  if (path.size() == 2 && path[1] == "result") {
    if (_scope.method != http::verb::post) return MethodNotAllowed("POST");
    return Result();
  }
  return ErrorReply(404, "unknown path");
}

ApiReply GeneralGameRequests::Info() {
  return Ok({{"ok", true},
             {"payload",
              {{"chat_group_room_session_id", _session.id},
               {"websocket_endpoint", _scope.websocketUrl}}}});
}

ApiReply GeneralGameRequests::Command() {
  nlohmann::json* command = _scope.body ? ObjectMember(*_scope.body, "command") : nullptr;
  nlohmann::json* payload = command ? ObjectMember(*command, "payload") : nullptr;
  if (!payload) return ErrorReply(422, "command.payload is required");
  const nlohmann::json* identifier = ObjectMember(*payload, "identifier");
  const nlohmann::json* channel = nullptr;
  if (identifier) {
    auto it = identifier->find("channel");
    if (it != identifier->end() && it->is_string() && !it->get_ref<const std::string&>().empty()) {
      channel = &*it;
    }
  }
  if (!channel) {
    return ErrorReply(422, "command.payload.identifier.channel must be a non-empty string");
  }
  const std::string& name = channel->get_ref<const std::string&>();
  if (name.size() > kMaxChannelLength) return ErrorReply(422, "the channel name is too long");
  if (Records::IsSystemChannel(name)) {
    return ErrorReply(403, "the channel " + name + " is the server's own");
  }
  auto messageIt = payload->find("message");
  nlohmann::json* message = messageIt == payload->end() ? nullptr : &*messageIt;
  if (auto refusal = AskRules(GameCommand{name, message})) return std::move(*refusal);

  auto frame = Records::ChannelFrame(name, message);
  // The body is done with once the frame is made: its message moves into the record.
  nlohmann::json kept;
  if (message) kept = std::move(*message);
  Keep(CommandRecord{_scope.user.id, name, std::move(kept)}, frame->size());

  // Relayed to every other member: the sender's own client loops its command back itself.
  std::vector<int> others;
  for (int id : _session.MemberIds()) {
    if (id != _scope.user.id) others.push_back(id);
  }
  if (!others.empty()) _scope.pushes.push_back(Push{name, std::move(frame), std::move(others)});
  return Ok({{"ok", true}});
}

std::optional<ApiReply> GeneralGameRequests::AskRules(const GameCommand& command) {
  for (const auto& rules : _scope.rules) {
    if (rules->AppId() == 0 || rules->AppId() != _session.appId) continue;
    GameContext context(_scope.state, _scope.records, _session, *rules, _scope.user.id,
                        _scope.pushes);
    auto savedRecords = _session.records;
    auto savedDeadlines = _session.deadlines;
    auto refusal = rules->CheckCommand(context, command);
    if (!refusal) continue;
    _session.records = std::move(savedRecords);
    _session.deadlines = std::move(savedDeadlines);
    ApiReply reply;
    reply.status = refusal->status >= 400 ? refusal->status : 403;
    reply.body =
        refusal->body.is_null() ? ErrorBody("the command was refused") : std::move(refusal->body);
    return reply;
  }
  return std::nullopt;
}

void GeneralGameRequests::Keep(CommandRecord record, std::size_t bytes) {
  // Bounded in bytes as well as in count: a few large commands must not hold the memory.
  const std::size_t byteLimit = _scope.settings.commandRecordBytes;
  if (bytes > byteLimit) return;
  _session.commands.push_back(std::move(record));
  _session.commandBytes += bytes;
  _session.commandSizes.push_back(bytes);
  while (_session.commands.size() > _scope.settings.recordLimit ||
         _session.commandBytes > byteLimit) {
    _session.commandBytes -= _session.commandSizes.front();
    _session.commandSizes.pop_front();
    _session.commands.pop_front();
  }
}

void GeneralGameRequests::Record(MatchingRecord entry) {
  _session.matching.push_back(std::move(entry));
  while (_session.matching.size() > _scope.settings.recordLimit) _session.matching.pop_front();
}

ApiReply GeneralGameRequests::Preparation() {
  Record({_scope.user.id, "preparation", {}});
  auto& last = _scope.state.LastMatchingResults();
  auto it = last.find(_scope.user.id);
  std::string before = it == last.end() ? "" : it->second;
  return Ok({{"matching_game", {{"before_result", before}}}});
}

ApiReply GeneralGameRequests::Play() {
  Record({_scope.user.id, "play", {}});
  return Ok({{"ok", true}});
}

ApiReply GeneralGameRequests::Result() {
  const nlohmann::json* fields =
      _scope.body ? ObjectMember(*_scope.body, "matching_game") : nullptr;
  if (!fields) return ErrorReply(422, "matching_game.result is required");
  auto result = fields->find("result");
  if (result == fields->end() || !result->is_string()) {
    return ErrorReply(422, "matching_game.result is required");
  }
  const std::string& value = result->get_ref<const std::string&>();
  if (value != "win" && value != "lose" && value != "draw") {
    return ErrorReply(422, "matching_game.result must be win, lose or draw");
  }
  Record({_scope.user.id, "result", value});
  _scope.state.LastMatchingResults()[_scope.user.id] = value;

  nlohmann::json response = martial::MartialResultTexts::Reply(
      value, martial::MartialResultTexts::FromAcceptLanguage(_scope.acceptLanguage),
      _scope.records.ImageUrl("rewards/medal.png"));
  return Ok({{"matching_game", std::move(response)}});
}

}  // namespace devserver
