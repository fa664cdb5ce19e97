#include "devtools/server/GeneralGameRequests.h"

#include "devtools/server/JsonUtil.h"
#include "devtools/server/Records.h"

namespace devserver {

namespace http = boost::beast::http;

ApiReply GeneralGameRequests::Route(const std::vector<std::string>& path) {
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
  const nlohmann::json* command = _scope.body ? ObjectMember(*_scope.body, "command") : nullptr;
  const nlohmann::json* payload = command ? ObjectMember(*command, "payload") : nullptr;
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
  auto messageIt = payload->find("message");
  const nlohmann::json* message = messageIt == payload->end() ? nullptr : &*messageIt;

  CommandRecord record{_scope.user.id, name, message ? *message : nlohmann::json()};
  _session.commands.push_back(std::move(record));
  while (_session.commands.size() > _scope.settings.recordLimit) _session.commands.pop_front();

  // Relayed to every other member: the sender's own client loops its command back itself.
  std::vector<int> others;
  for (int id : _session.MemberIds()) {
    if (id != _scope.user.id) others.push_back(id);
  }
  if (!others.empty()) {
    _scope.pushes.push_back(Push{name, Records::ChannelFrame(name, message), std::move(others)});
  }
  return Ok({{"ok", true}});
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

  nlohmann::json response = {{"can_next_matching", true}};
  if (value == "win") {
    response["text"] = "You won the match!";
    response["reward"] = {{"text", "Victory medal"},
                          {"image", _scope.records.ImageUrl("rewards/medal.png")}};
  } else if (value == "draw") {
    response["text"] = "A draw: well matched.";
  } else {
    response["text"] = "So close. Try again!";
  }
  return Ok({{"matching_game", std::move(response)}});
}

}  // namespace devserver
