// The limb arcs as geometry: where a press lands, what power and angle it sends.
#include <gtest/gtest.h>

#include <vector>

#include "MAR_ScreenWorld.h"
#include "engine/ui/Image.h"
#include "frame/scenes/Template.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "games/martial/screens/MAR_UILimbArc.h"
#include "games/martial/screens/MAR_UIPlayerIcon.h"

namespace martial {
namespace {

// Presses limb arcs at chosen points and records what they send. Arc builds one from its template,
// gives it a limb and a callback that appends to shots, and marks it as the player's own so that
// it accepts presses. A test then calls Press and compares the return value with the recorded
// shots. Since the arcs of a test share one list, it has to be cleared between cases.
struct MAR_UILimbArcs : testing::MAR_ScreenWorld {
  struct Shot {
    int limb, angle, power;
  };
  std::vector<Shot> shots;
  MAR_UILimbArc* Arc(uint8_t limb) {
    const TemplateRegistry::Builder* build = TemplateRegistry::Find(MAR_UILimbArc::TemplateName);
    auto* arc = (*build)(ui->screens.Get())->GetComponent<MAR_UILimbArc>();
    arc->Init(limb, [this](uint8_t id, int angle, int power) { shots.push_back({id, angle, power}); });
    MAR_UIRoleView role;
    role.team = 1;
    arc->SetRole(role, true);
    return arc;
  }
};

// Distance is measured from the arc's inner corner, for limb 0 at (0.5, -0.5) r. Power is (d -
// 0.3) / 0.7 in percent, rounded down, and 100 from 0.85 r up: 0.84 gives 77 and 0.6 gives 42. For
// limb 1, (0.6, 0.6) is 0.849 r away, giving 78. Limbs 0 and 2 send their angle turned by 180
// degrees, so straight left is 0.
TEST_F(MAR_UILimbArcs, PowerAndAngleFromTheCornerOfEachLimbsRing) {
  struct Case {
    uint8_t limb;
    engine::Vec2 press;  // in units of r from the arc's centre
    bool taken;
    int angle, power;
  } cases[] = {
      {0, {0.5f - 0.3f, -0.5f}, true, 0, 0},        // exactly 0.3 r along the bottom edge
      {0, {0.5f - 0.29f, -0.5f}, false, 0, 0},      // just inside
      {0, {0.5f - 0.84f, -0.5f}, true, 0, 77},
      {0, {0.5f - 0.85f, -0.5f}, true, 0, 100},
      {0, {0.5f, -0.5f + 0.6f}, true, -90, 42},     // straight up from the corner
      {0, {-4, -0.5f}, true, 0, 100},               // far outside: clamped onto the edge
      {0, {3, 3}, true, -90, 100},                  // beyond the corner square, clamped inside
      {1, {-0.5f + 0.6f, -0.5f + 0.6f}, true, 45, 78},
      {2, {0.5f - 0.6f, 0.5f}, true, 0, 42},        // along the top edge: 180 sends 0
      {2, {0.5f, 0.5f - 0.6f}, true, 90, 42},
      {3, {-0.5f, 0.5f - 0.6f}, true, -90, 42},
  };
  for (const Case& c : cases) {
    // A new arc per case, so the pause required between two presses can't reject the next one.
    MAR_UILimbArc* arc = Arc(c.limb);
    const float r = arc->radius;
    shots.clear();
    EXPECT_EQ(arc->Press(c.press * r), c.taken) << int(c.limb) << " " << c.press.x << "," << c.press.y;
    if (!c.taken) {
      EXPECT_TRUE(shots.empty());
      EXPECT_EQ(arc->power, 0);
      continue;
    }
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0].limb, c.limb);
    EXPECT_EQ(shots[0].angle, c.angle) << int(c.limb) << " " << c.press.x << "," << c.press.y;
    EXPECT_EQ(shots[0].power, c.power) << int(c.limb) << " " << c.press.x << "," << c.press.y;
  }
  // Ten of the eleven cases are taken; the rejected press makes no sound.
  EXPECT_EQ(Played("Se_Tap"), 10);
}

TEST_F(MAR_UILimbArcs, APressWithinAFifthOfASecondIsIgnored) {
  MAR_UILimbArc* arc = Arc(1);
  // The centre is about 0.71 r from the corner, well inside the ring, so a refusal can only come
  // from the timing.
  const engine::Vec2 at{0, 0};
  EXPECT_TRUE(arc->Press(at));
  EXPECT_TRUE(arc->pressedPoint1->gameObject()->ActiveSelf());
  Step(3);
  EXPECT_FALSE(arc->Press(at));
  Step(4);
  // Seven steps after the first press and four after the refused one: the wait runs from the last
  // accepted press, and a refused one doesn't extend it.
  EXPECT_TRUE(arc->Press(at));
  EXPECT_EQ(shots.size(), 2u);
  StepSeconds(0.7);
  // The second press uses the second marker, which hides itself again.
  EXPECT_FALSE(arc->pressedPoint2->gameObject()->ActiveSelf());
}

TEST_F(MAR_UILimbArcs, ATeamMatesLimbShowsTheirIconUntilASubstitutionMakesItOurs) {
  MAR_UILimbArc* arc = Arc(2);
  MAR_UIRoleView role;
  role.team = 2;
  role.limbActorNumbers = {1, 1, 3, 3};
  arc->SetRole(role, false);
  ASSERT_TRUE(arc->playerIcon);
  // The icon shows actor 3, the entry for limb 2 in the role's list.
  EXPECT_EQ(arc->playerIcon->actorNumber(), 3);
  EXPECT_TRUE(arc->playerIcon->gameObject()->ActiveSelf());
  EXPECT_FALSE(arc->handFootIcon->gameObject()->ActiveSelf());
  // The point is within the ring, so it is the ownership that refuses it.
  EXPECT_FALSE(arc->Press({0, 0}));
  role.limbActorNumbers = {1, 1, 1, 3};
  arc->SetRole(role, true);
  EXPECT_FALSE(arc->playerIcon->gameObject()->ActiveSelf());
  // Works at once after the change of role, as the refused press above started no wait.
  EXPECT_TRUE(arc->Press({0, 0}));
}

}  // namespace
}  // namespace martial
