#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/net/HttpResult.h"
#include "server/NetworkParam.h"

namespace engine {
class World;
}

// One request in flight: sends, resends transport failures every retryIntervalMS up to
// retryMax times, never resends an HTTP status, and calls its callback exactly once.
class Network : public std::enable_shared_from_this<Network> {
 public:
  enum class NetworkResultCode : int32_t { Success = 0, Error = 1, OtherError = 2 };
  using Callback = std::function<void(const std::shared_ptr<Network>&)>;

  static std::shared_ptr<Network> Create() { return std::shared_ptr<Network>(new Network()); }

  // Sends the first attempt through the current world's HTTP client.
  void Send(NetworkParam param, Callback onComplete);

  NetworkResultCode ResultCode() const { return _resultCode; }
  void SetResultCode(NetworkResultCode code) { _resultCode = code; }
  const Callback& OnComplete() const { return _onComplete; }
  void SetOnComplete(Callback cb) { _onComplete = std::move(cb); }

  // A reply text that tells of a failure: none at all, an "errors" reply or "ok": false.
  static bool IsFailedReply(const std::string& text);

  // The latest attempt's response body, "" without a response.
  const std::string& DataAsText() const;
  // The latest attempt's HTTP status, 0 without a response.
  int32_t StatusCode() const;

  const NetworkParam& Param() const { return _param; }
  int32_t RetryCount() const { return _retryCount; }
  const std::optional<platform::HttpResponse>& Response() const { return _response; }

  // 200 to 299 and 304.
  static bool IsSuccessStatus(int32_t status);
  // The text with every occurrence of the secret masked, for log lines.
  static std::string Scrub(std::string text, const std::string& secret);
  // The text with this request's bearer token masked.
  std::string Masked(std::string text) const { return Scrub(std::move(text), Secret()); }

 private:
  Network() = default;
  void Attempt();
  void Completed(platform::HttpResult result);
  void Retry();
  void Finish();
  std::string Secret() const;

  engine::World* _world = nullptr;
  NetworkParam _param;
  Callback _onComplete;
  NetworkResultCode _resultCode = NetworkResultCode::Success;
  int32_t _retryCount = 0;
  std::optional<platform::HttpResponse> _response;
  bool _finished = false;
};
