#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/World.h"
#include "support/LoggedWorld.h"

// One player world on a manual clock, stepped at 30 frames a second, with its log captured.
struct FrameTestWorld : LoggedWorld {
  int64_t FrameCount() const { return world.time().frameCount; }
};
