/*
 * Paces frames against the world's real-time clock. Start hooks OnFrameEnd to the end of the
 * frame, where the due time moves on by one frame and the waiter sleeps and spins until it is
 * reached. The rate and the waiter live in a service of the world, which the static setters and
 * the component share.
 */
#include "frame/scenes/ForceRenderRate.h"

#include <chrono>
#include <string>
#include <thread>

#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "frame/data/Constants.h"

namespace {
class ThreadWaiter final : public ForceRenderRate::Waiter {
 public:
  void Sleep(int milliseconds) override {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
  }
  bool Spin() override { return true; }
};

class NoWaiter final : public ForceRenderRate::Waiter {
 public:
  void Sleep(int) override {}
  bool Spin() override { return false; }
};

struct PacerState {
  float rate = static_cast<float>(common::Constants::FRAME_RATE);
  std::shared_ptr<ForceRenderRate::Waiter> waiter;
};

// The waiter is chosen on first use, and again after SetWaiter was given null.
PacerState& State(engine::World& w) {
  auto& s = w.Service<PacerState>();
  if (!s.waiter) {
    // Only a real clock is worth waiting for; a manual one would spin for ever.
    if (dynamic_cast<engine::SystemClock*>(&w.clock()))
      s.waiter = std::make_shared<ThreadWaiter>();
    else
      s.waiter = std::make_shared<NoWaiter>();
  }
  return s;
}
}  // namespace

float ForceRenderRate::Rate() { return State(engine::World::Current()).rate; }

void ForceRenderRate::SetFrameRate(int32_t frameRate) {
  if (frameRate <= 0) {
    engine::Log::Warning("ForceRenderRate: frame rate " + std::to_string(frameRate) +
                         " is not valid, using " + std::to_string(common::Constants::FRAME_RATE));
    frameRate = common::Constants::FRAME_RATE;
  }
  State(engine::World::Current()).rate = static_cast<float>(frameRate);
}

void ForceRenderRate::SetWaiter(std::shared_ptr<Waiter> waiter) {
  State(engine::World::Current()).waiter = std::move(waiter);
}

void ForceRenderRate::Start() {
  engine::World& w = world();
  // A target this high leaves the pacing to OnFrameEnd.
  w.SetTargetFrameRate(9999);
  currentFrameTime = w.RealtimeSinceStartup();
  // The lambda captures this, so the connection must not outlive the component.
  _endOfFrame = w.OnEndOfFrame().Connect([this] { OnFrameEnd(); });
}

void ForceRenderRate::OnFrameEnd() {
  // While the component is disabled the due time stands still; after a longer pause the check for
  // lateness below resets it.
  if (!IsActiveAndEnabled()) return;
  engine::World& w = world();
  PacerState& s = State(w);
  const double frame = 1.0 / s.rate;
  currentFrameTime += frame;
  const double now = w.RealtimeSinceStartup();
  // More than a frame behind (a long frame, the application in the background): the due time
  // starts again from now, so that no burst of unpaced frames follows.
  if (now - currentFrameTime > frame) currentFrameTime = now;
  // At rate 30, with the last due time at 10.000 and now at 10.010, the next is 10.033: sleep 13
  // ms, then spin for the rest.
  const double d = currentFrameTime - now - SpinMargin;
  if (d > 0) s.waiter->Sleep(static_cast<int>(d * 1000));
  if (now < currentFrameTime)
    while (w.RealtimeSinceStartup() < currentFrameTime)
      if (!s.waiter->Spin()) break;
}
