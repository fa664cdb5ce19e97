/*
 * Tells the time of day and splits it into calendar fields. UtcNow prefers a source set for the
 * current World, then the system clock; under another engine clock it advances a remembered start
 * time by that clock.
 */
#include "frame/time/DeviceClock.h"

#include <optional>

#include "engine/Clock.h"
#include "engine/World.h"

namespace {
struct ClockSource {
  std::function<DeviceClock::TimePoint()> source;
  std::optional<DeviceClock::TimePoint> wallAtStart;
  double engineAtStart = 0;
};
}  // namespace

DeviceClock::TimePoint DeviceClock::UtcNow() {
  engine::World* w = engine::World::CurrentOrNull();
  if (!w) return std::chrono::system_clock::now();
  auto& s = w->Service<ClockSource>();
  if (s.source) return s.source();
  if (dynamic_cast<engine::SystemClock*>(&w->clock())) return std::chrono::system_clock::now();
  // The first call pins wall time to engine time: pinned at engine time 10, a call at 12.5 returns
  // the start plus 2.5 s.
  if (!s.wallAtStart) {
    s.wallAtStart = std::chrono::system_clock::now();
    s.engineAtStart = w->clock().Now();
  }
  auto elapsed = std::chrono::duration<double>(w->clock().Now() - s.engineAtStart);
  return *s.wallAtStart + std::chrono::duration_cast<std::chrono::system_clock::duration>(elapsed);
}

void DeviceClock::SetSource(std::function<TimePoint()> source) {
  // An empty function brings back the default clocks.
  engine::World::Current().Service<ClockSource>().source = std::move(source);
}

std::tm DeviceClock::ToLocal(TimePoint t) {
  std::time_t tt = std::chrono::system_clock::to_time_t(t);
  // Fractions of a second are lost here; tm_mon counts from 0 and tm_year from 1900.
  std::tm out{};
  localtime_r(&tt, &out);
  return out;
}

std::tm DeviceClock::ToUtc(TimePoint t) {
  std::time_t tt = std::chrono::system_clock::to_time_t(t);
  std::tm out{};
  gmtime_r(&tt, &out);
  return out;
}
