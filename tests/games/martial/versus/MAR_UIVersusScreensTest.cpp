// The versus screens: matchmaking (owner and member), the match fixed introduction and the
// match result, each driven as the versus flow drives it, with pictures.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../screens/MAR_ScreenWorld.h"
#include "engine/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "games/martial/core/MAR_GameControllerConstants.h"
#include "games/martial/screens/MAR_UIButton.h"
#include "games/martial/screens/MAR_UIMatchFixed.h"
#include "games/martial/screens/MAR_UIMatchPattern.h"
#include "games/martial/screens/MAR_UIMatchResult.h"
#include "games/martial/screens/MAR_UIMatchmaking.h"
#include "games/martial/screens/MAR_UIPlayerIcon.h"
#include "games/martial/screens/MAR_UIPuppet.h"
#include "games/martial/screens/MAR_UIRule.h"
#include "server/UserDataManager.h"
#include "support/TapSweep.h"
#include "ui/kit/UiKit.h"

namespace martial {
namespace {

using engine::Vec2;
using engine::ui::RectTransform;
namespace kit = common::kit;

// Runs the matchmaking, introduction and result screens through their Reset, Show and Hide cycles
// and checks layout, texts, sounds and pictures. The helpers here make line-ups and read a
// widget's scale, place and visibility. A shared base fixture fixes the screen size and clears the
// owner flag afterwards, and one fixture per screen builds and initialises that screen. Reset lays
// out the teams or texts before Show animates them, and the tests then step time past, or just
// short of, the end of each animation. Checks on pixels are skipped when no picture can be drawn.
MAR_UIRoleView Role(uint8_t team, int actor) {
  MAR_UIRoleView role;
  role.team = team;
  role.limbActorNumbers = {actor, actor, actor, actor};
  return role;
}
// The versus match-up: roles 0 and 2 in team 1, roles 1 and 3 in team 2.
std::vector<MAR_UIRoleView> TwoTeamsOfTwo() {
  // One actor holds all four limbs of a role, so the first limb's actor number is enough to tell
  // which role a puppet was given.
  return {Role(1, 1), Role(2, 2), Role(1, 3), Role(2, 4)};
}
// Reads x alone, so a check made through it says nothing about y.
float Scale(engine::GameObject* go) { return go->transform().LocalScale().x; }
Vec2 Pos(engine::GameObject* go) { return RectTransform::Of(go)->anchoredPosition(); }
// False as well when a parent is hidden, so it answers for a child only while its screen is shown.
// Checks made before Show read ActiveSelf instead.
bool Active(engine::GameObject* go) { return go->ActiveInHierarchy(); }

struct VersusScreens : testing::MAR_ScreenWorld {
  // The pixel positions in the picture tests count on this size, with the centre at 540, 960.
  VersusScreens() { engine::Screen::SetSize(1080, 1920); }
  // The owner flag is static and would otherwise carry over into the next test.
  ~VersusScreens() override { common::UserDataManager::SetIsOwner(false); }
};

// --- Matchmaking -------------------------------------------------------------------------------

struct Matchmaking : VersusScreens {
  MAR_UIMatchmaking* screen = nullptr;
  bool matched = false;
  int retried = 0, cancelled = 0, playCount = 0;
  Matchmaking() {
    screen = MAR_UIMatchmaking::Build(ui->screens.Get())->GetComponent<MAR_UIMatchmaking>();
    // The callbacks read the fixture's fields at the time of each call, so a test can change
    // matched or playCount halfway through.
    screen->isMatched = [this] { return matched; };
    screen->roomMatchPlayCount = [this] { return playCount; };
    screen->Init();
    screen->ResetLocalize();
    screen->OnClickRetryListener = [this] { ++retried; };
    screen->OnClickCancelListener = [this] { ++cancelled; };
  }
  // Brings the screen to a running search. Each wait of 0.5 seconds outlasts the 0.2 second
  // animation before it, so callers start from a settled state.
  void Open() {
    screen->Reset(false);
    screen->Show(nullptr, 0.2f);
    StepSeconds(0.5);
    screen->StartMatchmaking(nullptr, 0.2f);
    StepSeconds(0.5);
  }
  void Press(MAR_UIButton* button) {
    button->button->onClick.Invoke();
    StepSeconds(0.3);  // the press pops before its handler runs
  }
};

TEST_F(Matchmaking, OnlyTheOwnerGetsCancelWhileMatchingAndRetryOnceStopped) {
  // Both passes use the same screen, so the second also proves that Open undoes what
  // StopMatchmaking and Hide left behind.
  for (bool owner : {true, false}) {
    common::UserDataManager::SetIsOwner(owner);
    Open();
    EXPECT_EQ(Active(screen->cancelButton->gameObject()), owner) << owner;
    EXPECT_FALSE(Active(screen->retryButton->gameObject())) << owner;
    EXPECT_EQ(screen->infoLabel->text(), kit::Translate("martial_matchmaking"));
    EXPECT_TRUE(Active(screen->puppet->gameObject()));
    EXPECT_EQ(screen->puppet->motion(), MAR_UIPuppet::Motion::Dance);

    screen->StopMatchmaking(nullptr, 0.2f);
    StepSeconds(0.5);
    EXPECT_FALSE(Active(screen->cancelButton->gameObject())) << owner;
    EXPECT_EQ(Active(screen->retryButton->gameObject()), owner) << owner;
    EXPECT_FALSE(Active(screen->puppet->gameObject()));
    EXPECT_EQ(screen->puppet->motion(), MAR_UIPuppet::Motion::Idle);
    // The owner's line goes; everyone else is told to wait for the host.
    EXPECT_EQ(Active(screen->infoLabel->gameObject()), !owner) << owner;
    if (!owner) {
      EXPECT_EQ(screen->infoLabel->text(), kit::Translate("martial_waitHost"));
    }
    // The text comparison above would also pass if both sides were the bare key; this rules that
    // out.
    EXPECT_NE(kit::Translate("martial_waitHost"), "martial_waitHost");

    screen->Hide(nullptr, 0);
    EXPECT_FALSE(Active(screen->gameObject()));
  }
}

TEST_F(Matchmaking, RetryRestartsTheSearchBeforeCallingItsListenerAndCancelWaitsForTheReport) {
  common::UserDataManager::SetIsOwner(true);
  ui->SetMasterInteractable(true);
  Open();
  // A zero duration takes effect within the call, so the info label can be checked on the next
  // line without a step.
  screen->StopMatchmaking(nullptr, 0);
  ASSERT_FALSE(Active(screen->infoLabel->gameObject()));

  screen->retryButton->button->onClick.Invoke();
  StepSeconds(0.25);  // the pop has ended, the restart runs
  // The restart has begun, as the search text is back and input is closed, but the listener has to
  // wait for its animation to end.
  EXPECT_EQ(retried, 0);
  EXPECT_FALSE(ui->MasterInteractable());
  EXPECT_EQ(screen->infoLabel->text(), kit::Translate("martial_matchmaking"));
  // About 0.55 seconds after the press the restart is over, so the listener has been called once
  // and input is open again.
  StepSeconds(0.3);
  EXPECT_EQ(retried, 1);
  EXPECT_TRUE(ui->MasterInteractable());
  EXPECT_TRUE(Active(screen->cancelButton->gameObject()));

  Press(screen->cancelButton.Get());
  EXPECT_EQ(cancelled, 1);
  EXPECT_FALSE(ui->MasterInteractable());  // back on only when the cancel has been reported
  EXPECT_FALSE(screen->cancelButton->interactable());
}

TEST_F(Matchmaking, PressesAfterTheMatchIsMadeAreIgnored) {
  common::UserDataManager::SetIsOwner(true);
  ui->SetMasterInteractable(true);
  Open();
  matched = true;
  // The handlers are called directly, without the button's pop, so this tests their own check of
  // isMatched.
  screen->OnCancel();
  screen->OnRetry();
  StepSeconds(0.5);
  EXPECT_EQ(cancelled, 0);
  EXPECT_EQ(retried, 0);
  // An ignored press must leave input open, since no cancel report will follow to open it again.
  EXPECT_TRUE(ui->MasterInteractable());
  EXPECT_TRUE(screen->cancelButton->interactable());
}

TEST_F(Matchmaking, TheTipFollowsTheDecidedMatchesAndWrapsAfterNine) {
  // The tip number is the last digit of the count in these cases: 13 gives tip 3 and 29 gives tip
  // 9.
  const std::pair<int, std::string> cases[] = {
      {0, "martial_tips0"}, {1, "martial_tips1"}, {13, "martial_tips3"}, {29, "martial_tips9"}};
  for (const auto& [count, key] : cases) {
    playCount = count;
    // Show picks the tip, so the count must be changed before it. The hide at the end of each pass
    // lets the next Show choose afresh.
    screen->Show(nullptr, 0.2f);
    StepSeconds(0.5);
    EXPECT_EQ(screen->tipsLabel->text(), kit::Translate(key)) << count;
    EXPECT_NE(screen->tipsLabel->text(), key);
    EXPECT_NEAR(Scale(screen->tips->gameObject()), 1, 1e-3f);
    screen->Hide(nullptr, 0.2f);
    StepSeconds(0.5);
    EXPECT_FALSE(Active(screen->tips->gameObject()));
  }
}

TEST_F(Matchmaking, TheIconRowIsBuiltOnceUnlessForcedAndShowsNoNames) {
  // Passing true counts inactive icons too. The list is fetched anew on each call, so it reflects
  // the latest Reset.
  auto icons = [&] { return screen->playerIcons->GetComponentsInChildren<MAR_UIPlayerIcon>(true); };
  screen->Reset(false);
  ASSERT_EQ(icons().size(), 4u);
  for (size_t i = 0; i < icons().size(); ++i) {
    EXPECT_EQ(icons()[i]->actorNumber(), static_cast<int>(i) + 1);
    EXPECT_FALSE(icons()[i]->nameLabel->gameObject()->ActiveSelf());
  }
  screen->Reset(false);
  EXPECT_EQ(icons().size(), 4u);
  screen->Reset(true);
  // The forced reset adds four icons to the four already there, 4 + 4 = 8, as read straight after
  // the call.
  EXPECT_EQ(icons().size(), 8u);
}

TEST_F(Matchmaking, ThePuppetGrowsToAQuarterOrStandsAtOnceAtThreeTenths) {
  screen->Show(nullptr, 0);
  screen->StartMatchmaking(nullptr, 0);
  // Starting at once and starting with an animation end at different sizes, so the two constants
  // cannot be swapped.
  EXPECT_FLOAT_EQ(Scale(screen->puppet->gameObject()), MAR_UIMatchmaking::PuppetScaleAtOnce);
  screen->StopMatchmaking(nullptr, 0);
  EXPECT_FLOAT_EQ(Scale(screen->puppet->gameObject()), 0);
  screen->StartMatchmaking(nullptr, 0.2f);
  StepSeconds(0.5);
  EXPECT_NEAR(Scale(screen->puppet->gameObject()), MAR_UIMatchmaking::PuppetScale, 1e-3f);
}

TEST_F(Matchmaking, PictureOfTheOwnersSearch) {
  common::UserDataManager::SetIsOwner(true);
  Language(SystemLanguage::Japanese);
  ui->ShowBackground(0, nullptr, 0);
  screen->ResetLocalize();
  // Set before Open, because the tip is chosen when the screen is shown.
  playCount = 3;
  Open();
  auto picture = Shot("martial_versus_matchmaking.png");
  // Placed before the skip so that the tap check also runs where no picture can be drawn.
  testsupport::ExpectEveryTapLands(world, "matchmaking", {"CancelButton"});
  if (!picture) GTEST_SKIP() << "no headless renderer";
  // The tip panel is light, the backdrop dark.
  EXPECT_GT(picture->GetPixel(540, 960 + 380 + 140).r, 0.9f);
  EXPECT_LT(picture->GetPixel(40, 40).r, 0.3f);
}

// --- Match fixed -------------------------------------------------------------------------------

struct MatchFixed : VersusScreens {
  MAR_UIMatchFixed* screen = nullptr;
  MatchFixed() {
    screen = MAR_UIMatchFixed::Build(ui->screens.Get())->GetComponent<MAR_UIMatchFixed>();
    screen->Init();
    // Reset writes the points rule into the banner in this mode; under ModeCoop it leaves the
    // banner's text alone.
    screen->mode = MAR_GameControllerConstants::ModeMatchCoop;
  }
  std::vector<Vec2> PanePositions() {
    std::vector<Vec2> list;
    for (auto& pane : screen->matchPatternList) list.push_back(Pos(pane->gameObject()));
    return list;
  }
  std::vector<Vec2> PuppetPositions(size_t team) {
    std::vector<Vec2> list;
    for (auto& puppet : screen->teamPuppetList[team]) list.push_back(Pos(puppet->gameObject()));
    return list;
  }
};

TEST_F(MatchFixed, TwoTeamsOfTwoStandOnTheirOwnHalfAndThePatternsDriftApart) {
  screen->Reset(TwoTeamsOfTwo());
  ASSERT_EQ(screen->teamPuppetList.size(), 2u);
  const float s = MAR_UIMatchPattern::Step;
  // Two teams share the width: one pane lies a Step left of the centre and the other a Step right,
  // both at height 0.
  EXPECT_EQ(PanePositions(), (std::vector<Vec2>{{-s, 0}, {s, 0}}));
  EXPECT_EQ(PuppetPositions(0), (std::vector<Vec2>{{-80, 80}, {-80, -80}}));
  EXPECT_EQ(PuppetPositions(1), (std::vector<Vec2>{{80, 80}, {80, -80}}));
  // Team 1 is made of roles 0 and 2, so its second puppet carries actor 3.
  EXPECT_EQ(screen->teamPuppetList[0][1]->role().limbActorNumbers[0], 3);

  screen->Show(nullptr, 0.2f);
  StepSeconds(0.2 + 0.6 + 0.5);  // the fade, the mark's landing, half a second of drift
  // The pattern moves inside its pane, so the pane's own position does not show the drift.
  auto drift = [&](int pane) { return Pos(screen->matchPatternList[pane]->pattern->gameObject()); };
  // Pane 0 is on the left and its pattern moves right; pane 1 is on the right and its pattern
  // moves left. Neither moves vertically.
  EXPECT_GT(drift(0).x, 1);
  EXPECT_LT(drift(1).x, -1);
  EXPECT_FLOAT_EQ(drift(0).y, 0);
  EXPECT_FLOAT_EQ(drift(1).y, 0);
}

TEST_F(MatchFixed, ThreeTeamsOfOneAndFourTeamsOfTwoFollowTheLayout) {
  const float s = MAR_UIMatchPattern::Step;
  screen->Reset({Role(1, 1), Role(2, 2), Role(3, 3)});
  // The third team's pane is centred below the other two and takes the full width instead of half.
  EXPECT_EQ(PanePositions(), (std::vector<Vec2>{{-s, s}, {s, s}, {0, -s}}));
  EXPECT_FLOAT_EQ(RectTransform::Of(screen->matchPatternList[2]->gameObject())->sizeDelta().x,
                  MAR_UIMatchPattern::MaxWidth);
  EXPECT_EQ(PuppetPositions(0), (std::vector<Vec2>{{-80, 80}}));
  EXPECT_EQ(PuppetPositions(1), (std::vector<Vec2>{{80, 80}}));
  // The lone third puppet still stands left of the centre, although its pane is centred.
  EXPECT_EQ(PuppetPositions(2), (std::vector<Vec2>{{-80, -80}}));

  // Roles 4 to 7 repeat the teams in order, so each team's second puppet comes from the second
  // half of the list.
  screen->Reset({Role(1, 1), Role(2, 2), Role(3, 3), Role(4, 4), Role(1, 5), Role(2, 6), Role(3, 7),
                 Role(4, 8)});
  ASSERT_EQ(screen->teamPuppetList.size(), 4u);  // the previous show's panes are gone
  EXPECT_EQ(PanePositions(), (std::vector<Vec2>{{-s, s}, {s, s}, {-s, -s}, {s, -s}}));
  // With two puppets in each of four teams, the members line up along the diagonal of their
  // quarter, the second further from the centre: 60, then 100.
  EXPECT_EQ(PuppetPositions(0), (std::vector<Vec2>{{-60, 60}, {-100, 100}}));
  EXPECT_EQ(PuppetPositions(2), (std::vector<Vec2>{{60, -60}, {100, -100}}));
  EXPECT_FLOAT_EQ(Scale(screen->teamPuppetList[3][0]->gameObject()), 0.7f);

  // Every puppet lands home at full size, the 0.7 ones too.
  screen->Show(nullptr, 0.2f);
  // Long enough for the landing but well before the introduction ends, so the puppets are still on
  // the screen.
  StepSeconds(1.5);
  for (size_t t = 0; t < 4; ++t)
    for (auto& puppet : screen->teamPuppetList[t]) {
      EXPECT_NEAR(Scale(puppet->gameObject()), 1, 1e-3f);
      // homePositions runs parallel to teamPuppetList. The pointer difference gives the puppet's
      // index within its team, which works because a vector's elements are contiguous.
      EXPECT_EQ(Pos(puppet->gameObject()),
                screen->homePositions[t][&puppet - &screen->teamPuppetList[t][0]]);
    }
}

TEST_F(MatchFixed, TheIntroductionEndsThreeAndAHalfSecondsLaterAndTheExitClearsEverything) {
  screen->Reset(TwoTeamsOfTwo());
  int shown = 0;
  screen->Show([&] { ++shown; }, 0.2f);
  // The callback is still due at 3.3 seconds and has run by 3.45, so the end is pinned to that
  // gap.
  StepSeconds(3.3);
  EXPECT_EQ(shown, 0);
  EXPECT_TRUE(Active(screen->uiRule->gameObject()));
  StepSeconds(0.15);
  EXPECT_EQ(shown, 1);
  // Compares the whole list, so an extra sound or a changed order fails as well.
  EXPECT_EQ(sounds,
            (std::vector<std::string>{"Se_SwishLong", "Se_Fixed", "Se_Boom", "Se_SwishHeavy"}));
  EXPECT_EQ(screen->uiRule->label->text(), kit::Translate("martial_matchRulePt", {"3"}));
  // Makes sure the number really reached the text; the line above would also pass if Translate
  // dropped it on both sides.
  EXPECT_NE(screen->uiRule->label->text().find('3'), std::string::npos);
  EXPECT_EQ(Pos(screen->vLabel->gameObject()), screen->vLabelAnchoredPos);

  int hidden = 0;
  screen->Hide([&] { ++hidden; }, 0.2f);
  // The exit outlasts its 0.2 second argument: it is still running at 0.36 seconds and over by
  // 0.46.
  StepSeconds(0.36);
  EXPECT_EQ(hidden, 0);
  StepSeconds(0.1);
  EXPECT_EQ(hidden, 1);
  // Gives the removal of the panes and puppets one more frame after the callback before their
  // parents are checked.
  Step();
  EXPECT_TRUE(screen->patterns->Children().empty());
  EXPECT_TRUE(screen->puppets->Children().empty());
  EXPECT_FALSE(Active(screen->gameObject()));

  // Outside the match mode the banner keeps its text.
  screen->mode = MAR_GameControllerConstants::ModeCoop;
  // Puts a known text in the banner after the mode change, so any rewrite by the next Reset would
  // show.
  screen->uiRule->Reset(std::string("kept"));
  screen->Reset(TwoTeamsOfTwo());
  EXPECT_EQ(screen->uiRule->label->text(), "kept");
}

TEST_F(MatchFixed, PictureOfTwoTeamsOfTwo) {
  Language(SystemLanguage::English);
  screen->Reset(TwoTeamsOfTwo());
  screen->Show(nullptr, 0.2f);
  // Before the introduction ends, so the teams are still standing when the picture is taken.
  StepSeconds(2.8);
  auto picture = Shot("martial_versus_match_fixed.png");
  if (!picture) GTEST_SKIP() << "no headless renderer";
  // Team 1's puppets in red on the left, team 2's in blue on the right: the tops of the upper
  // two heads' rims (80 units from the centre, drawn 1.2 times).
  const engine::Color left = picture->GetPixel(540 - 96, 960 - 96 - 66);
  const engine::Color right = picture->GetPixel(540 + 96, 960 - 96 - 66);
  // Compares the channels with each other, so shading may vary as long as red clearly leads on the
  // left and blue on the right.
  EXPECT_GT(left.r, left.b + 0.3f);
  EXPECT_GT(right.b, right.r + 0.3f);
}

// --- Match result ------------------------------------------------------------------------------

struct MatchResult : VersusScreens {
  MAR_UIMatchResult* screen = nullptr;
  MatchResult() {
    screen = MAR_UIMatchResult::Build(ui->screens.Get())->GetComponent<MAR_UIMatchResult>();
    screen->Init();
    screen->ResetLocalize();
  }
  // Lists the puppets directly under a parent in child order, so an index here matches the index
  // in the expected places. Children without a puppet are passed over.
  std::vector<MAR_UIPuppet*> Under(RectTransform* parent) {
    std::vector<MAR_UIPuppet*> list;
    for (engine::GameObject* child : parent->gameObject()->Children())
      if (auto* p = child->GetComponent<MAR_UIPuppet>()) list.push_back(p);
    return list;
  }
};

TEST_F(MatchResult, WinnersAreCrownedAndADrawCrownsNobody) {
  // One match outcome and what it should look like: title is a translation key, rankColor the
  // index handed to GetRankColor, and places the positions of the crowned puppets in order.
  struct Case {
    uint8_t winTeam;
    std::vector<MAR_UIRoleView> roles;
    size_t crowned;
    const char* title;
    int rankColor;
    engine::ui::TextAnchor align;
    std::vector<Vec2> places;
  } cases[] = {
      {2,
       TwoTeamsOfTwo(),
       2,
       "martial_winners",
       1,
       engine::ui::TextAnchor::MiddleRight,
       {{-70, 0}, {70, 0}}},
      {1,
       {Role(1, 1), Role(2, 2)},
       1,
       "martial_winner",
       1,
       engine::ui::TextAnchor::MiddleRight,
       {{0, 0}}},
      {0, TwoTeamsOfTwo(), 0, "martial_draw", 0, engine::ui::TextAnchor::MiddleCenter, {}},
      // A winning team that no role carries is a draw to look at.
      {3, TwoTeamsOfTwo(), 0, "martial_draw", 0, engine::ui::TextAnchor::MiddleCenter, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.winTeam));
    // Played counts over the whole list, so it is emptied to judge this pass's show alone.
    sounds.clear();
    screen->Reset(c.roles, c.winTeam, false, "M", "");
    std::vector<MAR_UIPuppet*> crowned = Under(screen->winners.Get());
    std::vector<MAR_UIPuppet*> others = Under(screen->losers.Get());
    // An assertion rather than an expectation, because the loop below indexes places by the number
    // of crowned puppets.
    ASSERT_EQ(crowned.size(), c.crowned);
    EXPECT_EQ(others.size(), c.roles.size() - c.crowned);
    for (size_t i = 0; i < crowned.size(); ++i) {
      EXPECT_EQ(crowned[i]->role().team, c.winTeam);
      // Two winners stand 70 to either side of the middle, while a single one stands at 0.
      EXPECT_EQ(Pos(crowned[i]->gameObject()), c.places[i]);
      EXPECT_FLOAT_EQ(Scale(crowned[i]->gameObject()), 1);
    }
    for (MAR_UIPuppet* p : others) EXPECT_FLOAT_EQ(Scale(p->gameObject()), 0.5f);
    EXPECT_EQ(screen->resultLabel->text(), kit::Translate(c.title));
    EXPECT_EQ(screen->resultLabel->color(), ui->GetRankColor(c.rankColor));
    EXPECT_EQ(screen->losersLayout->childAlignment, c.align);
    // Reads the highlight's own flag, as the screen is not shown until the next call.
    EXPECT_EQ(screen->resultHighlight->gameObject()->ActiveSelf(), c.crowned > 0);

    screen->Show(nullptr, 0.2f);
    StepSeconds(0.6);
    EXPECT_EQ(Active(screen->crown->gameObject()), c.crowned > 0);
    EXPECT_EQ(Played("Se_Shine"), c.crowned > 0 ? 1 : 0);
    EXPECT_EQ(Played("Se_Fixed"), 1);
    for (MAR_UIPuppet* p : crowned) EXPECT_EQ(p->motion(), MAR_UIPuppet::Motion::Grad);
    for (MAR_UIPuppet* p : others) EXPECT_EQ(p->motion(), MAR_UIPuppet::Motion::Clap);
    // The pointer is tested first, so a match without a particle counts as no twinkle instead of
    // being dereferenced.
    EXPECT_EQ(screen->twinkleParticle && Active(screen->twinkleParticle->gameObject()),
              c.crowned > 0);

    screen->Hide(nullptr, 0.2f);
    StepSeconds(0.4);
    // Hide must empty both groups, or the next pass would count the old puppets together with the
    // new.
    EXPECT_TRUE(Under(screen->winners.Get()).empty() && Under(screen->losers.Get()).empty());
    EXPECT_FALSE(Active(screen->gameObject()));
  }
}

TEST_F(MatchResult, TheBoxShowsTheRewardAboveTheMissionAndStaysHiddenWithNoText) {
  // The layout follows the reward, not the number of lines: a reward alone gets the same tall box
  // with ribbons as a reward with a mission. Against a mission alone, that box is 40 taller and
  // placed 20 higher.
  struct Case {
    std::string mission, present, shown;
    Vec2 at;
    float height;
    bool ribbons, boxShown;
  } cases[] = {
      {"M", "R", "R\nM", {0, -90}, 110, true, true},
      {"", "R", "R", {0, -90}, 110, true, true},
      {"M", "", "M", {0, -110}, 70, false, true},
      {"", "", "", {0, -110}, 70, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    screen->Reset(TwoTeamsOfTwo(), 1, false, c.mission, c.present);
    EXPECT_EQ(screen->missionLabel->text(), c.shown);
    EXPECT_EQ(screen->mission->anchoredPosition(), c.at);
    EXPECT_FLOAT_EQ(screen->mission->sizeDelta().y, c.height);
    EXPECT_EQ(screen->giftRibbonTR->gameObject()->ActiveSelf(), c.ribbons);
    EXPECT_EQ(screen->giftRibbonBL->gameObject()->ActiveSelf(), c.ribbons);
    screen->Show(nullptr, 0.2f);
    StepSeconds(0.6);
    EXPECT_EQ(Active(screen->mission->gameObject()), c.boxShown);
    // The hide takes effect at once and the step lets it finish before the next pass resets the
    // same screen.
    screen->Hide(nullptr, 0);
    Step();
  }
}

TEST_F(MatchResult, ContinueAppearsOnlyWhenOfferedAndCallsItsListener) {
  for (bool offered : {false, true}) {
    // Counted per pass, so the callback must run once whether or not the button is offered.
    int shown = 0;
    screen->Reset(TwoTeamsOfTwo(), 1, offered, "M", "");
    screen->Show([&] { ++shown; }, 0.2f);
    StepSeconds(0.9);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(Active(screen->continueButton->gameObject()), offered);
    screen->Hide(nullptr, 0);
    Step();
  }
  // Pressed straight through onClick after the screen was hidden, so the handler is tested without
  // relying on visibility.
  screen->continueButton->button->onClick.Invoke();
  StepSeconds(0.3);  // no listener: nothing happens
  int continued = 0;
  // Set long after Init, so the handler has to look the listener up at the time of the press.
  screen->OnContinueListener = [&] { ++continued; };
  screen->continueButton->button->onClick.Invoke();
  StepSeconds(0.3);
  EXPECT_EQ(continued, 1);
}

// The shines sweep over the title and the crown; a window's pass lights only the shape it
// crosses, never the background around it (a bare strip drew a grey bar beside the letters).
TEST_F(MatchResult, TheShinesLightTheTitleAndTheCrownButNotTheBackgroundAroundThem) {
  // The match needs a winner: in a draw the title's highlight is off and there is no crown to
  // shine on.
  screen->Reset(TwoTeamsOfTwo(), 2, true, "M", "");
  screen->Show(nullptr, 0.2f);
  StepSeconds(1.2);
  ExpectShinesLightOnlyTheirShapes("martial_match_result",
                                   {{"title", screen->resultHighlight.Get(), -120},
                                    {"crown", screen->crownHighlight.Get(), -20}});
}

TEST_F(MatchResult, PictureOfTeamTwosWin) {
  Language(SystemLanguage::Japanese);
  // Offering the continue button gives the tap check its target, and having both texts brings up
  // the tall box with its ribbons.
  screen->Reset(TwoTeamsOfTwo(), 2, true, "ミッション達成！", "ごほうび: スタンプ");
  screen->Show(nullptr, 0.2f);
  StepSeconds(1.2);
  auto picture = Shot("martial_versus_match_result.png");
  testsupport::ExpectEveryTapLands(world, "match result", {"ContinueButton"});
  if (!picture) GTEST_SKIP() << "no headless renderer";
  // The crown's gold above the winners (a few sparkles fly over it).
  const int cx = 540, cy = static_cast<int>(960 - (80 + 150 * 2.4f));
  // The centre works out at 960 - (80 + 360) = 520, counted from the top of the picture.
  int gold = 0;
  // Samples every fourth pixel of a 40 by 40 square, 10 * 10 = 100 points.
  for (int y = cy - 20; y < cy + 20; y += 4)
    for (int x = cx - 20; x < cx + 20; x += 4) {
      const engine::Color c = picture->GetPixel(x, y);
      gold += c.r > 0.8f && c.g > 0.6f && c.b < 0.5f;
    }
  // More than half of the 100 samples must be gold, which leaves room for sparkles passing over
  // the crown.
  EXPECT_GT(gold, 50);
}

}  // namespace
}  // namespace martial
