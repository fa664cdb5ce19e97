/*
 * Fetches one picture over HTTP and hands the decoded texture, or null, to a single callback. Send
 * checks the address and starts Attempt, whose reply lands in Completed; that either ends in
 * Finish or schedules another Attempt. The redirect setting is read at each attempt and the size
 * bound when a reply arrives, so both belong before Send.
 */
#include "server/NetworkTextureDownload.h"

#include "engine/Log.h"
#include "engine/Timers.h"
#include "engine/World.h"
#include "platform/net/Url.h"
#include "server/RequestAttempt.h"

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
  req.followRedirects = _followRedirects;
  // The pointer held by the callback keeps this object alive until the reply, even if the caller
  // drops its own.
  auto self = shared_from_this();
  request_attempt::Send(*_world, std::move(req),
                        [self](platform::HttpResult r) { self->Completed(std::move(r)); });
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
    // Tested before the body is copied and decoded; a body of exactly _maxBytes still passes.
    if (_maxBytes && body.size() > _maxBytes) {
      engine::Log::Warning("Picture download is larger than " + std::to_string(_maxBytes) +
                           " bytes");
      return Finish(nullptr);
    }
    auto texture =
        engine::render::Texture::DecodeImage(std::vector<uint8_t>(body.begin(), body.end()));
    if (!texture) engine::Log::Warning("Picture download is not a picture");
    return Finish(texture);
  }
  request_attempt::LogFailure(result, false, [](std::string t) { return t; });
  auto self = shared_from_this();
  // Only transport failures get here, as a bad HTTP status is final. With retryMax 3 there are at
  // most four attempts: the first and three resends.
  if (request_attempt::ScheduleRetry(*_world, _retryCount, _param.retryMax, _param.retryIntervalMS,
                                     [self] { self->Attempt(); }))
    return;
  Finish(nullptr);
}

void NetworkTextureDownload::Finish(engine::render::TexturePtr texture) {
  if (_finished) return;
  _finished = true;
  if (_onComplete) _onComplete(std::move(texture));
}
