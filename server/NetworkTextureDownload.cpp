#include "server/NetworkTextureDownload.h"

#include "engine/Log.h"
#include "engine/Timers.h"
#include "engine/World.h"
#include "platform/net/NetServices.h"
#include "platform/net/Url.h"

void NetworkTextureDownload::Send(const std::string& url, Callback onComplete) {
  _param.url = url;
  _onComplete = std::move(onComplete);
  _world = engine::World::CurrentOrNull();
  auto parsed = platform::Url::Parse(url);
  if (!_world || !parsed || !parsed->IsHttp()) {
    engine::Log::Warning("Picture address refused: only http and https are fetched");
    Finish(nullptr);
    return;
  }
  Attempt();
}

void NetworkTextureDownload::Attempt() {
  platform::HttpRequest req;
  req.url = _param.url;
  req.keepAlive = false;
  req.followRedirects = true;
  auto self = shared_from_this();
  engine::World* world = _world;
  platform::NetServices::Of(*world).Http().Send(std::move(req),
                                                [self, world](platform::HttpResult r) {
                                                  engine::World::Scope scope(*world);
                                                  self->Completed(std::move(r));
                                                });
}

void NetworkTextureDownload::Completed(platform::HttpResult result) {
  if (_finished) return;
  using platform::HttpOutcome;
  if (result.Finished()) {
    // Only a picture the server served as such is decoded; an error page is no picture.
    int status = result.response->status;
    if (status < 200 || status > 299) {
      engine::Log::Warning("Picture download answered " + std::to_string(status));
      return Finish(nullptr);
    }
    const std::string& body = result.response->body;
    auto texture =
        engine::render::Texture::DecodeImage(std::vector<uint8_t>(body.begin(), body.end()));
    if (!texture) engine::Log::Warning("Picture download is not a picture");
    return Finish(texture);
  }
  switch (result.outcome) {
    case HttpOutcome::Error:
      engine::Log::Error("Request Finished with Error! " + (result.error.empty()
                                                                ? std::string("No Exception")
                                                                : result.error + "\n"));
      break;
    case HttpOutcome::Aborted:
      engine::Log::Warning("Request Aborted!");
      break;
    case HttpOutcome::ConnectionTimedOut:
      engine::Log::Error("Connection Timed Out!");
      break;
    case HttpOutcome::TimedOut:
      engine::Log::Error("Processing the request Timed Out!");
      break;
    default:
      break;
  }
  if (_retryCount < _param.retryMax) {
    ++_retryCount;
    auto self = shared_from_this();
    _world->Timers().Timer(
        _param.retryIntervalMS / 1000.0, [self] { self->Attempt(); },
        engine::rx::TimeMode::Unscaled);
    return;
  }
  Finish(nullptr);
}

void NetworkTextureDownload::Finish(engine::render::TexturePtr texture) {
  if (_finished) return;
  _finished = true;
  if (_onComplete) _onComplete(std::move(texture));
}
