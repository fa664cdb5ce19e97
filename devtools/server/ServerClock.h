#pragma once
#include <chrono>
#include <functional>
#include <optional>

namespace devserver {

// The time the game rules read. The wall clock unless a test set it (it then stands until
// stepped) or gave it a source, such as the seats' manual clock of an in-process scenario.
class ServerClock {
 public:
  using TimePoint = std::chrono::system_clock::time_point;
  using Duration = std::chrono::system_clock::duration;

  TimePoint Now() const;
  // UNIX seconds, the unit of the records' time windows.
  double NowSeconds() const;

  void Set(TimePoint time);
  // Moves a set clock on; a clock that was not set is set to the wall clock's time first.
  void Step(Duration by);
  // Reads the time from `source` (called on the server's thread only).
  void SetSource(std::function<TimePoint()> source);
  void UseWallClock();
  bool IsWallClock() const { return !_fixed && !_source; }

 private:
  std::optional<TimePoint> _fixed;
  std::function<TimePoint()> _source;
};

}  // namespace devserver
