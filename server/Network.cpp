/*
 * Carries one HTTP request from sending to its callback. Send stores the request and the world,
 * Attempt hands a copy to the transport, and Completed either finishes with the server's answer or
 * passes a transport failure to Retry, which leads back to Attempt until the retries run out. Each
 * ending goes through Finish. The pending lambdas hold a shared_ptr to the object, so the caller
 * need not keep one.
 */
#include "server/Network.h"

#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Timers.h"
#include "engine/World.h"
#include "server/RequestAttempt.h"

namespace {

// DataAsText returns a reference, so its empty answer needs an object that outlives the call.
const std::string kEmpty;

}  // namespace

// An object serves a single Send: _finished is never set back, so the answer to a second one would
// be dropped.
void Network::Send(NetworkParam param, Callback onComplete) {
  _param = std::move(param);
  _onComplete = std::move(onComplete);
  _world = engine::World::CurrentOrNull();
  if (!_world) {
    engine::Log::Error("<color=red>Network Send without a running world</color>");
    // On this path the callback runs before Send returns.
    _resultCode = NetworkResultCode::OtherError;
    Finish();
    return;
  }
  Attempt();
}

const std::string& Network::DataAsText() const { return _response ? _response->body : kEmpty; }

int32_t Network::StatusCode() const { return _response ? _response->status : 0; }

bool Network::IsFailedReply(const std::string& text) {
  if (text.empty()) return true;
  nlohmann::json reply = engine::json::ParseObject(text);
  if (reply.contains("errors")) return true;
  // A missing or non-boolean "ok" is no failure: {"ok":0} passes here.
  auto ok = reply.find("ok");
  return ok != reply.end() && ok->is_boolean() && !ok->get<bool>();
}

bool Network::IsSuccessStatus(int32_t status) {
  return (status >= 200 && status <= 299) || status == 304;
}

std::string Network::Scrub(std::string text, const std::string& secret) {
  // An empty secret would match at each position and the loop would never end.
  if (secret.empty()) return text;
  // The search resumes behind the five asterisks just written, so a replacement is not searched
  // again.
  for (size_t pos = text.find(secret); pos != std::string::npos; pos = text.find(secret, pos + 5))
    text.replace(pos, secret.size(), "*****");
  return text;
}

std::string Network::Secret() const {
  if (const std::string* auth = _param.header.Find("Authorization")) {
    constexpr std::string_view kBearer = "Bearer ";
    // "Bearer abc" gives "abc", so the log still shows the scheme.
    if (auth->rfind(kBearer, 0) == 0) return auth->substr(kBearer.size());
    return *auth;
  }
  return {};
}

void Network::Attempt() {
  engine::Log::Info(
      Scrub("<color=magenta>[Network Send]</color>:" + _param.url + "\n" + _param.data + "</color>",
            Secret()));
  platform::HttpRequest req;
  req.method = _param.httpMethods;
  req.url = _param.url;
  req.headers = _param.header.Entries();
  req.body = _param.data;
  req.keepAlive = true;
  req.connectTimeoutSeconds = 60;
  req.requestTimeoutSeconds = 60;
  auto self = shared_from_this();
  request_attempt::Send(*_world, std::move(req),
                        [self](platform::HttpResult r) { self->Completed(std::move(r)); });
}

void Network::Completed(platform::HttpResult result) {
  if (_finished) return;
  using platform::HttpOutcome;
  if (result.Finished()) {
    _response = std::move(result.response);
    _resultCode =
        IsSuccessStatus(_response->status) ? NetworkResultCode::Success : NetworkResultCode::Error;
    if (_onComplete)
      engine::Log::Info(Scrub("<color=magenta>[Network Complete]</color>:" +
                                  std::to_string(_response->status) + "\n" + DataAsText(),
                              Secret()));
    Finish();
    return;
  }
  _response.reset();
  request_attempt::LogFailure(result, true, [this](std::string t) { return Masked(std::move(t)); });
  Retry();
}

void Network::Retry() {
  auto self = shared_from_this();
  if (request_attempt::ScheduleRetry(*_world, _retryCount, _param.retryMax, _param.retryIntervalMS,
                                     [self] { self->Attempt(); }))
    return;
  _resultCode = NetworkResultCode::OtherError;
  Finish();
}

void Network::Finish() {
  if (_finished) return;
  _finished = true;
  if (!_onComplete) return;
  // A copy is called, so that a callback using SetOnComplete does not destroy the function it runs
  // in.
  auto cb = _onComplete;
  cb(shared_from_this());
}
