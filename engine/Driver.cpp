/*
 * Moves a manual clock by hand and runs a frame of each listed world. Step, Advance and RunUntil
 * all go through Frame. _worlds is the stepping list, while _owned holds just the worlds made
 * here.
 */
#include "engine/Driver.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/World.h"

namespace engine {

// Relies on _ownClock being declared before _clock, and so initialised first.
Driver::Driver() : _ownClock(std::make_unique<ManualClock>()), _clock(_ownClock.get()) {}

Driver::Driver(ManualClock& clock) : _clock(&clock) {}

Driver::~Driver() {
  // Worlds go in reverse order of creation, before the clock they read.
  _worlds.clear();
  while (!_owned.empty()) _owned.pop_back();
}

World& Driver::AddWorld(std::string name) {
  _owned.push_back(std::make_unique<World>(*_clock, std::move(name)));
  World& w = *_owned.back();
  w.SetIoSlice(_ioSlice);
  _worlds.push_back(&w);
  return w;
}

void Driver::Attach(World& world) {
  if (&world.clock() != _clock) Log::Warning("Driver: the attached world reads another clock");
  // A world listed twice would run two frames per step.
  if (std::find(_worlds.begin(), _worlds.end(), &world) == _worlds.end()) _worlds.push_back(&world);
  if (_ioSlice > 0) world.SetIoSlice(_ioSlice);
}

void Driver::Detach(World& world) { std::erase(_worlds, &world); }

void Driver::SetFrameInterval(double seconds) {
  // Zero must be refused: Advance would subtract nothing and loop forever.
  if (seconds > 0) _interval = seconds;
}

void Driver::SetIoSlice(double seconds) {
  _ioSlice = std::max(0.0, seconds);
  for (World* w : _worlds) w->SetIoSlice(_ioSlice);
}

void Driver::Frame(double dt) {
  _clock->Advance(dt);
  ++_frames;
  // A copy: a frame may attach or detach worlds.
  auto worlds = _worlds;
  // Skips a world that an earlier one detached in this frame; a newly attached one waits for the
  // next.
  for (World* w : worlds)
    if (std::find(_worlds.begin(), _worlds.end(), w) != _worlds.end()) w->Frame();
}

void Driver::Step(int frames) {
  for (int i = 0; i < frames; ++i) Frame(_interval);
}

void Driver::Advance(double seconds) {
  double left = seconds;
  // With the default interval, 0.05 s gives frames of 1/30 and 1/60 s. The epsilon keeps a
  // rounding remainder from adding another frame.
  while (left > kTimeEpsilon) {
    double dt = std::min(_interval, left);
    Frame(dt);
    left -= dt;
  }
}

bool Driver::RunUntil(const std::function<bool()>& pred, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (pred()) return true;
    Frame(_interval);
  }
  return pred();
}

}  // namespace engine
