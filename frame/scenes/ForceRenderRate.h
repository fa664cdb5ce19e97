#pragma once
#include <cstdint>
#include <memory>

#include "engine/Behaviour.h"
#include "engine/Event.h"

// The frame pacer: holds the player to the start-up record's frame rate by sleeping and then
// spinning at the end of every frame. The due time advances by exactly 1 / Rate per frame; a
// frame that ends up to one frame late is made up by the next ones, and one that ends later
// starts the due time again from now.
class ForceRenderRate : public engine::Behaviour {
 public:
  static constexpr double SpinMargin = 0.01;  // seconds left to the spin after the sleep

  // How the pacer waits. The desktop sleeps the thread and spins on the clock; with any clock but
  // the system clock the default waits not at all, and tests install their own.
  class Waiter {
   public:
    virtual ~Waiter() = default;
    virtual void Sleep(int milliseconds) = 0;
    // Called while the clock is short of the due time; false stops the spin.
    virtual bool Spin() = 0;
  };

  // Frames per second of the current player (30 at start).
  static float Rate();
  // A rate of 0 or less would make the due time infinite or run backwards: it is taken as
  // common::Constants::FRAME_RATE.
  static void SetFrameRate(int32_t frameRate);
  static void SetWaiter(std::shared_ptr<Waiter> waiter);

  double CurrentFrameTime() const { return currentFrameTime; }

 protected:
  void Start() override;

 private:
  void OnFrameEnd();
  double currentFrameTime = 0;
  engine::Connection _endOfFrame;
};
