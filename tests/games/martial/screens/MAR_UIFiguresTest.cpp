// Puppet figures and player icons: cover fit, shortened names, the looping motions.
#include <gtest/gtest.h>

#include <algorithm>

#include "MAR_ScreenWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "games/martial/screens/MAR_UIPlayerIcon.h"
#include "games/martial/screens/MAR_UIPuppet.h"

namespace martial {
namespace {

// Builds puppet figures and player icons in a test screen world, moves its clock by hand and reads
// back joint angles, limb lengths, colours and text. The motion tests share one pattern: start a
// motion, step past the moment of interest, then check the pose or how often the callback ran.
// Because time moves in steps, angles and positions are mostly compared with a tolerance, and
// extremes are gathered over a run of steps. The icon and role tests mostly need no stepping, as
// their results are there as soon as the call returns.
struct MAR_UIFigures : testing::MAR_ScreenWorld {
  // Adds another figure under the screens root on each call. A missing figure is reported with
  // EXPECT because ASSERT returns without a value and so can't be used in a function that returns
  // a pointer.
  MAR_UIPuppet* Puppet() {
    MAR_UIPuppet* puppet = ui->InstantiatePuppet(ui->screens.Get());
    EXPECT_TRUE(puppet);
    return puppet;
  }
};

TEST(MAR_UIPlayerIconFit, APictureCoversItsMaskOnItsShorterSide) {
  struct Case {
    engine::Vec2 picture, size;
  } cases[] = {{{200, 100}, {200, 100}}, {{100, 300}, {100, 300}}, {{50, 50}, {100, 100}},
               {{400, 100}, {400, 100}}, {{25, 100}, {100, 400}}};
  // The shorter side is scaled to the mask's 100 and the longer one follows and may stick out: 25
  // x 100 is scaled by 4 to 100 x 400, while 400 x 100 keeps its size since its short side already
  // fits.
  for (const Case& c : cases)
    EXPECT_EQ(MAR_UIPlayerIcon::CoverSize(c.picture, {100, 100}), c.size)
        << c.picture.x << " x " << c.picture.y;
}

TEST_F(MAR_UIFigures, ANameThatFitsStaysAndOneThatOverflowsEndsInAnEllipsisWithRoomToSpare) {
  MAR_UIPlayerIcon* icon = ui->InstantiatePlayerIcon(ui->screens.Get());
  ASSERT_TRUE(icon);
  icon->SetActorNumber(2);
  EXPECT_EQ(icon->nameLabel->text(), "Ken");
  EXPECT_FALSE(icon->isNameOverflow);
  icon->SetName("Bartholomew-Alexander the Third");
  EXPECT_TRUE(icon->isNameOverflow);
  const std::string& shown = icon->nameLabel->text();
  // Guards the substr below: size() is unsigned, so taking 3 from a shorter text would wrap to a
  // huge offset. The ellipsis takes three bytes of the string.
  ASSERT_GE(shown.size(), 3u);
  EXPECT_EQ(shown.substr(shown.size() - 3), MAR_UIPlayerIcon::EllipsisChar);
  const std::string kept = shown.substr(0, shown.size() - 3);
  EXPECT_FALSE(kept.empty());
  // The shortened name must leave EllipsisRoom free beside it, so the kept part is measured alone
  // and the reserve is added to it.
  const float width = engine::ui::RectTransform::Of(icon->nameLabel->gameObject())->rect().width;
  EXPECT_GE(width, icon->nameLabel->GetPreferredWidth(kept) + MAR_UIPlayerIcon::EllipsisRoom);
  // Japanese names shorten by whole characters.
  icon->SetName("ながいながいなまえのプレイヤー");
  EXPECT_TRUE(icon->isNameOverflow);
  // rfind with position 0 is a prefix test. The characters take three bytes each in UTF-8, so a
  // cut by bytes could leave a broken one.
  EXPECT_EQ(icon->nameLabel->text().rfind("なが", 0), 0u);
  // A style dims the picture; the default restores it; icons never flash their colour.
  icon->SetStyle(MAR_UIPlayerIcon::StyleDeactive);
  EXPECT_EQ(icon->background->color(), icon->styleColorList[2]);
  EXPECT_FLOAT_EQ(icon->icon->color().a, 0.5f);
  icon->SetStyle(MAR_UIPlayerIcon::StyleDefault);
  EXPECT_FLOAT_EQ(icon->icon->color().a, 1);
  // All zeros as the default colour is the value that switches a button's colour flash off.
  EXPECT_EQ(icon->defaultColor, (engine::Color{0, 0, 0, 0}));
  MAR_UIPlayerIcon* tapped = nullptr;
  icon->SetClickCallback([&](MAR_UIPlayerIcon* which) { tapped = which; });
  icon->button->onClick.Invoke();
  EXPECT_EQ(tapped, icon);
}

TEST_F(MAR_UIFigures, LoopRotateCallsItsActionAfterFourLegsForTwoLoopsAndNeverForEver) {
  MAR_UIPuppet* puppet = Puppet();
  int twice = 0, ever = 0;
  // Two loops are four legs of 0.1 s, so the action is due at 0.4 s: not yet at 0.34 s, done at
  // 0.49 s. A count of -1 loops without end and so never reaches its action.
  puppet->LoopRotate(0, -30, 0.1f, 2, [&] { ++twice; });
  puppet->LoopRotate(1, 30, 0.1f, -1, [&] { ++ever; });
  StepSeconds(0.34);
  EXPECT_EQ(twice, 0);
  StepSeconds(0.15);
  EXPECT_EQ(twice, 1);
  StepSeconds(3);
  EXPECT_EQ(ever, 0);
}

TEST_F(MAR_UIFigures, AWaveTurnsTheOtherArmTheSameWayAndSwingsTheWavingArm) {
  for (int hand : {0, 1}) {
    MAR_UIPuppet* puppet = Puppet();
    // A fixed seed makes the random part of the motion repeat from run to run.
    puppet->SetRandomSeed(3);
    puppet->Bye(hand, nullptr, -1, 0.2f);
    EXPECT_EQ(puppet->motion(), MAR_UIPuppet::Motion::Bye);
    // Hand 1 waves to positive angles and hand 0 to negative ones; multiplying by dir lets one set
    // of checks serve both.
    const float dir = hand == 1 ? 1.0f : -1.0f;
    const int other = hand == 1 ? 0 : 1;
    StepSeconds(0.45);
    EXPECT_NEAR(puppet->JointRotation(other), dir * 60, 0.5f) << hand;
    EXPECT_NEAR(puppet->LimbLength(hand), 50, 1e-3f);
    float lowest = 999, highest = -999;
    for (int i = 0; i < 30; ++i) {
      Step();
      lowest = std::min(lowest, puppet->JointRotation(hand));
      highest = std::max(highest, puppet->JointRotation(hand));
    }
    // The swing runs between 30 and 60 degrees in size. For hand 1 the lowest angle is the one
    // near 30, for hand 0 it is the one near -60, so the ends are compared by absolute value.
    EXPECT_NEAR(std::min(std::abs(lowest), std::abs(highest)), 30, 3) << hand;
    EXPECT_NEAR(std::max(std::abs(lowest), std::abs(highest)), 60, 3) << hand;
    EXPECT_GT(dir * lowest, 0);  // always on the wave's own side
  }
}

TEST_F(MAR_UIFigures, ADancingFigureBouncesByThirtyTimesItsScale) {
  MAR_UIPuppet* puppet = Puppet();
  puppet->gameObject()->transform().SetLocalScale({0.25f, 0.25f, 1});
  puppet->SetAnchoredPosition({0, -100});
  int beats = 0;
  puppet->Dance([&] { ++beats; }, -1, MAR_UIPuppet::DanceDuration);
  float top = -1000;
  for (int i = 0; i < 60; ++i) {
    Step();
    top = std::max(top, engine::ui::RectTransform::Of(puppet->gameObject())->anchoredPosition().y);
  }
  // A scale of 0.25 makes the bounce 30 * 0.25 = 7.5, which lifts the figure from -100 to -92.5 at
  // its highest.
  EXPECT_NEAR(top, -100 + 7.5f, 0.3f);
  EXPECT_EQ(beats, 2);  // every four beats: at 0.857 s and 1.714 s
  // Idle stops the dance and hangs the arms down.
  puppet->Idle(nullptr, 0);
  // Long enough for the next callback, due at about 2.571 s, to show up in the count if the dance
  // were still running.
  StepSeconds(1);
  EXPECT_NEAR(engine::ui::RectTransform::Of(puppet->gameObject())->anchoredPosition().y, -100, 1e-3f);
  EXPECT_NEAR(puppet->JointRotation(0), 70, 1e-3f);
  EXPECT_NEAR(puppet->JointRotation(3), -90, 1e-3f);
  EXPECT_EQ(beats, 2);
}

TEST_F(MAR_UIFigures, ARoleGivesTheFigureItsTeamColourAndATeamPastTheListTeamZeros) {
  MAR_UIPuppet* puppet = Puppet();
  MAR_UIRoleView role;
  role.team = 3;
  role.limbActorNumbers = {2, 2, 3, 3};
  puppet->Reset(role);
  EXPECT_EQ(puppet->body->color(), MAR_UIController::GetTeamColor(3));
  // Limb 2 belongs to actor 3 and limb 0 to actor 2, but the colour comes from the team.
  EXPECT_EQ(puppet->handFootList[2]->color(), MAR_UIController::GetTeamColor(3));
  EXPECT_EQ(MAR_UIController::GetTeamColor(12), MAR_UIController::GetTeamColor(0));
  // Four limbs held by two actors give each actor once.
  EXPECT_EQ(role.GetActorNumberList(), (std::vector<int>{2, 3}));
  puppet->RandomPose(1, nullptr, 0);
  // No seed is set here, so the checks are ranges that must hold for whatever pose is drawn. Limbs
  // 0 and 1 may stretch to 85, limbs 2 and 3 to 68.
  for (int limb = 0; limb < 4; ++limb) {
    EXPECT_GE(puppet->LimbLength(limb), MAR_UIPuppet::StretchMin);
    EXPECT_LE(puppet->LimbLength(limb), limb < 2 ? 85 : 68);
  }
  EXPECT_GE(puppet->JointRotation(0), -60);
  EXPECT_LE(puppet->JointRotation(0), -1);
}

}  // namespace
}  // namespace martial
