#pragma once
// A quiet player world on a manual clock for the fuzz targets: made once, current for each run.
#include <string>

#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "frame/data/IDataIO.h"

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

// A stored file kept in memory, so that a fuzz target never writes to the disk.
class FuzzMemoryIO : public common::IDataIO {
 public:
  std::string Read(const std::string&, const std::string&) override { return text; }
  void Write(const std::string&, const std::string& data, const std::string&) override {
    text = data;
  }
  std::string text;
};
