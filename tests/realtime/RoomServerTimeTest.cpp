#include <gtest/gtest.h>

#include "devtools/rooms/InProcessRoomHub.h"
#include "support/RoomRig.h"

using roomtest::Backend;
using roomtest::RoomRig;

namespace {

roomserver::RoomServerSettings StartingAt(uint32_t ms) {
  roomserver::RoomServerSettings s;
  s.serverTimeOffsetMs = ms;
  return s;
}

}  // namespace

TEST(RoomServerTime, MovesWithTheDriversClockAndWrapsAsA32BitCount) {
  struct Case {
    const char* name;
    uint32_t start;
    bool signedJump;  // past INT32_MAX the signed value jumps to the most negative
  } cases[] = {{"unsigned wrap", 0xFFFFFFFFu - 499, false},
               {"signed wrap", 0x7FFFFFFFu - 499, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RoomRig rig(Backend::InProcess, StartingAt(c.start));
    ASSERT_TRUE(rig.AddConnected(2));
    int32_t before = rig[0].client->ServerTimestamp();
    rig.Driver().Advance(1.0);
    int32_t after = rig[0].client->ServerTimestamp();
    // Across the wrap the numbers jump; their 32-bit difference is the time that passed, to
    // within a frame (the estimate halves a round trip that frames round up).
    int32_t passed =
        static_cast<int32_t>(static_cast<uint32_t>(after) - static_cast<uint32_t>(before));
    EXPECT_NEAR(passed, 1000, 34);
    EXPECT_EQ(after < before, c.signedJump);
    EXPECT_EQ(static_cast<uint32_t>(after) < static_cast<uint32_t>(before), !c.signedJump);
    // Every client reads the same time, to within a frame.
    int32_t other = rig[1].client->ServerTimestamp();
    EXPECT_NEAR(static_cast<int32_t>(static_cast<uint32_t>(other) - static_cast<uint32_t>(after)),
                0, 34);
  }
}

TEST(RoomServerTime, ALatencyOfTheLinkIsHalvedOutOfTheEstimate) {
  RoomRig rig(Backend::InProcess, StartingAt(1000000));
  rig.Hub()->SetLatency(0.1);
  ASSERT_TRUE(rig.AddConnected(1));
  // After a round of pings the estimate accounts for the 0.1 s each way.
  rig.Driver().Advance(3.0);
  int32_t estimate = rig[0].client->ServerTimestamp();
  int32_t server = static_cast<int32_t>(rig.Hub()->Logic().ServerTime());
  EXPECT_NEAR(estimate, server, 40);
  EXPECT_NEAR(rig[0].client->RoundTripSeconds(), 0.2, 0.04);
}
