// Member assignment and the role-fixed screen offline, on the master.
#include <gtest/gtest.h>

#include "MAR_FriendScreens.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "games/martial/screens/MAR_UIHeader.h"
#include "games/martial/screens/MAR_UILimbPlayerIndicator.h"
#include "games/martial/screens/MAR_UIPlayerIcon.h"
#include "games/martial/screens/MAR_UIPuppet.h"
#include "games/martial/screens/MAR_UIRoleAssignment.h"
#include "games/martial/screens/MAR_UIRoleFixed.h"
#include "games/martial/screens/MAR_UITeam.h"
#include "support/TapSweep.h"
#include "ui/kit/UiKit.h"

namespace martial {
namespace {

using C = MAR_GameControllerConstants;

TEST(MAR_UIRoleAssignment, PlayersAreSharedIntoBoxesOfAtMostOnePuppetsShare) {
  // Boxes are filled to the limit and the last one takes the rest, so 3 players at 2 give 2 and 1.
  // A limit of zero or less counts as one: 3 at 0 give three boxes of one. With no players there
  // are no boxes.
  struct Case {
    int players, maxOnPuppet;
    std::vector<int> sizes;
  } cases[] = {
      {3, 2, {2, 1}},       {4, 1, {1, 1, 1, 1}}, {4, 4, {4}},   {1, 2, {1}},
      {3, 0, {1, 1, 1}},    {2, -3, {1, 1}},      {0, 2, {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MAR_UIRoleAssignment::BoxSizes(c.players, c.maxOnPuppet), c.sizes)
        << c.players << " at " << c.maxOnPuppet;
}

struct MAR_UIRoleAssignmentScreen : testing::MAR_FriendScreens {
  MAR_UIRoleAssignment* screen = nullptr;
  explicit MAR_UIRoleAssignmentScreen(int players = 3) : MAR_FriendScreens(players) {
    screen = Screen<MAR_UIRoleAssignment>();
    screen->ResetLocalize();
  }
  // Writes the limit and the teams into the fixture's mode and resets the screen from it. A
  // duration of 0 shortens the opening, but the callback is still waited for before the icons are
  // touched.
  void Open(int maxOnPuppet, std::vector<uint8_t> teams) {
    mode.maxOnPuppet = maxOnPuppet;
    mode.teams = std::move(teams);
    screen->Reset(mode);
    bool shown = false;
    screen->Show([&] { shown = true; }, 0);
    ASSERT_TRUE(StepUntil([&] { return shown; }));
  }
  MAR_UITeam* Box(size_t i) { return (*screen->teamList)[i].Get(); }
  std::vector<int> BoxActors(size_t i) {
    std::vector<int> actors;
    for (auto& icon : Box(i)->playerIconList) actors.push_back(icon->actorNumber());
    return actors;
  }
  // Goes straight to the button's onClick, so where the icon stands on the screen plays no part in
  // it.
  void Tap(size_t box, size_t icon) { Box(box)->playerIconList[icon]->button->onClick.Invoke(); }
};

TEST(MAR_UIRoleAssignmentBoxes, BoxesAreTallForTwoAndLowForMore) {
  // Three players at 2 need two boxes of height 200. Four players at 1 need four boxes, and the
  // height is halved to 100.
  struct Case {
    int players, maxOnPuppet;
    std::vector<size_t> icons;
    float height;
  } cases[] = {{3, 2, {2, 1}, 200}, {4, 1, {1, 1, 1, 1}, 100}};
  for (const Case& c : cases) {
    testing::Standalone<MAR_UIRoleAssignmentScreen> s(c.players);
    s.Open(c.maxOnPuppet, {1, 2, 3, 4});
    ASSERT_EQ(s.screen->teamList->size(), c.icons.size());
    for (size_t i = 0; i < c.icons.size(); ++i) {
      EXPECT_EQ(s.Box(i)->playerIconList.size(), c.icons[i]);
      // The teams are taken from the mode's list by box index, so with {1, 2, 3, 4} box i gets
      // team i + 1.
      EXPECT_EQ(s.Box(i)->team(), i + 1);
    }
    EXPECT_FLOAT_EQ(s.screen->teams->cellSize.y, c.height);
    // Before any swap or shuffle the icons run through the boxes in the order of the actor
    // numbers, 1 up to the player count.
    std::vector<int> inActorOrder;
    for (int a = 1; a <= c.players; ++a) inActorOrder.push_back(a);
    EXPECT_EQ(s.screen->IconActorNumbers(), inActorOrder);
  }
}

TEST_F(MAR_UIRoleAssignmentScreen, AModeListingTooFewTeamsLeavesTheRestInTeamZero) {
  // Three players at one to a box need three boxes, but the mode names a single team. The first
  // box takes team 2 and the other two are left with 0.
  Open(1, {2});
  EXPECT_EQ(Box(0)->team(), 2);
  EXPECT_EQ(Box(1)->team(), 0);
  EXPECT_EQ(Box(2)->team(), 0);
}

TEST_F(MAR_UIRoleAssignmentScreen, TapsSwapWithinAndAcrossBoxesAndAThirdTapSelectsAgain) {
  // Three players at 2 give the boxes {1, 2} and {3}.
  Open(2, {1, 2});
  ASSERT_EQ(BoxActors(0), (std::vector<int>{1, 2}));
  Tap(0, 0);
  EXPECT_EQ(screen->selectedPlayerIcon.Get(), Box(0)->playerIconList[0].Get());
  EXPECT_EQ(Box(0)->playerIconList[0]->Style(), MAR_UIPlayerIcon::StyleSelected);
  EXPECT_TRUE(screen->moveConfirm->gameObject()->ActiveSelf());
  Tap(0, 1);  // within the box
  StepSeconds(0.3);
  EXPECT_EQ(BoxActors(0), (std::vector<int>{2, 1}));
  EXPECT_FALSE(screen->selectedPlayerIcon);
  EXPECT_FALSE(screen->moveConfirm->gameObject()->ActiveSelf());
  Tap(1, 0);  // a third tap selects again
  EXPECT_EQ(screen->selectedPlayerIcon.Get(), Box(1)->playerIconList[0].Get());
  // Player 3 is selected and the first icon of the other box now holds 2, so 3 goes into {3, 1}
  // and 2 takes its old place in the second box.
  Tap(0, 0);  // across boxes
  StepSeconds(0.3);
  EXPECT_EQ(BoxActors(0), (std::vector<int>{3, 1}));
  EXPECT_EQ(BoxActors(1), (std::vector<int>{2}));
  // Four taps make two events: a tap that selects sends nothing. The payload names the selected
  // player first and the tapped one second, so the swaps read {1, 2} and {3, 2}.
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].first, MAR_UIRoleAssignment::EventCodeRoleSubstitution);
  EXPECT_EQ(*events[0].second.Get<std::vector<int32_t>>(), (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(*events[1].second.Get<std::vector<int32_t>>(), (std::vector<int32_t>{3, 2}));
  EXPECT_EQ(Played("Se_Refresh"), 2);
}

TEST_F(MAR_UIRoleAssignmentScreen, AShuffleSendsTheNewOrderAndAPeersOrderIsAppliedAsFarAsItGoes) {
  Open(2, {1, 2});
  MAR_Util::SetRandomSeed(7);
  screen->OnShuffle();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].first, MAR_UIRoleAssignment::EventCodeRoleReset);
  const auto sent = *events[0].second.Get<std::vector<int32_t>>();
  // The sender shows the new order at once and does not wait for its own event to come back.
  EXPECT_EQ(std::vector<int>(sent.begin(), sent.end()), screen->IconActorNumbers());
  // No step is taken after the shuffle, so a scale below 1 shows that the pop has been started
  // within the call itself.
  for (auto& icon : screen->playerIconList)
    EXPECT_LT(icon->gameObject()->transform().LocalScale().x, 1);  // every icon pops

  screen->ResetPlayerIcons({3, 2}, true);  // short: the first two icons only
  // The third position is left out of the check, because the list of two says nothing about it.
  EXPECT_EQ(screen->IconActorNumbers()[0], 3);
  EXPECT_EQ(screen->IconActorNumbers()[1], 2);
  // Three icons take the first three numbers. The two nines are past the last icon and must
  // neither be shown nor add a box.
  screen->ResetPlayerIcons({2, 1, 3, 9, 9}, false);  // long: the rest is dropped
  EXPECT_EQ(screen->IconActorNumbers(), (std::vector<int>{2, 1, 3}));
}

TEST_F(MAR_UIRoleAssignmentScreen, ConfirmWritesEveryBoxAndTheStateInOneUpdate) {
  // Teams 3 and 4 are used so that a team number cannot be mistaken for a box index or its
  // successor.
  Open(2, {3, 4});
  testsupport::ExpectEveryTapLands(world, "teams",
                                   {"MAR_UIPlayerIcon", "ShuffleButton", "OkButton"});
  Tap(0, 0);
  Tap(1, 0);
  // OK comes right after the second tap with no time stepped, so the swap has to be in the data
  // before its animation has run. The boxes are then {3, 2} and {1}.
  screen->OnOk();
  Step();
  EXPECT_FALSE(ui->MasterInteractable());
  // The state, both actor lists and both teams are in one snapshot, so a peer cannot see
  // RoleAssigned with half of the boxes written.
  ASSERT_EQ(recorder.statuses.size(), 1u);
  const testing::StatusSnapshot& s = recorder.statuses[0];
  EXPECT_EQ(s.status, MAR_MatchState::RoleAssigned);
  EXPECT_EQ(s.actors[0], (std::vector<int32_t>{3, 2}));
  EXPECT_EQ(s.actors[1], (std::vector<int32_t>{1}));
  EXPECT_EQ(s.teams[0], 3);
  EXPECT_EQ(s.teams[1], 4);
  StepSeconds(0.3);
  auto shot = Shot("martial_role_assignment.png");
}

TEST_F(MAR_UIRoleAssignmentScreen, MatchBoxesCarryNoNames) {
  SetMode(6, C::ModeMatchCoop);
  Open(1, {1, 2, 1});
  for (auto& icon : screen->playerIconList) EXPECT_FALSE(icon->nameLabel->gameObject()->ActiveSelf());
  // A box built the same day in single mode does show the name, so it is the mode that hides it
  // and not the icon.
  SetMode(1, C::ModeSingle);
  MAR_UITeam* box = ui->InstantiateTeam(ui->screens.Get());
  box->Init(1, 1, {450, 200}, nullptr);
  EXPECT_TRUE(box->playerIconList[0]->nameLabel->gameObject()->ActiveSelf());
}

struct MAR_UIRoleFixedScreen : testing::MAR_FriendScreens {
  MAR_UIRoleFixed* screen = nullptr;
  MAR_UIRoleFixedScreen() { screen = Screen<MAR_UIRoleFixed>(); }
  std::vector<uint8_t> Limbs() {
    std::vector<uint8_t> limbs;
    for (auto& i : screen->indicatorList) limbs.push_back(i->limbId());
    return limbs;
  }
};

TEST_F(MAR_UIRoleFixedScreen, IndicatorsMarkOneLimbOfEachPlayer) {
  // A player alone needs no marks. Two players get the left hand and the right foot. With three
  // all four limbs are marked, the same as with four.
  struct Case {
    std::vector<int> actors;
    std::vector<uint8_t> limbs;
  } cases[] = {{{1}, {}},
               {{1, 2}, {C::LimbIdHandL, C::LimbIdFootR}},
               {{1, 2, 3}, {C::LimbIdHandL, C::LimbIdHandR, C::LimbIdFootL, C::LimbIdFootR}},
               {{1, 2, 3, 4}, {C::LimbIdHandL, C::LimbIdHandR, C::LimbIdFootL, C::LimbIdFootR}}};
  for (const Case& c : cases) {
    MAR_Role role(0, 2);
    role.SetLimbActorNumbers(c.actors);
    // The same screen is reset for each case, so the indicators of the case before must be gone or
    // reused; left-over ones would lengthen the list.
    screen->Reset(role);
    EXPECT_EQ(Limbs(), c.limbs) << c.actors.size();
  }
}

TEST_F(MAR_UIRoleFixedScreen, TheCallbackComesAfterTheHeaderSlidePoseAndTwoSecondsHold) {
  MAR_Role* role = Role(3, {1, 2});
  screen->Reset(*role);
  EXPECT_EQ(screen->uiHeader->label->text(), common::kit::Translate("martial_teamFixed"));
  EXPECT_EQ(screen->teamLabel->text(), ui->GetTeamLabelStr(3));
  int done = 0;
  screen->Show([&] { ++done; }, 0.2f);
  // The header's 0.4 s (its turn, then its widening), 0.4 s of slide, 0.2 s of pose, 2 s.
  StepSeconds(2.9);
  // The parts add up to 3.0 s, 0.4 + 0.4 + 0.2 + 2. The check at 2.9 s falls just before the
  // callback and the one at 3.1 s just after it.
  EXPECT_EQ(done, 0);
  EXPECT_TRUE(screen->teamLabel->gameObject()->ActiveSelf());
  EXPECT_EQ(Played("Se_Fixed"), 1);
  auto shot = Shot("martial_role_fixed.png");
  StepSeconds(0.2);
  EXPECT_EQ(done, 1);
  // Hide is given no callback here, so the screen has to put itself away without one.
  screen->Hide(nullptr, 0.2f);
  StepSeconds(1);
  EXPECT_FALSE(screen->gameObject()->ActiveSelf());
}

TEST_F(MAR_UIRoleFixedScreen, ClimbDownReadsReadyToGoAndShowsNoTeamName) {
  SetMode(3, C::ModeClimbDown);
  MAR_Role* role = Role(2, {1, 2, 3});
  screen->Reset(*role);
  EXPECT_EQ(screen->uiHeader->label->text(), common::kit::Translate("martial_readyToGo"));
  screen->Show(nullptr, 0.2f);
  // By this time a team mode would have its team name on screen, so an inactive label here means
  // that climb-down leaves it out and not that it is still to come.
  StepSeconds(3);
  EXPECT_FALSE(screen->teamLabel->gameObject()->ActiveSelf());
}

}  // namespace
}  // namespace martial
