/*
 * Holds the steps shared by HTTP requests that resend themselves: sending one attempt, logging why
 * it failed, and timing the next. The functions keep no state of their own; the caller owns the
 * retry count and decides, from the result passed to done, whether to call LogFailure and
 * ScheduleRetry.
 */
#include "server/RequestAttempt.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Timers.h"
#include "engine/World.h"
#include "platform/net/NetServices.h"

namespace request_attempt {

void Send(engine::World& world, platform::HttpRequest request,
          std::function<void(platform::HttpResult)> done) {
  // The callback keeps a plain pointer, so the world must outlive the request.
  engine::World* w = &world;
  platform::NetServices::Of(world).Http().Send(std::move(request),
                                               [w, done = std::move(done)](platform::HttpResult r) {
                                                 engine::World::Scope scope(*w);
                                                 done(std::move(r));
                                               });
}

void LogFailure(const platform::HttpResult& result, bool coloured,
                const std::function<std::string(std::string)>& mask) {
  auto red = [coloured](const char* text) {
    return coloured ? std::string("<color=red>") + text + "</color>" : std::string(text);
  };
  using platform::HttpOutcome;
  switch (result.outcome) {
    case HttpOutcome::Error:
      // Only this line carries text from the result, so only it passes through mask, after the
      // whole line is built.
      engine::Log::Error(
          mask(red("Request Finished with Error!") + " " +
               (result.error.empty() ? std::string("No Exception") : result.error + "\n")));
      break;
    case HttpOutcome::Aborted:
      engine::Log::Warning(red("Request Aborted!"));
      break;
    case HttpOutcome::ConnectionTimedOut:
      engine::Log::Error(red("Connection Timed Out!"));
      break;
    case HttpOutcome::TimedOut:
      engine::Log::Error(red("Processing the request Timed Out!"));
      break;
    default:
      engine::Log::Error(red("Processing the request Other Error"));
      break;
  }
}

bool ScheduleRetry(engine::World& world, int& retryCount, int retryMax, int intervalMs,
                   std::function<void()> attempt) {
  if (retryCount >= retryMax) return false;
  // Counted when the resend is scheduled, not when it runs. With retryMax 3, calls at counts 0, 1
  // and 2 return true and the fourth returns false. The interval becomes seconds, so 250 ms gives
  // 0.25, and a negative one is treated as 0.
  ++retryCount;
  // A one-shot timer on the unscaled clock holds the request until it resends.
  world.Timers().Timer(std::max(0, intervalMs) / 1000.0, std::move(attempt),
                       engine::rx::TimeMode::Unscaled);
  return true;
}

}  // namespace request_attempt
