#pragma once
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/bridge/HostProtocol.h"
#include "platform/bridge/HostTransport.h"

namespace platform {

// A scriptable host for tests: records every text the player sends and answers the requests it
// was told to answer. Unanswered requests stay unanswered until the test replies by id, so tests
// can hold replies back, reorder them, repeat them or send malformed ones.
class FakeHost final : public HostTransport {
 public:
  struct Request {
    int32_t id = 0;
    std::string seq;
    std::string name;
    nlohmann::json data;
    std::string text;  // the whole text as sent
  };
  // Returns the reply's JSON text, or nullopt to leave the request unanswered.
  using Responder = std::function<std::optional<std::string>(const Request&)>;

  void Send(std::string_view text) override;

  // Every request of `name` is answered with `replyText` (carried as the reply's data string).
  void AnswerWith(const std::string& name, std::string replyText);
  void SetResponder(const std::string& name, Responder responder);
  void ClearResponders() { _responders.clear(); }

  void Reply(int32_t id, std::string_view replyText, std::string_view name = "");
  void ReplyValue(int32_t id, const nlohmann::json& data, std::string_view name = "");
  // Any text, marker or not.
  void DeliverText(std::string text) { DeliverToPlayer(std::move(text)); }

  const std::vector<Request>& Requests() const { return _requests; }
  // Texts that were not protocol requests (no marker, malformed).
  const std::vector<std::string>& OtherTexts() const { return _other; }
  std::vector<std::string> Names() const;
  const Request* Last(std::string_view name) const;
  void Clear() {
    _requests.clear();
    _other.clear();
  }

 private:
  std::vector<Request> _requests;
  std::vector<std::string> _other;
  std::map<std::string, Responder, std::less<>> _responders;
};

}  // namespace platform
