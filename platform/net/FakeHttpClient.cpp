/*
 * Plays an HTTP server inside the process. Send records the request and asks the responder. An
 * answer is posted to the io_context, while no answer parks the callback until CompleteNext
 * supplies one, oldest first.
 */
#include "platform/net/FakeHttpClient.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>
#include <memory>

namespace platform {

void FakeHttpClient::Send(HttpRequest request, HttpCallback onComplete) {
  // Recorded before the responder runs, so a responder that reads Requests() finds this request
  // last.
  _requests.push_back(request);
  std::optional<HttpResult> answer;
  if (_responder) answer = _responder(request);
  if (answer)
    Deliver(std::move(onComplete), std::move(*answer));
  else
    _pending.push_back(std::move(onComplete));
}

size_t FakeHttpClient::PendingCount() const { return _pending.size(); }

bool FakeHttpClient::CompleteNext(HttpResult result) {
  if (_pending.empty()) return false;
  auto cb = std::move(_pending.front());
  _pending.erase(_pending.begin());
  Deliver(std::move(cb), std::move(result));
  return true;
}

void FakeHttpClient::Clear() {
  _requests.clear();
  // Parked callbacks are dropped without being called; answers already posted still arrive, and
  // the responder stays set.
  _pending.clear();
}

void FakeHttpClient::Deliver(HttpCallback cb, HttpResult result) {
  if (!cb) return;
  auto shared = std::make_shared<HttpResult>(std::move(result));
  // Posting keeps the callback from running inside Send or CompleteNext. The result sits behind a
  // pointer because a non-mutable lambda could not move from its own captured copy.
  boost::asio::post(_io, [cb = std::move(cb), shared] { cb(std::move(*shared)); });
}

HttpResult FakeHttpClient::Reply(int status, std::string body) {
  HttpResponse r;
  r.status = status;
  r.body = std::move(body);
  return HttpResult{HttpOutcome::Finished, std::move(r), {}};
}

HttpResult FakeHttpClient::Failure(HttpOutcome outcome, std::string error) {
  return HttpResult{outcome, std::nullopt, std::move(error)};
}

}  // namespace platform
