// The mode selector offline: the opening page, paging in a ring, when the master gets OK, what
// OK writes, and a table with nothing to show.
#include <gtest/gtest.h>

#include "MAR_FriendScreens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "games/martial/screens/MAR_UIButton.h"
#include "games/martial/screens/MAR_UIHeader.h"
#include "games/martial/screens/MAR_UIModeSelector.h"
#include "games/martial/screens/MAR_UIPuppet.h"
#include "games/martial/screens/MAR_UITeam.h"
#include "support/TapSweep.h"
#include "ui/kit/UiKit.h"

namespace martial {
namespace {

using C = MAR_GameControllerConstants;

// Builds one table row for a case. The four teams and the puppet limit of one are fixed, so rows
// differ just in id, kind, player range, recommended counts and whether the row is shown.
MAR_ModeData Row(uint8_t id, uint8_t kind, int min, int max, std::vector<int32_t> recommend,
                 bool shown = true) {
  MAR_ModeData row;
  row.id = id;
  row.mode = kind;
  row.min = min;
  row.max = max;
  row.maxOnPuppet = 1;
  row.teams = {1, 2, 3, 4};
  row.recommendNums = std::move(recommend);
  row.showModeSelect = shown;
  return row;
}

struct MAR_UIModeSelectorScreen : testing::MAR_FriendScreens {
  MAR_UIModeSelector* selector = nullptr;
  // The player count is a constructor argument with a default: TEST_F builds the fixture with
  // three players, while Standalone can build the same fixture with another count.
  explicit MAR_UIModeSelectorScreen(int players = 3) : MAR_FriendScreens(players) {
    selector = Screen<MAR_UIModeSelector>();
    selector->ResetLocalize();
  }
  // Loads the table first and then shows the screen, waiting for the callback that Show runs when
  // it is up. A failed ASSERT_TRUE leaves Open but not the test that called it, so the checks
  // after it still run.
  void Open(const std::vector<MAR_ModeData>& table) {
    selector->Reset(table);
    bool shown = false;
    selector->Show([&] { shown = true; }, 0.2f);
    ASSERT_TRUE(StepUntil([&] { return shown; }));
    StepSeconds(0.3);
  }
  bool OkShown() const { return selector->okButton->gameObject()->ActiveSelf(); }
  // Gives the message as a player would see it: an inactive label, or one with an alpha of 0.5 or
  // less, counts as no text at all.
  std::string Info() const {
    return selector->infoLabel->gameObject()->ActiveSelf() && selector->infoLabel->color().a > 0.5f
               ? selector->infoLabel->text()
               : "";
  }
};

TEST_F(MAR_UIModeSelectorScreen, OpensOnTheFirstPageThatRecommendsTheCountAndPagesInARing) {
  // Three players are in the room. Id 1 recommends 2, id 9 recommends 3 but is hidden, and id 2 is
  // the first shown row that recommends 3. Without the hidden row the pages are ids 1, 2 and 3, so
  // the screen opens on index 1.
  const std::vector<MAR_ModeData> table{Row(1, C::ModeSingle, 1, 4, {2}),
                                        Row(9, C::ModeSingle, 1, 4, {3}, false),
                                        Row(2, C::ModeCoop, 2, 4, {3, 4}),
                                        Row(3, C::ModeClimbDown, 1, 4, {3})};
  Open(table);
  ASSERT_EQ(selector->_modeDataList.size(), 3u);  // the hidden row is no page
  EXPECT_EQ(selector->pageIdx, 1);
  EXPECT_EQ(selector->GetCurrentModeData()->id, 2);
  // The recommended badge is switched by its scale, 1 when it applies and 0 when it does not, so
  // the scale is what has to be read here.
  EXPECT_FLOAT_EQ(selector->uiMode->recommended->gameObject()->transform().LocalScale().x, 1);
  EXPECT_EQ(selector->uiMode->titleLabel->text(), common::kit::Translate("martial_mode2"));

  // Starts from page 1. Right gives 2 and right again wraps to 0; left wraps back to 2, then goes
  // 1, 0 and 2 once more. The seam between the last page and the first is crossed in both
  // directions.
  struct Step {
    bool right;
    int page;
  } steps[] = {{true, 2}, {true, 0}, {false, 2}, {false, 1}, {false, 0}, {false, 2}};
  for (const Step& s : steps) {
    if (s.right) selector->OnScrollRight();
    else selector->OnScrollLeft();
    // Gives the page change time to play out before the next press.
    StepSeconds(0.4);
    EXPECT_EQ(selector->pageIdx, s.page);
  }
  EXPECT_EQ(selector->uiMode->titleLabel->text(), common::kit::Translate("martial_mode3"));

  // Nobody recommends 3: page 0.
  Open({Row(1, C::ModeSingle, 1, 4, {2}), Row(2, C::ModeCoop, 2, 4, {4})});
  // The screen was left on page 2, which this table of two rows does not have, so Reset has to
  // choose the page afresh rather than keep the old index.
  EXPECT_EQ(selector->pageIdx, 0);
  EXPECT_FLOAT_EQ(selector->uiMode->recommended->gameObject()->transform().LocalScale().x, 0);
}

TEST(MAR_UIModeSelector, TheMasterIsOfferedOkOnlyWithinTheModesRange) {
  // The mode takes 2 to 4 players. The cases sit on both bounds, 2 and 4, and one step outside
  // them, 1 and 5, where the two messages differ.
  struct Case {
    int players;
    bool ok;
    const char* info;
  } cases[] = {{1, false, "martial_notEnoughPlayers"},
               {2, true, ""},
               {4, true, ""},
               {5, false, "martial_tooManyPlayers"}};
  for (const Case& c : cases) {
    // Each case needs its own player count, so the fixture is built here instead of by TEST_F,
    // which would always give three.
    testing::Standalone<MAR_UIModeSelectorScreen> screen(c.players);
    screen.Open({Row(2, C::ModeCoop, 2, 4, {})});
    EXPECT_EQ(screen.OkShown(), c.ok) << c.players;
    // An empty info means that no message may be visible. It is compared as an empty string and
    // not passed through Translate, since it is not a key.
    EXPECT_EQ(screen.Info(), *c.info ? common::kit::Translate(c.info) : "") << c.players;
    // Withholding OK does not lock the screen: it stays interactable for all four counts, outside
    // the range as well as inside.
    EXPECT_TRUE(screen.ui->Interactable()) << c.players;
  }
}

TEST_F(MAR_UIModeSelectorScreen, ACountChangeWithdrawsOrOffersOkAgain) {
  Open({Row(2, C::ModeCoop, 2, 3, {})});
  EXPECT_TRUE(OkShown());
  // The dummy's count is changed directly, and the test then calls UpdatePlayerCount itself to
  // pass the change on to the selector.
  dummy->playerCount = 4;
  selector->UpdatePlayerCount();
  // Read before any step: the count label jumps to twice its size within the call. The text and
  // the OK button are checked after 0.4 s, when the change has played out.
  EXPECT_FLOAT_EQ(selector->playerCountLabel->gameObject()->transform().LocalScale().x, 2);
  StepSeconds(0.4);
  EXPECT_FALSE(OkShown());
  EXPECT_EQ(Info(), common::kit::Translate("martial_tooManyPlayers"));
  EXPECT_EQ(selector->playerCountLabel->text(), "4");
  // Three is the upper bound of this 2 to 3 mode, so OK has to come back at the limit itself and
  // not one below it.
  dummy->playerCount = 3;
  selector->UpdatePlayerCount();
  StepSeconds(0.4);
  EXPECT_TRUE(OkShown());
}

TEST(MAR_UIMode, ARangeOfOneNumberShowsThatNumberOnce) {
  EXPECT_EQ(MAR_UIMode::RangeText(2, 4), "2-4");
  EXPECT_EQ(MAR_UIMode::RangeText(3, 3), "3");
}

TEST(MAR_UIModeSelector, OkOnClimbDownWritesRoleZeroTheModeAndTheStateInOneUpdate) {
  // Climb-down puts all the players on role zero: one player gives actors {1}, three give {1, 2,
  // 3}.
  for (int players : {1, 3}) {
    testing::Standalone<MAR_UIModeSelectorScreen> screen(players);
    screen.Open({Row(3, C::ModeClimbDown, 1, 4, {1})});
    screen.selector->OnOk();
    screen.Step();
    // A single recorded update shows that the mode, the actors, the team and the state went out
    // together. With two, a peer could see ModeSelected before the data that belongs to it.
    ASSERT_EQ(screen.recorder.statuses.size(), 1u) << players;
    const testing::StatusSnapshot& s = screen.recorder.statuses[0];
    EXPECT_EQ(s.status, MAR_MatchState::ModeSelected);
    EXPECT_EQ(s.modeDataId, 3);
    const std::vector<int32_t> expected =
        players == 1 ? std::vector<int32_t>{1} : std::vector<int32_t>{1, 2, 3};
    EXPECT_EQ(s.actors[0], expected) << players;
    // The team is held to the range TeamA to TeamD and no closer, so the test does not depend on
    // which of them is picked.
    EXPECT_GE(s.teams[0], C::TeamA);
    EXPECT_LE(s.teams[0], C::TeamD);
    EXPECT_FALSE(screen.ui->MasterInteractable());
  }
}

TEST_F(MAR_UIModeSelectorScreen, ATableWithNothingShownGivesNoCardAndNoOkButSaysWhy) {
  // The one row fits the room, with a range of 1 to 4 and three players recommended, so it is the
  // hidden flag alone that leaves the list empty.
  Open({Row(1, C::ModeSingle, 1, 4, {3}, false)});
  EXPECT_FALSE(selector->uiMode->gameObject()->ActiveSelf());
  EXPECT_FALSE(OkShown());
  EXPECT_FALSE(Info().empty());
  // The handlers are called directly, past the button that is not there. With no current mode they
  // have to return without moving the room on to ModeSelected.
  selector->OnOk();
  selector->OnScrollRight();
  Step();
  EXPECT_NE(room->Status(), MAR_MatchState::ModeSelected);
}

TEST_F(MAR_UIModeSelectorScreen, APageWithoutAThumbnailShowsAnEmptyPicture) {
  // Leaves a thumbnail for page 0 and none for page 1, whose index is then past the end of the
  // list.
  selector->modeSpriteList.resize(1);
  Open({Row(1, C::ModeSingle, 1, 4, {}), Row(2, C::ModeCoop, 2, 4, {})});
  EXPECT_TRUE(selector->uiMode->thumb->sprite());
  selector->OnScrollRight();
  StepSeconds(0.4);
  EXPECT_FALSE(selector->uiMode->thumb->sprite());
  // The picture is also made fully transparent, so an image without a sprite leaves nothing
  // visible on the card.
  EXPECT_FLOAT_EQ(selector->uiMode->thumb->color().a, 0);
}

TEST_F(MAR_UIModeSelectorScreen, TheChosenModeIsPresentedAndTheFlowGoesOnAfterItsHold) {
  const std::vector<MAR_ModeData> table{Row(1, C::ModeSingle, 1, 4, {3}),
                                        Row(2, C::ModeCoop, 2, 4, {})};
  Open(table);
  auto shot = Shot("martial_mode_selector.png");
  // The tap sweep has to come before Selected, because Selected takes the OK button away.
  testsupport::ExpectEveryTapLands(world, "mode", {"LeftButton", "RightButton", "OkButton"});
  int done = 0;
  // The screen is open on page 0, whose row recommends three. The second row is passed in, so the
  // selector has to find its page by itself and turn to index 1.
  selector->Selected(table[1], [&] { ++done; });
  StepSeconds(0.7);
  EXPECT_EQ(selector->pageIdx, 1);
  EXPECT_TRUE(selector->uiMode->gameObject()->ActiveSelf());
  EXPECT_FALSE(selector->okButton->gameObject()->ActiveSelf());
  // After 0.7 s the chosen mode is still being held on screen and the callback has not run. By 1.7
  // s it has run exactly once and the screen is inactive.
  EXPECT_EQ(done, 0);
  StepSeconds(1.0);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(selector->gameObject()->ActiveSelf());
}

}  // namespace
}  // namespace martial
