#pragma once
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "frame/time/DeviceClock.h"
#include "frame/scenes/SingletonMonoBehaviour.h"

// The application clock: the device clock plus an offset (zero unless SetServerTime is called).
// Timers and time stamps read it. Resident in "ManagerScene"; without the object the offset is
// zero.
class GameTime : public SingletonMonoBehaviour<GameTime> {
 public:
  using TimePoint = DeviceClock::TimePoint;
  using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10000000>>;  // 100 ns

  // The app clock's instant; a time point carries no zone, so Now and UtcNow name the same
  // instant and DeviceClock::ToLocal gives Now's local calendar fields.
  static TimePoint Now();
  static TimePoint UtcNow();
  static int64_t UnixTimeStampMSNow();
  static int64_t UnixTimeStampNow();

  // Offset = the parsed date and time minus the device time; a text that is no date and time
  // changes nothing. Accepts ISO 8601 ("2024-01-02T03:04:05.5+09:00", "Z", or no zone: local
  // time), "yyyy/MM/dd HH:mm:ss" and RFC 1123 ("Tue, 02 Jan 2024 03:04:05 GMT").
  void SetServerTime(const std::string& dateString);
  Ticks TimeDiff() const { return _timeDiff; }

  static std::optional<TimePoint> ParseDateTime(std::string_view text);
  // A span as "[-][d.]hh:mm:ss[.fffffff]".
  static std::string FormatSpan(Ticks span);

 private:
  Ticks _timeDiff{0};
};
