// The promo loops: where the corner figures stand and pop to, and the order of the flashing
// label's pictures.
#include <gtest/gtest.h>

#include "MAR_ScreenWorld.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "games/martial/screens/MAR_PromoScenes.h"
#include "games/martial/screens/MAR_UIPV1.h"
#include "games/martial/screens/MAR_UIPV2.h"
#include "games/martial/screens/MAR_UIPV3.h"
#include "games/martial/screens/MAR_UIPV4.h"
#include "games/martial/screens/MAR_UIPuppet.h"

namespace martial {
namespace {

using engine::ui::RectTransform;

struct MAR_UIPromo : testing::MAR_ScreenWorld {
  // Reads the live position from the rect. The figure's own anchoredPosition() gives its home,
  // which stays the same while the figure pops, so the two are not interchangeable.
  engine::Vec2 At(MAR_UIPuppet* figure) {
    return RectTransform::Of(figure->gameObject())->anchoredPosition();
  }
};

TEST_F(MAR_UIPromo, CornerFiguresStartOutsideAndPopJustInside) {
  MAR_UIPV1* pv = MAR_PromoScenes::BuildPV1(ui->screens.Get());
  Step();
  // The expected positions below hold for a width of 1080, so the test stops here if the layout
  // has another one.
  ASSERT_FLOAT_EQ(RectTransform::Of(pv->gameObject())->rect().width, 1080);
  StepSeconds(MAR_UIPV1::StartDelay + 0.1);  // the first Reset
  // Half the width is 540, so x = -840 stands 300 beyond the left edge. The pop brings the figure
  // to -510, which is 30 inside it; both axes move by 330. Figures 0 and 3 are in opposite
  // corners.
  EXPECT_EQ(At(pv->uiPuppetList[0].Get()), (engine::Vec2{-840, 1260}));
  EXPECT_EQ(At(pv->uiPuppetList[3].Get()), (engine::Vec2{840, -1260}));
  // The angle is read as a signed value: -135, not 225.
  EXPECT_FLOAT_EQ(pv->uiPuppetList[0]->gameObject()->transform().LocalEulerAngles().z, -135);
  EXPECT_EQ(world.TargetFrameRate(), 60);
  StepSeconds(3 + 0.9 + 0.3);  // the pop
  EXPECT_EQ(At(pv->uiPuppetList[0].Get()), (engine::Vec2{-510, 930}));
  EXPECT_EQ(pv->uiPuppetList[0]->anchoredPosition(), (engine::Vec2{-840, 1260}));  // home kept
  StepSeconds(0.3 + 0.6 + 0.5);  // the jumps end, the logo has turned
  for (auto& figure : pv->uiPuppetList) EXPECT_FALSE(figure->gameObject()->ActiveSelf());
  EXPECT_NEAR(pv->logoBox->gameObject()->transform().LocalEulerAngles().z, -25, 0.5f);
  // The loop starts over: the figure is switched on again and is back at the place outside where
  // the first Reset put it.
  StepSeconds(3.1);  // the next cycle
  EXPECT_TRUE(pv->uiPuppetList[0]->gameObject()->ActiveSelf());
  EXPECT_EQ(At(pv->uiPuppetList[0].Get()), (engine::Vec2{-840, 1260}));
}

TEST_F(MAR_UIPromo, TheLabelFlashesOnEvenPatternsAndStepsThroughItsPicturesOnOddOnes) {
  MAR_UIPV2* pv = MAR_PromoScenes::BuildPV2(ui->screens.Get());
  ASSERT_EQ(pv->pvLabelSpriteList.size(), 4u);
  const auto before = pv->pvLabel->sprite();
  Step();
  // The label is an index into pvLabelSpriteList. Even patterns show picture 0. Odd patterns take
  // 2, 3, 1 and 2 in turn, so picture 0 is kept out of their cycle. The pattern starts at 1, so
  // the first beat gives 2, and after 4 it returns to 1.
  struct Beat {
    uint8_t pattern;
    size_t label;
  } beats[] = {{2, 0}, {3, 2}, {4, 0}, {1, 3}, {2, 0}, {3, 1}, {4, 0}, {1, 2}};
  // Building the loop and taking one step leave the label as it was; its first change comes with a
  // beat.
  EXPECT_EQ(pv->pvLabel->sprite(), before);
  for (const Beat& b : beats) {
    // Beats are called directly and no time is stepped between them, so the dancers' own timing
    // cannot add one.
    pv->OnBeat();
    EXPECT_EQ(pv->backgroundPatternIdx, b.pattern);
    EXPECT_EQ(pv->backgroundPattern->sprite(), ui->GetTeamPatternSprite(b.pattern));
    EXPECT_EQ(pv->pvLabel->sprite(), pv->pvLabelSpriteList[b.label]) << int(b.pattern);
  }
}

TEST_F(MAR_UIPromo, TheDancersBeatTheFlashEveryFourSteps) {
  MAR_UIPV2* pv = MAR_PromoScenes::BuildPV2(ui->screens.Get());
  Step();
  // The extra 0.05 s puts the checks shortly after a dance step instead of right on it, where
  // rounding could fall on either side.
  StepSeconds(MAR_UIPV2::StartDelay + 0.05);
  EXPECT_EQ(pv->backgroundPatternIdx, 1);
  StepSeconds(4 * MAR_UIPV2::DanceDuration);
  EXPECT_EQ(pv->backgroundPatternIdx, 2);
  auto shot = Shot("martial_pv2.png");
  StepSeconds(4 * MAR_UIPV2::DanceDuration);
  EXPECT_EQ(pv->backgroundPatternIdx, 3);
}

TEST_F(MAR_UIPromo, EachLoopIsDrawn) {
  MAR_UIPV1* one = MAR_PromoScenes::BuildPV1(ui->screens.Get());
  Step();
  StepSeconds(MAR_UIPV1::StartDelay + 3 + 1.2);
  auto shot1 = Shot("martial_pv1.png");
  // Takes the loop away before the next one is built, so that no picture shows two loops at once.
  engine::Destroy(one->gameObject());
  MAR_UIPV3* three = MAR_PromoScenes::BuildPV3(ui->screens.Get());
  Step();
  StepSeconds(MAR_UIPV3::StartDelay + 3 + 1.4 + 2);
  EXPECT_GT(three->logoBox->gameObject()->transform().LocalScale().x, 1.5f);
  auto shot3 = Shot("martial_pv3.png");
  engine::Destroy(three->gameObject());
  MAR_UIPV4* four = MAR_PromoScenes::BuildPV4(ui->screens.Get());
  Step();
  StepSeconds(MAR_UIPV4::StartDelay + 1);
  EXPECT_EQ(four->uiPuppetList[0]->motion(), MAR_UIPuppet::Motion::Dance);
  auto shot4 = Shot("martial_pv4.png");
}

}  // namespace
}  // namespace martial

namespace martial {
namespace {

// Opened as the player opens it, the scene is built before any of its components wakes, so the
// screens' singleton is not there yet while the figures are made.
struct MAR_PromoSceneLoaded : LoggedWorld {};

TEST_F(MAR_PromoSceneLoaded, TheDancersAreThereWhenTheSceneIsOpenedByName) {
  MAR_PromoScenes::Register();
  // Loading by name relies on Register having run first. The load is asynchronous, so the test
  // steps until the component can be found in the world.
  world.LoadSceneAsync(std::string(MAR_PromoScenes::kSceneNames[1]));
  ASSERT_TRUE(StepUntil([&] { return world.FindObjectOfType<MAR_UIPV2>() != nullptr; }, 30));
  MAR_UIPV2* pv = world.FindObjectOfType<MAR_UIPV2>();
  ASSERT_FALSE(pv->uiPuppetList.empty());
  // A figure that could not be made would still leave an entry in the list, so the references are
  // checked as well as the list's size.
  for (const auto& figure : pv->uiPuppetList) EXPECT_TRUE(figure);
}

}  // namespace
}  // namespace martial
