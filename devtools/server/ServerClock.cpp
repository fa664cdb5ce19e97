/*
 * Gives the time from a fixed value, else a source, else the system clock.
 */
#include "devtools/server/ServerClock.h"

namespace devserver {

ServerClock::TimePoint ServerClock::Now() const {
  if (_fixed) return *_fixed;
  if (_source) return _source();
  return std::chrono::system_clock::now();
}

double ServerClock::NowSeconds() const {
  return std::chrono::duration<double>(Now().time_since_epoch()).count();
}

void ServerClock::Set(TimePoint time) {
  _source = nullptr;
  _fixed = time;
}

// Also ends a source: one that reads 10:00:00, stepped by five seconds, leaves the clock standing
// at 10:00:05.
void ServerClock::Step(Duration by) { Set(Now() + by); }

void ServerClock::SetSource(std::function<TimePoint()> source) {
  _fixed.reset();
  _source = std::move(source);
}

void ServerClock::UseWallClock() {
  _fixed.reset();
  _source = nullptr;
}

}  // namespace devserver
