/*
 * Plays the roulette test scene from a booted world: waits for the scene, moves the test angle
 * with its buttons, spins, and reads the resulting item. The fixture does the boot and starts the
 * load, and the test then steps the world until each asynchronous stage has arrived. The wheel
 * must be idle again after the reset.
 */
#include <gtest/gtest.h>

#include <string>

#include "boot/Player.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/ui/Text.h"
#include "games/roulette/RouletteScenes.h"
#include "games/roulette/board/RLTRouletteBoard.h"
#include "games/roulette/board/RLTRouletteItem.h"
#include "games/roulette/test/RLTTest.h"
#include "support/LoggedWorld.h"

namespace roulette {
namespace {

struct RLTTestScene : LoggedWorld {
  RLTTest* test = nullptr;
  RLTTestScene() {
    boot::RegisterScenes();
    RegisterScenes();
    world.Boot("ManagerScene");
    Step(2);
    // The load is asynchronous, so the scene's objects can't be looked up here; the test body
    // steps until they exist.
    world.LoadSceneAsync(RLTTest::SceneName);
  }
};

TEST_F(RLTTestScene, SpinsTheSampleWheelToTheTestAngleWithoutAServer) {
  ASSERT_TRUE(StepUntil([&] {
    test = engine::World::Current().FindObjectOfType<RLTTest>();
    return test && test->MasterLoaded() && test->Board();
  }));
  for (int i = 0; i < 14; ++i) test->OnClickPlus();
  EXPECT_EQ(test->TestAngle(), 140);
  EXPECT_EQ(test->_angleText->text(), "140");
  // Forty more steps of 10 would give 540, so this runs into the upper limit.
  for (int i = 0; i < 40; ++i) test->OnClickPlus();
  EXPECT_EQ(test->TestAngle(), 360) << "the test angle stays within 0 to 360";
  // From 360, 22 steps of 10 lead back to 140, the angle the spin is checked at.
  for (int i = 0; i < 22; ++i) test->OnClickMinus();
  test->OnClickStart();
  ASSERT_TRUE(StepUntil([&] { return !test->_resultText->text().empty(); }, 30 * 12));
  // Six equal sectors: 140 degrees is in the third, the sample curry.
  ASSERT_TRUE(test->Board()->ResultItem());
  EXPECT_EQ(test->Board()->ResultItem()->Id(), 3);
  EXPECT_EQ(test->_resultText->text(), test->Board()->ResultItem()->Text());
  engine::render::HeadlessRenderer renderer(1080, 1920);
  ASSERT_TRUE(renderer.Ok() && renderer.Render(world));
  renderer.SaveScreenshot(OutputPath("roulette_rlttest.png"));
  test->OnClickReset();
  EXPECT_EQ(test->Board()->GetState(), RLTRouletteBoard::State::Idle);
}

}  // namespace
}  // namespace roulette
