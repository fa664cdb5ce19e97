#pragma once
#include <functional>
#include <string>

#include "platform/net/HttpResult.h"

namespace engine {
class World;
}

// What the request units share: one attempt sent from and answered in a world, the log line of
// a transport failure, and the resend timer.
namespace request_attempt {

// Sends one attempt; `done` runs inside `world`'s scope on its main thread.
void Send(engine::World& world, platform::HttpRequest request,
          std::function<void(platform::HttpResult)> done);

// The log line for a result that did not finish, in the given decoration ("" or a colour tag).
void LogFailure(const platform::HttpResult& result, bool coloured,
                const std::function<std::string(std::string)>& mask);

// Resends through `attempt` after `intervalMs` on the unscaled clock while `retryCount` is below
// `retryMax` (counting it up); false once the resends are used up.
bool ScheduleRetry(engine::World& world, int& retryCount, int retryMax, int intervalMs,
                   std::function<void()> attempt);

}  // namespace request_attempt
