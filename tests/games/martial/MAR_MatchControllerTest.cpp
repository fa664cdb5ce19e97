/*
 * Checks that the match controller is looked up through the current world, and that the recording
 * controller hands out working hit-point bars. A controller registers itself on construction in
 * the world whose scope is active, so the scope has to be entered before the controller is made or
 * looked up.
 */
#include <gtest/gtest.h>

#include <memory>

#include "games/martial/MAR_Recorders.h"
#include "games/martial/world/MAR_MatchController.h"
#include "support/LoggedWorld.h"

namespace martial::testing {
namespace {

TEST(MAR_MatchController, EachWorldFindsOnlyTheControllerItRegisteredUntilItGoes) {
  engine::ManualClock clock;
  engine::World first{clock, "first"}, second{clock, "second"};
  std::unique_ptr<RecordingMatchController> controller;
  {
    engine::World::Scope scope{first};
    EXPECT_EQ(MAR_MatchController::Instance(), nullptr);
    controller = std::make_unique<RecordingMatchController>();
    EXPECT_EQ(MAR_MatchController::Instance(), controller.get());
  }
  {
    engine::World::Scope scope{second};
    EXPECT_EQ(MAR_MatchController::Instance(), nullptr);
  }
  engine::World::Scope scope{first};
  // Destroyed while its own world is in scope; the lookup must then give null rather than a
  // dangling pointer.
  controller.reset();
  EXPECT_EQ(MAR_MatchController::Instance(), nullptr);
}

struct RecordingBars : LoggedWorld {};

TEST_F(RecordingBars, TheRecorderHandsOutBarsThatClampAndLogWhatTheWorldAsks) {
  RecordingMatchController controller;
  MAR_HpBar* bar = MAR_MatchController::Instance()->InstantiateUIHp();
  ASSERT_NE(bar, nullptr);
  // From 200, damage 80 leaves 120. Damage 500 stops at 0, so the log shows "set 0" and no
  // negative value.
  bar->Init(nullptr, 200, 1);
  bar->Damage(80);
  bar->Damage(500);
  bar->SetActive(true);
  EXPECT_EQ(bar->GetHp(), 0);
  auto& calls = controller.bars.at(0)->calls;
  EXPECT_EQ(calls, (std::vector<std::string>{"init 200 1", "damage 80", "set 120 0.2", "damage 500",
                                             "set 0 0.2", "on"}));
  controller.RaiseEvent(50, platform::RoomValue(), platform::ReceiverGroup::All);
  EXPECT_EQ(controller.Count("InstantiateUIHp"), 1);
  EXPECT_EQ(controller.Count("event 50"), 1);
}

}  // namespace
}  // namespace martial::testing
