// Martial's autopilot on one offline player world: it presses the buttons this seat is shown
// through the pointer path and fires only the seat's own limbs, at points drawn from its seed.
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "devtools/martial/MARAutopilot.h"
#include "engine/Screen.h"
#include "games/martial/screens/MAR_ScreenWorld.h"
#include "games/martial/screens/MAR_UIButton.h"
#include "games/martial/screens/MAR_UIGame.h"
#include "games/martial/screens/MAR_UILimbArc.h"
#include "games/martial/screens/MAR_UIMatchResult.h"

namespace martial {
namespace {

struct Autopilot : testing::MAR_ScreenWorld {
  using Shot = std::tuple<int, int, int>;  // limb, angle, power
  std::vector<Shot> shots;
  MAR_UIGame* hud = nullptr;

  Autopilot() { engine::Screen::SetSize(1080, 1920); }
  void ShowArcs(std::vector<bool> local) {
    hud = MAR_UIGame::Build(ui->screens.Get())->GetComponent<MAR_UIGame>();
    ui->uiGame = hud;
    hud->Init();
    ui->limbArcPressed = [this](uint8_t limb, int angle, int power) {
      shots.emplace_back(limb, angle, power);
    };
    hud->gameObject()->SetActive(true);
    hud->limbArcs->SetActive(true);
    MAR_UIRoleView role;
    role.team = 1;
    for (size_t i = 0; i < hud->limbArcList.size(); ++i)
      hud->limbArcList[i]->SetRole(role, local[i]);
    StepSeconds(1);  // the arcs' own entrance
  }
  MAR_UIButton* Button(const std::string& name, engine::Vec2 at, int& clicks) {
    MAR_UIButton* b =
        MAR_UIButton::Build(ui->screens.Get(), name, name, {0.2f, 0.6f, 1, 1}, at, {400, 120});
    b->AddEventListener([&clicks] { ++clicks; });
    return b;
  }
  void Fly(MARAutopilot& pilot, int frames) {
    for (int i = 0; i < frames; ++i) {
      Step();
      pilot.AfterFrame();
    }
  }
};

// The fixture's world on its own, so that one test can fly several fresh seats.
struct Seat final : Autopilot {
  void TestBody() override {}
};

// A fresh seat with its hands and feet arcs (own: limbs 0 and 2), flown for `frames`.
std::vector<Autopilot::Shot> ShotsOf(uint32_t seed, int frames, int* injected = nullptr) {
  Seat seat;
  seat.ShowArcs({true, false, true, false});
  MARAutopilot pilot(seed);
  seat.Fly(pilot, frames);
  if (injected) *injected = pilot.Shots();
  return seat.shots;
}

TEST(MARAutopilot, FiresOnlyTheSeatsOwnLimbsAndTheSameSeedFiresTheSameShots) {
  int injected = 0;
  const std::vector<Autopilot::Shot> shots = ShotsOf(7, 300, &injected);
  // A point off the ring is a press the arc ignores; most land on it.
  ASSERT_GE(shots.size(), 10u);
  EXPECT_LE(static_cast<int>(shots.size()), injected);
  for (const auto& [limb, angle, power] : shots) {
    EXPECT_TRUE(limb == 0 || limb == 2) << limb;
    EXPECT_GE(power, 0);
    EXPECT_LE(power, 100);
  }
  EXPECT_EQ(ShotsOf(7, 300), shots);
  EXPECT_NE(ShotsOf(8, 300), shots);
}

// A seat flown again in the same world: the first pilot goes with its finger still down on an
// arc, and the next one's presses all count, as in a fresh world once the arcs have cooled down.
TEST(MARAutopilot, ASecondPilotInTheSameWorldLosesNoPress) {
  Seat seat;
  seat.ShowArcs({true, false, true, false});
  {
    MARAutopilot first(7);
    int shots = 0;
    for (int frame = 0; frame < 600 && !(frame > 100 && first.Shots() > shots); ++frame) {
      shots = first.Shots();
      seat.Step();
      first.AfterFrame();
    }
    ASSERT_GT(first.Shots(), shots) << "the first pilot ends on a press";
  }
  seat.StepSeconds(2);
  seat.shots.clear();
  MARAutopilot second(9);
  seat.Fly(second, 300);
  EXPECT_EQ(seat.shots, ShotsOf(9, 300));
}

TEST_F(Autopilot, PressesTheShownButtonOnceAndNeverAHiddenCoveredOrOtherOne) {
  int ok = 0, shuffle = 0, covered = 0;
  MAR_UIButton* okButton = Button("OkButton", {0, -600}, ok);
  Button("ShuffleButton", {0, -300}, shuffle);
  // A continue button under an opaque panel drawn over it: a finger cannot reach it.
  Button("ContinueButton", {0, 300}, covered);
  auto* cover = engine::GameObject::Create("Cover", ui->screens.Get());
  MAR_UIButton::Build(cover, "Panel", "", {0, 0, 0, 1}, {0, 300}, {800, 400});
  MARAutopilot pilot(1);
  Fly(pilot, 10);
  EXPECT_EQ(ok, 1);
  // The press closes the button as the screens do; until then it is not pressed again.
  okButton->SetInteractable(false);
  Fly(pilot, 3 * MARAutopilot::kFramesBetweenButtons);
  EXPECT_EQ(ok, 1);
  okButton->SetInteractable(true);
  okButton->gameObject()->SetActive(false);
  Fly(pilot, 3 * MARAutopilot::kFramesBetweenButtons);
  EXPECT_EQ(ok, 1);
  EXPECT_EQ(shuffle, 0);
  EXPECT_EQ(covered, 0);
  EXPECT_EQ(pilot.Presses(), 1);
}

TEST_F(Autopilot, LeavesTheVersusMatchResultOnScreen) {
  int onResult = 0, onScoreBoard = 0;
  auto* result = engine::GameObject::Create("MatchResult", ui->screens.Get());
  result->AddComponent<MAR_UIMatchResult>();
  MAR_UIButton::Build(result, "ContinueButton", "Continue", {0.2f, 0.6f, 1, 1}, {0, -600},
                      {400, 120})
      ->AddEventListener([&onResult] { ++onResult; });
  Button("ContinueButton", {0, 300}, onScoreBoard);
  MARAutopilot pilot(1);
  Fly(pilot, 4 * MARAutopilot::kFramesBetweenButtons);
  EXPECT_EQ(onResult, 0);
  EXPECT_GE(onScoreBoard, 1);
}

}  // namespace
}  // namespace martial
