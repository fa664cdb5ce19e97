// The limb keys: Q, E, Z and C press the own arcs toward the mouse pointer.
#include <gtest/gtest.h>

#include <vector>

#include "../screens/MAR_ScreenWorld.h"
#include "engine/Screen.h"
#include "engine/input/Keys.h"
#include "games/martial/screens/MAR_UIGame.h"
#include "games/martial/screens/MAR_UILimbArc.h"
#include "games/martial/screens/MAR_UILimbKeys.h"

namespace martial {
namespace {

using engine::Vec2;
using engine::input::Keys;

struct LimbKeys : testing::MAR_ScreenWorld {
  struct Fired {
    int limb, angle, power;
  };
  std::vector<Fired> shots;
  MAR_UIGame* hud = nullptr;
  MAR_UILimbKeys* keys = nullptr;
  const Vec2 puppet{540, 900};

  LimbKeys() {
    engine::Screen::SetSize(1080, 1920);
    hud = MAR_UIGame::Build(ui->screens.Get())->GetComponent<MAR_UIGame>();
    ui->uiGame = hud;
    hud->Init();
    ui->limbArcPressed = [this](uint8_t limb, int angle, int power) {
      shots.push_back({limb, angle, power});
    };
    keys = hud->limbArcs->GetComponent<MAR_UILimbKeys>();
    keys->ownPuppetScreenPoint = [this] { return std::optional<Vec2>(puppet); };
    hud->gameObject()->SetActive(true);
    hud->limbArcs->SetActive(true);
    MAR_UIRoleView role;
    role.team = 1;
    for (auto& arc : hud->limbArcList) arc->SetRole(role, true);
    Step();
  }
  void Press(char key, Vec2 offset) {
    Keys::Of(world).SetPointer(puppet + offset);
    Keys::Of(world).KeyDown(key);
    Step(8);  // past the arc's press interval
  }
};

TEST_F(LimbKeys, EachKeyFiresItsLimbTowardThePointerWithPowerByDistance) {
  ASSERT_NE(keys, nullptr);
  struct Case {
    char key;
    Vec2 offset;
    int limb, angle;
    int powerMin, powerMax;
  } cases[] = {
      {'q', {-1000, 1000}, 0, -45, 100, 100},  // up and left, far: full power
      {'Q', {-60, 60}, 0, -45, 0, 20},         // close by: weak
      {'e', {500, 500}, 1, 45, 90, 100},
      {'e', {-500, 500}, 1, 90, 90, 100},    // outside the right hand's quarter: its edge
      {'z', {-700, -700}, 2, 45, 100, 100},  // down and left
      {'c', {0, -300}, 3, -90, 30, 60},      // straight down
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    shots.clear();
    Press(c.key, c.offset);
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0].limb, c.limb);
    EXPECT_EQ(shots[0].angle, c.angle);
    EXPECT_GE(shots[0].power, c.powerMin);
    EXPECT_LE(shots[0].power, c.powerMax);
  }
}

TEST_F(LimbKeys, OtherKeysHiddenArcsAndOthersLimbsFireNothing) {
  Press('x', {-300, 300});
  // The arc's interval holds for keys as for fingers.
  Keys::Of(world).SetPointer(puppet + Vec2{-300, 300});
  Keys::Of(world).KeyDown('q');
  Keys::Of(world).KeyDown('q');
  EXPECT_EQ(shots.size(), 1u);
  Step(8);
  MAR_UIRoleView role;
  role.team = 1;
  hud->limbArcList[1]->SetRole(role, false);  // the right hand is a partner's
  Press('e', {300, 300});
  hud->limbArcs->SetActive(false);
  Press('z', {-300, -300});
  EXPECT_EQ(shots.size(), 1u);
}

}  // namespace
}  // namespace martial
