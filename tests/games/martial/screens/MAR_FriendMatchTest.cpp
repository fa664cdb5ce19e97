// Whole friend matches on the in-process room backend through the real friend screens: every
// button is pressed as a finger would press it, through each member's event system, and the
// plays run to their time-out on the members' own clocks.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/Screen.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "games/martial/core/MAR_GameControllerConstants.h"
#include "games/martial/flow/MAR_FlowRoom.h"
#include "games/martial/screens/MAR_UIButton.h"
#include "games/martial/screens/MAR_UIGame.h"
#include "games/martial/screens/MAR_UIModeSelector.h"
#include "games/martial/screens/MAR_UIPaging.h"
#include "games/martial/screens/MAR_UIResult.h"
#include "games/martial/screens/MAR_UIRoleAssignment.h"
#include "games/martial/screens/MAR_UIScoreBoard.h"
#include "games/martial/screens/MAR_UIScoreButtons.h"
#include "games/martial/screens/MAR_UIScoreOne.h"
#include "games/martial/screens/MAR_UITeam.h"
#include "games/martial/screens/MAR_UITeamScore.h"
#include "games/martial/screens/MAR_UITutorial.h"
#include "games/martial/world/MAR_Role.h"
#include "support/LoggedWorld.h"

namespace martial::testing {
namespace {

using S = MAR_MatchState;
using C = MAR_GameControllerConstants;
using ButtonOf = std::function<MAR_UIButton*(MAR_UIController&)>;

// A play of 60 s on the members' clocks, with the seconds its clock items may add and its
// finish, at 30 frames a second.
constexpr int kPlayFrames = 150 * 30;

MAR_UIModeSelector* Selector(MAR_UIController& ui) {
  return dynamic_cast<MAR_UIModeSelector*>(ui.uiModeSelector.Get());
}
MAR_UIResult* Result(MAR_UIController& ui) {
  return dynamic_cast<MAR_UIResult*>(ui.uiResult.Get());
}
MAR_UIScoreBoard* Board(MAR_UIController& ui) {
  return dynamic_cast<MAR_UIScoreBoard*>(ui.uiScoreBoard.Get());
}
MAR_UIScoreOne* ScoreOne(MAR_UIController& ui) {
  return dynamic_cast<MAR_UIScoreOne*>(ui.uiScoreOne.Get());
}

const ButtonOf kModeOk = [](MAR_UIController& ui) { return Selector(ui)->okButton.Get(); };
const ButtonOf kModeNext = [](MAR_UIController& ui) {
  return Selector(ui)->uiArrow->rightButton.Get();
};
const ButtonOf kRolesOk = [](MAR_UIController& ui) {
  return dynamic_cast<MAR_UIRoleAssignment*>(ui.uiRoleAssignment.Get())->okButton.Get();
};
const ButtonOf kSkip = [](MAR_UIController& ui) {
  return ui.uiGame->uiTutorial->skipButton.Get();
};
const ButtonOf kResultOk = [](MAR_UIController& ui) { return Result(ui)->okButton.Get(); };
const ButtonOf kContinue = [](MAR_UIController& ui) {
  return Board(ui)->scoreButtons->continueButton.Get();
};

// One row of the score board as a member sees it.
struct Row {
  uint8_t team;
  int score;
  bool operator==(const Row& o) const { return team == o.team && score == o.score; }
};
std::ostream& operator<<(std::ostream& out, const Row& r) {
  return out << "team " << int(r.team) << ": " << r.score;
}

class MAR_FriendMatch : public MAR_FlowRoom {
 protected:
  // The members launched with the content's stages, on a phone-sized screen each.
  bool Launch(int count) {
    if (!LaunchFriends(count)) return false;
    const std::string stages = MartialDataText("MARStageData.json");
    InEach([&](Player& p) {
      engine::Screen::SetSize(1080, 1920);
      p.game->stage->stageDataJson = stages;
    });
    return true;
  }

  // The member's screen as the player draws it, written under the test output.
  void Shot(Player& p, const std::string& name) {
    In(*p.member, [&] {
      engine::render::HeadlessRenderer renderer(1080, 1920);
      if (!renderer.Ok()) return;
      renderer.Render(*p.member->world);
      EXPECT_TRUE(renderer.SaveScreenshot(LoggedWorld::OutputPath(name))) << name;
    });
  }

  // Whether the button is shown whole and takes presses.
  static bool Pressable(MAR_UIButton* b) {
    if (!b || !b->gameObject()->ActiveInHierarchy() || !b->interactable()) return false;
    for (engine::GameObject* go = b->gameObject(); go; go = go->Parent())
      if (go->transform().LocalScale().x < 0.99f) return false;
    return true;
  }

  // Where a finger presses the button: its middle, in screen pixels.
  static engine::Vec2 Middle(MAR_UIButton* b) {
    auto* rt = engine::ui::RectTransform::Of(b->gameObject());
    return engine::ui::RectTransformUtility::WorldToScreenPoint(
        *rt, rt->transform().TransformPoint({0, 0, 0}));
  }
  // Whether a finger on the button's middle reaches the button first (no gate or screen over it).
  static bool Reachable(MAR_UIButton* b) {
    if (!Pressable(b)) return false;
    std::vector<engine::ui::RaycastResult> hits;
    engine::ui::EventSystem::Current().RaycastAll(Middle(b), hits);
    if (hits.empty()) return false;
    for (engine::GameObject* go = hits.front().gameObject.Get(); go; go = go->Parent())
      if (go == b->gameObject()) return true;
    return false;
  }

  // Waits until the member's button can be reached, then taps its middle on the screen.
  // With a name, the screen is shot just before the press.
  bool Press(Player& p, const ButtonOf& button, int frames = 300, const std::string& shot = "") {
    auto ready = [&] {
      bool ok = false;
      In(*p.member, [&] { ok = Reachable(button(*p.ui)); });
      return ok;
    };
    if (!rig.RunUntil(ready, frames)) return false;
    if (!shot.empty()) {
      rig.Step(15);  // the screen's fades have ended
      Shot(p, shot);
    }
    In(*p.member, [&] { engine::ui::EventSystem::Current().SimulateClick(Middle(button(*p.ui))); });
    rig.Step(2);
    return true;
  }

  bool AllPlaying(int playCount, int frames = 900) {
    return rig.RunUntil(
        [&] {
          for (auto& p : _players)
            if (p->room->PlayCount() != playCount || p->room->Status() != S::Go) return false;
          return true;
        },
        frames);
  }
  // Every member's screen of `state` shown with its buttons in place.
  bool AllShown(S state, const std::function<bool(Player&)>& shown, int frames) {
    if (!AllIn(state, frames)) return false;
    return rig.RunUntil(
        [&] {
          for (auto& p : _players) {
            bool ok = false;
            In(*p->member, [&] { ok = shown(*p); });
            if (!ok) return false;
          }
          return true;
        },
        300);
  }

  static std::vector<int> Ranks(Player& p) {
    std::vector<int> out;
    for (const auto& role : p.game->roleList) out.push_back(role->rank);
    return out;
  }
  static std::vector<std::string> Earns(Player& p) {
    std::vector<std::string> out;
    for (const auto& box : *Result(*p.ui)->teamList) out.push_back(box->earnLabel->text());
    return out;
  }
  static std::vector<Row> Rows(Player& p) {
    std::vector<Row> out;
    for (const auto& row : Board(*p.ui)->teamScoreList) out.push_back({row->team(), row->score()});
    return out;
  }

  // A play from its start to the score board: the round result on every member with the same
  // ranks and points, the master's OK, and the same board everywhere; returns the board.
  std::vector<Row> PlayToTheBoard() {
    const bool result = AllShown(
        S::Result, [](Player& p) { return Result(*p.ui)->teamList.has_value(); }, kPlayFrames);
    EXPECT_TRUE(result);
    if (!result) return {};
    rig.Step(90);  // the earns pop in, one box after the other
    // Every member shows the earns of the master's table and ranks the roles alike; members
    // of one rank read one placing.
    std::vector<std::string> earned;
    for (size_t r = 0; r < Master().game->roleList.size(); ++r)
      earned.push_back(std::to_string(Master().room->GetRoleEarn(static_cast<int>(r))));
    const std::vector<int> ranks = Ranks(Master());
    EXPECT_EQ(ranks.size(), 3u);
    InEach([&](Player& p) {
      EXPECT_EQ(Ranks(p), ranks) << p.name;
      EXPECT_EQ(Earns(p), earned) << p.name;
    });
    std::vector<std::pair<int, std::string>> placings;  // each member's own rank and placing
    InEach([&](Player& p) {
      const MAR_Role* own = p.game->GetLocalRole();
      ASSERT_TRUE(own) << p.name;
      placings.emplace_back(own->rank, Result(*p.ui)->rankLabel->text());
    });
    for (const auto& a : placings)
      for (const auto& b : placings)
        EXPECT_EQ(a.first == b.first, a.second == b.second) << a.second << " and " << b.second;
    EXPECT_TRUE(Press(Master(), kResultOk, 300, "martial_flow_round_result.png"));

    const bool board = AllShown(
        S::Score, [](Player& p) { return Board(*p.ui)->teamScoreList.size() == 3; }, 300);
    EXPECT_TRUE(board);
    if (!board) return {};
    rig.Step(60);  // the points fly into the totals
    const std::vector<Row> rows = Rows(Master());
    InEach([&](Player& p) { EXPECT_EQ(Rows(p), rows) << p.name; });
    for (size_t i = 1; i < rows.size(); ++i) EXPECT_GE(rows[i - 1].score, rows[i].score);
    const std::vector<int32_t> fixed = Master().room->FixedScores();
    for (const Row& row : rows) {
      EXPECT_LT(row.team, fixed.size());
      if (row.team < fixed.size()) {
        EXPECT_EQ(fixed[row.team], row.score) << row;
      }
    }
    EXPECT_TRUE(Press(Master(), kContinue, 300, "martial_flow_score_board.png"));
    return rows;
  }
};

TEST_P(MAR_FriendMatch, ThreeFriendsPlayTheTutorialAndTwoBattlesToTheSameBoardsEverywhere) {
  ASSERT_TRUE(Launch(3));
  Player& master = Master();
  // The selector opens on Battle, which recommends three; only the master gets OK.
  ASSERT_TRUE(Press(master, kModeOk, 300, "martial_flow_mode_selector.png"));
  for (Player* other : Others()) EXPECT_FALSE(Pressable(kModeOk(*other->ui)));
  ASSERT_TRUE(AllIn(S::RoleAssignment));
  InEach([](Player& p) {
    ASSERT_TRUE(p.ui->currentModeData);
    EXPECT_EQ(p.ui->currentModeData->mode, C::ModeSingle);
  });
  ASSERT_TRUE(Press(master, kRolesOk, 300, "martial_flow_role_assignment.png"));
  ASSERT_TRUE(AllIn(S::RoleFixed));
  rig.Step(45);  // the figure has risen
  Shot(*Others().front(), "martial_flow_role_fixed.png");

  // The tutorial: every member skips it and its barrier plans the first play.
  ASSERT_TRUE(AllPlaying(1, 1200));
  InEach([](Player& p) {
    EXPECT_EQ(p.room->RuleType(), C::RuleTypeTutorial);
    EXPECT_EQ(p.game->roleList.size(), 3u);
  });
  for (auto& p : _players)
    ASSERT_TRUE(Press(*p, kSkip, 300, p->Master() ? "martial_flow_tutorial.png" : "")) << p->name;
  ASSERT_TRUE(AllPlaying(2));
  InEach([](Player& p) { EXPECT_NE(p.room->RuleType(), C::RuleTypeTutorial); });

  const std::vector<Row> first = PlayToTheBoard();
  ASSERT_FALSE(HasFailure());
  ASSERT_TRUE(AllPlaying(3));
  // The next play carries the first board's totals on every member.
  InEach([&](Player& p) {
    const std::vector<int32_t> totals = p.room->TotalScores();
    for (const Row& row : first) {
      ASSERT_LT(row.team, totals.size());
      EXPECT_EQ(totals[row.team], row.score) << p.name << " " << row;
    }
  });
  PlayToTheBoard();
  ASSERT_TRUE(AllPlaying(4));
}

TEST_P(MAR_FriendMatch, TwoFriendsClimbDownOnePuppetAndSeeTheSameMetres) {
  ASSERT_TRUE(Launch(2));
  Player& master = Master();
  // Page on from Battle to the climb-down.
  for (int page = 0; page < 8; ++page) {
    bool there = false;
    In(*master.member, [&] {
      const MAR_ModeData* mode = Selector(*master.ui)->GetCurrentModeData();
      there = mode && mode->mode == C::ModeClimbDown;
    });
    if (there) break;
    ASSERT_TRUE(Press(master, kModeNext));
    rig.Step(10);
  }
  ASSERT_TRUE(Press(master, kModeOk));
  ASSERT_TRUE(AllPlaying(1, 1200));
  InEach([&](Player& p) {
    ASSERT_EQ(p.game->roleList.size(), 1u);
    const auto& limbs = p.game->roleList[0]->limbActorNumbers;
    EXPECT_NE(std::find(limbs.begin(), limbs.end(), P(0).Actor()), limbs.end());
    EXPECT_NE(std::find(limbs.begin(), limbs.end(), P(1).Actor()), limbs.end());
  });
  for (auto& p : _players) ASSERT_TRUE(Press(*p, kSkip)) << p->name;
  ASSERT_TRUE(AllPlaying(2));
  InEach([](Player& p) { EXPECT_EQ(p.room->RuleType(), C::RuleTypeClimbDown); });

  ASSERT_TRUE(AllShown(
      S::ScoreOne,
      [](Player& p) { return ScoreOne(*p.ui)->scoreLabel->gameObject()->ActiveInHierarchy(); },
      kPlayFrames));
  const int metres = master.room->Meter();
  const std::string shown = std::to_string(metres) + "<size=36>m</size>";
  InEach([&](Player& p) {
    EXPECT_EQ(p.room->Meter(), metres) << p.name;
    EXPECT_EQ(p.game->roleList[0]->score, metres) << p.name;
    EXPECT_EQ(ScoreOne(*p.ui)->scoreLabel->text(), shown) << p.name;
  });
  // The master's continue plans the next climb.
  ASSERT_TRUE(Press(
      master, [](MAR_UIController& ui) { return ScoreOne(ui)->scoreButtons->continueButton.Get(); },
      300, "martial_flow_score_one.png"));
  ASSERT_TRUE(AllPlaying(3));
}

INSTANTIATE_TEST_SUITE_P(Backends, MAR_FriendMatch, ::testing::Values(roomtest::Backend::InProcess),
                         [](const auto& info) { return roomtest::BackendName(info.param); });

}  // namespace
}  // namespace martial::testing
