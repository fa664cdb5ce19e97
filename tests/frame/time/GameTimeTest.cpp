/*
 * Checks how wall-clock time is read, parsed, offset and printed. DeviceClock::SetSource supplies
 * a fixed instant that GameTime and common::Util both read; where no source is set, the reading
 * moves with the engine's ManualClock. The tests that read a clock open a World::Scope first,
 * while the parsing test needs no world but fixes the process's time zone. A server time given to
 * a GameTime component shifts GameTime's readings and leaves Util's alone.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "frame/time/DeviceClock.h"
#include "frame/time/GameTime.h"
#include "frame/util/Util.h"

namespace {
using TimePoint = DeviceClock::TimePoint;
TimePoint FromMs(int64_t ms) { return TimePoint(std::chrono::milliseconds(ms)); }
}  // namespace

TEST(GameTime, ReadsTheDeviceClockInUnixUnits) {
  engine::ManualClock clock;
  engine::World world(clock);
  engine::World::Scope scope(world);
  DeviceClock::SetSource([] { return FromMs(1700000000999); });
  EXPECT_EQ(GameTime::UnixTimeStampMSNow(), 1700000000999);
  // The 999 ms past the second are dropped, not rounded up to 1700000001.
  EXPECT_EQ(GameTime::UnixTimeStampNow(), 1700000000);
  EXPECT_EQ(common::Util::UnixTimeStampMSNow(), 1700000000999);
  EXPECT_EQ(common::Util::UnixTimeStampNow(), 1700000000);
  DeviceClock::SetSource([] { return FromMs(-1); });  // before the epoch: floors, never rounds up
  // -1 ms is -0.001 s: a plain integer division would truncate it to 0, flooring gives -1.
  EXPECT_EQ(GameTime::UnixTimeStampNow(), -1);
}

TEST(GameTime, AdvancesWithTheManualClock) {
  engine::ManualClock clock;
  engine::World world(clock);
  engine::World::Scope scope(world);
  int64_t start = GameTime::UnixTimeStampMSNow();
  // Advance counts in seconds, so 60 here is 60000 ms below.
  clock.Advance(60);
  EXPECT_EQ(GameTime::UnixTimeStampMSNow() - start, 60000);
}

TEST(GameTime, ParsesTheServersDateFormats) {
  // Tokyo is nine hours ahead of UTC, so the texts without a zone, 12:04:05, name the same instant
  // as 03:04:05Z. tzset makes the C library take up the changed variable.
  setenv("TZ", "Asia/Tokyo", 1);
  tzset();
  struct Case {
    const char* text;
    int64_t unixSeconds;  // -1: not a date
  } cases[] = {
      {"2024-01-02T03:04:05Z", 1704164645},
      {"2024-01-02T12:04:05+09:00", 1704164645},
      {"2024-01-02T12:04:05+0900", 1704164645},
      {"2024-01-02 12:04:05", 1704164645},  // no zone: local time
      {"2024/01/02 12:04:05", 1704164645},
      {"Tue, 02 Jan 2024 03:04:05 GMT", 1704164645},
      {"  2024-01-02T03:04:05Z ", 1704164645},
      {"2024-02-30T00:00:00Z", -1},
      {"2024-01-02T25:00:00Z", -1},
      {"yesterday", -1},
      {"", -1},
      {"2024-01-02T03:04:05Zjunk", -1},
  };
  for (const auto& c : cases) {
    auto t = GameTime::ParseDateTime(c.text);
    if (c.unixSeconds < 0) {
      EXPECT_FALSE(t) << c.text;
    } else {
      ASSERT_TRUE(t) << c.text;
      EXPECT_EQ(std::chrono::duration_cast<std::chrono::seconds>(t->time_since_epoch()).count(),
                c.unixSeconds)
          << c.text;
    }
  }
  auto fraction = GameTime::ParseDateTime("2024-01-02T03:04:05.25Z");
  ASSERT_TRUE(fraction);
  EXPECT_EQ(
      std::chrono::duration_cast<std::chrono::milliseconds>(fraction->time_since_epoch()).count() %
          1000,
      250);
}

TEST(GameTime, SetServerTimeOffsetsTheAppClockOnly) {
  engine::ManualClock clock;
  engine::World world(clock);
  engine::World::Scope scope(world);
  auto* gameTime = engine::GameObject::Create("GameTime")->AddComponent<GameTime>();
  DeviceClock::SetSource([] { return FromMs(1704164645000); });
  // 03:04:15.5 is 10.5 s ahead of the device's 03:04:05, so 10500 ms are added to its
  // 1704164645000.
  gameTime->SetServerTime("2024-01-02T03:04:15.5Z");
  EXPECT_EQ(GameTime::UnixTimeStampMSNow(), 1704164655500);
  EXPECT_EQ(common::Util::UnixTimeStampMSNow(), 1704164645000);
  EXPECT_EQ(GameTime::FormatSpan(gameTime->TimeDiff()), "00:00:10.5000000");
  // A text that does not parse leaves the earlier offset in force.
  gameTime->SetServerTime("not a date");
  EXPECT_EQ(GameTime::UnixTimeStampMSNow(), 1704164655500);
  // A tick is 100 ns, ten million to the second. 90061 s is 86400 + 3600 + 60 + 1, hence one day
  // and 01:01:01; a zero fraction is not printed.
  EXPECT_EQ(GameTime::FormatSpan(GameTime::Ticks(-(90061LL * 10000000))), "-1.01:01:01");
}
