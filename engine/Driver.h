#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Clock.h"

namespace engine {

class World;

// Steps one or more worlds on a manual clock, for tests and headless runs: each step moves the
// clock on by the frame interval and runs one frame of every world in turn.
class Driver {
 public:
  static constexpr double kDefaultFrameInterval = 1.0 / 30;

  // With a clock of its own.
  Driver();
  // On a clock owned elsewhere (it must outlive the driver and its worlds).
  explicit Driver(ManualClock& clock);
  ~Driver();
  Driver(const Driver&) = delete;
  Driver& operator=(const Driver&) = delete;

  ManualClock& clock() { return *_clock; }
  // A new world on the driver's clock, owned by the driver and stepped from now on.
  World& AddWorld(std::string name = "world");
  // Steps a world owned elsewhere (made on this driver's clock) until Detach or the driver ends.
  void Attach(World& world);
  void Detach(World& world);
  World& world(size_t index = 0) { return *_worlds.at(index); }
  size_t WorldCount() const { return _worlds.size(); }

  double FrameInterval() const { return _interval; }
  void SetFrameInterval(double seconds);
  // Real time each world's I/O may take per frame (0: poll only); for tests on real sockets.
  void SetIoSlice(double seconds);

  // n frames.
  void Step(int frames = 1);
  // Frames until `seconds` of clock time have passed; the last one is shorter when needed.
  void Advance(double seconds);
  // Frames until pred() holds (checked before each frame), at most maxFrames; true if it held.
  bool RunUntil(const std::function<bool()>& pred, int maxFrames);
  int64_t FramesRun() const { return _frames; }

 private:
  void Frame(double dt);

  std::unique_ptr<ManualClock> _ownClock;
  ManualClock* _clock;
  std::vector<std::unique_ptr<World>> _owned;
  std::vector<World*> _worlds;
  double _interval = kDefaultFrameInterval;
  double _ioSlice = 0;
  int64_t _frames = 0;
};

}  // namespace engine
