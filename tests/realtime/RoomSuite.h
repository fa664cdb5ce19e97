#pragma once
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "support/RoomRig.h"

// The suite every backend of the room service must pass: each test runs on the in-process hub
// and on the loopback server.
class RoomSuite : public ::testing::TestWithParam<roomtest::Backend> {
 protected:
  RoomSuite() { engine::Log::SetConsole(false); }
  ~RoomSuite() override { engine::Log::SetConsole(true); }

  roomtest::RoomRig rig{GetParam()};
  platform::RoomClient& C(size_t i) { return *rig[i].client; }
  roomtest::RoomLog& L(size_t i) { return *rig[i].log; }
};

#define ROOM_SUITE(name)                                                            \
  INSTANTIATE_TEST_SUITE_P(                                                         \
      Backends, name,                                                               \
      ::testing::Values(roomtest::Backend::InProcess, roomtest::Backend::Loopback), \
      [](const auto& info) { return roomtest::BackendName(info.param); })
