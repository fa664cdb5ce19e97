#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/render/Texture.h"
#include "platform/net/HttpResult.h"
#include "server/NetworkParam.h"

namespace engine {
class World;
}

// One picture download: no headers, keep-alive off, resends transport failures every
// 1000 ms up to 3 times; the callback gets the decoded picture or null, exactly once.
class NetworkTextureDownload : public std::enable_shared_from_this<NetworkTextureDownload> {
 public:
  using Callback = std::function<void(engine::render::TexturePtr)>;

  static std::shared_ptr<NetworkTextureDownload> Create() {
    return std::shared_ptr<NetworkTextureDownload>(new NetworkTextureDownload());
  }

  // Only http and https addresses are fetched; any other calls back with null at once.
  void Send(const std::string& url, Callback onComplete);

  // A body longer than this is no picture (0: no bound).
  void SetMaxBytes(std::size_t bytes) { _maxBytes = bytes; }
  void SetFollowRedirects(bool follow) { _followRedirects = follow; }

  const NetworkParam& Param() const { return _param; }
  int32_t RetryCount() const { return _retryCount; }

 private:
  NetworkTextureDownload() = default;
  void Attempt();
  void Completed(platform::HttpResult result);
  void Finish(engine::render::TexturePtr texture);

  engine::World* _world = nullptr;
  NetworkParam _param;
  Callback _onComplete;
  int32_t _retryCount = 0;
  bool _finished = false;
  std::size_t _maxBytes = 0;
  bool _followRedirects = true;
};
