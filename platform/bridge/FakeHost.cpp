/*
 * Plays the host's side inside the process. Send parses each text, records it, and lets a
 * responder registered under the request's name answer at once. Replies go through the bound
 * deliver function, so with a HostBridge on the other end they wait in its inbox instead of
 * reaching listeners during Send.
 */
#include "platform/bridge/FakeHost.h"

namespace platform {

void FakeHost::Send(std::string_view text) {
  auto msg = HostProtocol::Parse(text);
  if (!msg) {
    _other.emplace_back(text);
    return;
  }
  Request r;
  r.id = msg->id;
  r.seq = msg->seq;
  // Parse accepts a name of any JSON type; get<std::string> would throw on a non-string one, so it
  // is recorded as empty.
  r.name = msg->name.is_string() ? msg->name.get<std::string>() : std::string();
  r.data = msg->data;
  r.text = std::string(text);
  // Recorded before the responder runs, so a responder that reads Requests() already finds this
  // one.
  _requests.push_back(r);
  auto it = _responders.find(r.name);
  // SetResponder may have stored an empty function, and calling that would throw.
  if (it == _responders.end() || !it->second) return;
  if (auto reply = it->second(r)) Reply(r.id, *reply, r.name);
}

void FakeHost::AnswerWith(const std::string& name, std::string replyText) {
  _responders[name] = [replyText = std::move(replyText)](const Request&) {
    return std::optional<std::string>(replyText);
  };
}

void FakeHost::SetResponder(const std::string& name, Responder responder) {
  _responders[name] = std::move(responder);
}

void FakeHost::Reply(int32_t id, std::string_view replyText, std::string_view name) {
  DeliverToPlayer(HostProtocol::FormatReply(id, name, replyText));
}

void FakeHost::ReplyValue(int32_t id, const nlohmann::json& data, std::string_view name) {
  DeliverToPlayer(HostProtocol::FormatReplyValue(id, name, data));
}

std::vector<std::string> FakeHost::Names() const {
  std::vector<std::string> out;
  for (auto& r : _requests) out.push_back(r.name);
  return out;
}

const FakeHost::Request* FakeHost::Last(std::string_view name) const {
  for (auto it = _requests.rbegin(); it != _requests.rend(); ++it)
    if (it->name == name) return &*it;
  return nullptr;
}

}  // namespace platform
