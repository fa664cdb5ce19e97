#pragma once
// A quiet player world on a manual clock for the fuzz targets: made once, current for each run.
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/World.h"

struct FuzzWorld {
  engine::ManualClock clock;
  engine::World world{clock, "fuzz"};

  FuzzWorld() { engine::Log::SetEnabled(false); }
  // One frame of 1/30 s.
  void Frame() {
    clock.Advance(1.0 / 30);
    world.Frame();
  }
};
