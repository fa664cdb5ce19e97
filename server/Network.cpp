#include "server/Network.h"

#include "engine/Log.h"
#include "engine/Timers.h"
#include "engine/World.h"
#include "platform/net/NetServices.h"

namespace {

const std::string kEmpty;

}  // namespace

void Network::Send(NetworkParam param, Callback onComplete) {
  _param = std::move(param);
  _onComplete = std::move(onComplete);
  _world = engine::World::CurrentOrNull();
  if (!_world) {
    engine::Log::Error("<color=red>Network Send without a running world</color>");
    _resultCode = NetworkResultCode::OtherError;
    Finish();
    return;
  }
  Attempt();
}

const std::string& Network::DataAsText() const { return _response ? _response->body : kEmpty; }

int32_t Network::StatusCode() const { return _response ? _response->status : 0; }

bool Network::IsSuccessStatus(int32_t status) {
  return (status >= 200 && status <= 299) || status == 304;
}

std::string Network::Scrub(std::string text, const std::string& secret) {
  if (secret.empty()) return text;
  for (size_t pos = text.find(secret); pos != std::string::npos; pos = text.find(secret, pos + 5))
    text.replace(pos, secret.size(), "*****");
  return text;
}

std::string Network::Secret() const {
  if (const std::string* auth = _param.header.Find("Authorization")) {
    constexpr std::string_view kBearer = "Bearer ";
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
  engine::World* world = _world;
  platform::NetServices::Of(*world).Http().Send(std::move(req),
                                                [self, world](platform::HttpResult r) {
                                                  engine::World::Scope scope(*world);
                                                  self->Completed(std::move(r));
                                                });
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
  switch (result.outcome) {
    case HttpOutcome::Error:
      engine::Log::Error(
          Scrub("<color=red>Request Finished with Error!</color> " +
                    (result.error.empty() ? std::string("No Exception") : result.error + "\n"),
                Secret()));
      break;
    case HttpOutcome::Aborted:
      engine::Log::Warning("<color=red>Request Aborted!</color>");
      break;
    case HttpOutcome::ConnectionTimedOut:
      engine::Log::Error("<color=red>Connection Timed Out!</color>");
      break;
    case HttpOutcome::TimedOut:
      engine::Log::Error("<color=red>Processing the request Timed Out!</color>");
      break;
    default:
      engine::Log::Error("<color=red>Processing the request Other Error</color>");
      break;
  }
  Retry();
}

void Network::Retry() {
  if (_retryCount < _param.retryMax) {
    ++_retryCount;
    auto self = shared_from_this();
    // A one-shot timer on the unscaled clock holds the request until it resends.
    _world->Timers().Timer(
        std::max(0, _param.retryIntervalMS) / 1000.0, [self] { self->Attempt(); },
        engine::rx::TimeMode::Unscaled);
    return;
  }
  _resultCode = NetworkResultCode::OtherError;
  Finish();
}

void Network::Finish() {
  if (_finished) return;
  _finished = true;
  if (!_onComplete) return;
  auto cb = _onComplete;
  cb(shared_from_this());
}
