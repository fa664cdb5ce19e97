/*
 * Checks how the row of player icons is built from the game record and how it reacts to later
 * records. A test merges a record, calls Init to build the row, then brings in a change through
 * Merge, UpdateUI or Push. The result is read from the active parts of the icons, their order,
 * their positions and the last computed rank change. Positions are read after a frame of zero
 * length, which lays the row out without moving any animation on.
 */
#include <gtest/gtest.h>

#include "BQPlayFixture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "frame/data/ApplicationDataManager.h"
#include "frame/util/StringExtensions.h"
#include "games/buzzer_quiz/play/BQMyScoreInfoView.h"
#include "ui/icons/PlayerIconTemplates.h"
#include "ui/icons/PlayerIconWithScore.h"

namespace buzzer_quiz::testing {
namespace {

using Icon = common::PlayerIconWithScore;

// What an icon of the kit's template shows, read from its parts.
bool Shows(const Icon* icon, const char* part) {
  // A part that isn't found counts as hidden, so a misspelt name would satisfy a check that
  // expects it hidden.
  engine::GameObject* o = icon->gameObject()->FindDeep(part);
  return o && o->ActiveSelf();
}
std::string FrameOf(const Icon* icon) {
  // The first active frame wins, and an empty string means that none of the three is active.
  for (const char* frame : {"Frame_White", "Frame_Yellow", "Frame_TranslucentWhite"})
    if (Shows(icon, frame)) return frame;
  return "";
}
engine::Color ScoreColor(const Icon* icon) { return icon->ScoreText()->color(); }

class BQPlayerIconManagerTest : public BQPlayFixture {
 protected:
  // Points go to the players of Game() by position: {2, 4, 4} gives Self 2, Other 4 and Third 4.
  // Pass at most three values, since a fourth would create an entry without a user id.
  static nlohmann::json WithPoints(std::vector<int> points, int endScore = 10) {
    nlohmann::json r = Game();
    r["end_score"] = endScore;
    for (size_t i = 0; i < points.size(); ++i) r["player_data"][i]["point"] = points[i];
    return r;
  }
  using Change = std::pair<int32_t, int>;
  // Plain pairs can be compared with a literal list. A positive change is the number of places
  // gained, a negative one the places lost.
  static std::vector<Change> Changes(
      const std::vector<BQPlayerIconManager::ChangeIconsParam::RankChange>& list) {
    std::vector<Change> out;
    for (const auto& c : list) out.emplace_back(c.userID, c.rankChange);
    return out;
  }
  std::vector<int32_t> Order() const {
    std::vector<int32_t> ids;
    for (auto* icon : icons->Icons()) ids.push_back(icon->UserID());
    return ids;
  }
};

TEST_F(BQPlayerIconManagerTest, IconsFollowTheRankingWithTiesInRecordOrderAndFramesBySeat) {
  engine::World::Scope scope(player.world);
  // Other and Third tie at 4, and Other comes first because it is earlier in the record. Self,
  // with 2 points, is last and has rank 3.
  nlohmann::json r = WithPoints({2, 4, 4});
  r["answer_user_id"] = Third;
  // Status 1 makes Third the player who is answering, which gives its icon the yellow frame. The
  // local seat has the white frame and the remaining player the translucent one.
  r["answer_status"] = 1;
  Merge(r);
  icons->Init(data->GameData());
  // Init builds the row but leaves it hidden until Show.
  EXPECT_FALSE(icons->IsShown());
  icons->Show();
  EXPECT_EQ(Order(), (std::vector<int32_t>{Other, Third, Self}));
  auto list = icons->Icons();
  EXPECT_EQ(FrameOf(list[0]), "Frame_TranslucentWhite");
  EXPECT_EQ(FrameOf(list[1]), "Frame_Yellow");
  EXPECT_EQ(FrameOf(list[2]), "Frame_White");
  EXPECT_EQ(list[0]->ScoreText()->text(), "4");
  EXPECT_EQ(list[0]->NameText()->text(), "Ben");
  EXPECT_FLOAT_EQ(list[0]->transform().LocalScale().x, BQPlayerIconManager::IconScale);
  ASSERT_NE(icons->ScoreInfoView(), nullptr);
  EXPECT_EQ(icons->ScoreInfoView()->_rankText->text(), "3");
}

TEST_F(BQPlayerIconManagerTest, NearWinnersGetTheYellowScoreAndTheLocalOneTheMarkUntilItHasWon) {
  engine::World::Scope scope(player.world);
  const engine::Color yellow = StringExtensions::ToColor("#F8D34F");
  struct Case {
    int selfPoints;
    bool mark;
    bool yellowLabel;
  };
  // With an end score of 10, a player on 6 is not near the win, one on 8 is, and one on 10 has
  // already won. The winning case has to stay last, because the check after the loop reads the
  // view it leaves behind.
  for (const Case& c : {Case{6, false, false}, Case{8, true, true}, Case{10, false, true}}) {
    Merge(WithPoints({c.selfPoints, 8, 0}));
    // The row is emptied first so that each case is built anew from its own record.
    icons->Clear();
    icons->Init(data->GameData());
    EXPECT_EQ(icons->ScoreInfoView()->IsRiichi(), c.mark) << c.selfPoints;
    if (c.selfPoints != 10) {
      EXPECT_EQ(icons->ScoreInfoView()->PointColor() == yellow, c.yellowLabel) << c.selfPoints;
    }
    for (auto* icon : icons->Icons()) {
      // Other stays at 8 points and Third at 0 in every case, so their colours must not depend on
      // the local score.
      if (icon->UserID() == Other) {
        EXPECT_EQ(ScoreColor(icon), yellow);
      } else if (icon->UserID() == Third) {
        EXPECT_EQ(ScoreColor(icon), engine::Color::White());
      }
    }
  }
  // At the winning score the mark goes and the colour stays.
  EXPECT_EQ(icons->ScoreInfoView()->PointColor(), yellow);
}

TEST_F(BQPlayerIconManagerTest, AWrongAnswerGreysTheIconAndALeaverShowsTheDisconnectMark) {
  engine::World::Scope scope(player.world);
  Merge(Game());
  icons->Init(data->GameData());
  // Third is in the same list as Other but is also dropped from user_ids. Having left takes
  // precedence: its icon gets the disconnect mark and not the grey look.
  nlohmann::json r = Judged(Other, {6}, 3, {Other, Third});
  r["user_ids"] = {Self, Other};
  Merge(r);  // the update listener applies the status
  for (auto* icon : icons->Icons()) {
    EXPECT_EQ(Shows(icon, "Inactive"), icon->UserID() == Other) << icon->UserID();
    EXPECT_EQ(Shows(icon, "Disconnect"), icon->UserID() == Third) << icon->UserID();
    if (icon->UserID() == Third) {
      EXPECT_TRUE(Shows(icon, "DisconnectText"));
    }
  }
  // A rebuild starts from clean icons and applies the same status again.
  icons->UpdateUI(data->GameData());
  for (auto* icon : icons->Icons())
    EXPECT_FALSE(Shows(icon, "Inactive") && icon->UserID() != Other);
}

TEST_F(BQPlayerIconManagerTest, ACorrectAnswerAnimatesTheRankChangeBeforeTheRowIsRebuilt) {
  engine::World::Scope scope(player.world);
  Merge(WithPoints({4, 2, 0}));
  icons->Init(data->GameData());
  icons->Show();
  // Third goes from 0 to 6 points and so from third place to first, a gain of two places. Self and
  // Other each lose one.
  nlohmann::json after = WithPoints({4, 2, 6});
  after["answer_user_id"] = Third;
  after["answer_status"] = 2;
  // Without this layout pass the first icon's position would not yet be a settled one to compare
  // with at the end.
  player.Frame(0);
  const float firstX = icons->Icons()[0]->transform().LocalPosition().x;
  Push(Constants::NetworkDataType::Answer, after);
  // On a correct answer the riser is in the focus list, and the players it pushes back are in the
  // move list.
  EXPECT_EQ(Changes(icons->LastRankChange().focusList), (std::vector<Change>{{Third, 2}}));
  EXPECT_EQ(Changes(icons->LastRankChange().moveList),
            (std::vector<Change>{{Self, -1}, {Other, -1}}));
  // The data has changed but the row hasn't: the rebuild waits until the animation is over.
  EXPECT_EQ(Order(), (std::vector<int32_t>{Self, Other, Third}));
  // Halfway the riser is enlarged and sliding to the front; the row keeps its order.
  Run(0.55);
  Icon* riser = icons->IconView()->GetIcon(Third);
  EXPECT_GT(riser->transform().LocalScale().x, 1.2f);
  EXPECT_LT(riser->transform().LocalPosition().x,
            icons->IconView()->GetIconByIndex(1)->transform().LocalPosition().x);
  EXPECT_EQ(Order(), (std::vector<int32_t>{Self, Other, Third}));
  // By now 1.25 seconds have passed since the push, enough for the animation to end and the row to
  // be rebuilt.
  Run(0.7);
  EXPECT_EQ(Order(), (std::vector<int32_t>{Third, Self, Other}));
  player.Frame(0);
  // The new leader must stand exactly where the old one stood, with no offset left over from the
  // slide.
  EXPECT_NEAR(icons->Icons()[0]->transform().LocalPosition().x, firstX, 0.5f);
}

TEST_F(BQPlayerIconManagerTest, AWrongAnswerThatDropsAPlayerPlaysTheRankDownBeforeTheRebuild) {
  engine::World::Scope scope(player.world);
  // Both have 4 points, so Self leads only by its place in the record; losing 2 points puts it
  // behind Other.
  Merge(WithPoints({4, 4, 0}));
  icons->Init(data->GameData());
  icons->Show();
  // A record where the first player lost points and fell behind the second.
  nlohmann::json after = WithPoints({2, 4, 0});
  after["answer_user_id"] = Self;
  after["answer_status"] = 3;
  Push(Constants::NetworkDataType::Answer, after);
  // On a wrong answer the roles turn round: the player who falls is in the focus list and the one
  // who gains the place is in the move list.
  EXPECT_EQ(Changes(icons->LastRankChange().focusList), (std::vector<Change>{{Self, -1}}));
  EXPECT_EQ(Changes(icons->LastRankChange().moveList), (std::vector<Change>{{Other, 1}}));
  Run(0.35);
  // The falling icon dips more than 200 units below the other and keeps its normal size, unlike a
  // riser, which is enlarged.
  EXPECT_LT(icons->IconView()->GetIcon(Self)->transform().LocalPosition().y,
            icons->IconView()->GetIcon(Other)->transform().LocalPosition().y - 200);
  EXPECT_FLOAT_EQ(icons->IconView()->GetIcon(Self)->transform().LocalScale().x,
                  BQPlayerIconManager::IconScale);
  EXPECT_EQ(Order(), (std::vector<int32_t>{Self, Other, Third}));
  Run(0.9);
  EXPECT_EQ(Order(), (std::vector<int32_t>{Other, Self, Third}));
}

TEST_F(BQPlayerIconManagerTest, AnAnswerThatMovesNobodyAndAnAcceptedCharacterPlayNoAnimation) {
  engine::World::Scope scope(player.world);
  Merge(WithPoints({4, 2, 0}));
  icons->Init(data->GameData());
  bool done = false;
  // The same list before and after means that nobody moves. The callback must then run within the
  // call, as no frame follows before the check.
  icons->PlayRankChangeAnimation(data->GameData().player_data, data->GameData().player_data, true,
                                 [&] { done = true; });
  EXPECT_TRUE(done);
  nlohmann::json answering = Judged(Self, {0}, 1);
  Push(Constants::NetworkDataType::Answer, answering);
  EXPECT_TRUE(icons->LastRankChange().focusList.empty());
  // Movement in one direction only: no animation, the row is rebuilt at once.
  nlohmann::json ahead = WithPoints({6, 2, 0});
  // Self leads already and goes from 4 to 6, so no place changes. The new score is on the icon
  // without any time passing.
  ahead["answer_user_id"] = Self;
  ahead["answer_status"] = 2;
  Push(Constants::NetworkDataType::Answer, ahead);
  EXPECT_TRUE(icons->LastRankChange().focusList.empty());
  EXPECT_EQ(icons->Icons()[0]->ScoreText()->text(), "6");
}

TEST_F(BQPlayerIconManagerTest, AnObserverSeesTheOwnersSeatAndCannotScroll) {
  engine::World::Scope scope(player.world);
  player.app->SetIsObserver(true);
  // The observer is given Third's id and no ownership, so the white frame on Self can't come from
  // a match with the local id. The rank shown is Self's too: 0 points, third place.
  common::UserDataManager::SetUserID(Third);
  common::UserDataManager::SetIsOwner(false);
  Merge(WithPoints({0, 2, 4}));
  icons->Init(data->GameData());
  auto* scroll = icons->IconView()->GetComponent<engine::ui::ScrollRect>();
  ASSERT_NE(scroll, nullptr);
  EXPECT_FALSE(scroll->horizontal);
  EXPECT_EQ(FrameOf(icons->IconView()->GetIcon(Self)), "Frame_White");
  EXPECT_EQ(FrameOf(icons->IconView()->GetIcon(Third)), "Frame_TranslucentWhite");
  EXPECT_EQ(icons->ScoreInfoView()->_rankText->text(), "3");
  // The seat becomes the owning player again before the rebuild, which must turn scrolling back on
  // in the same ScrollRect.
  player.app->SetIsObserver(false);
  common::UserDataManager::SetUserID(Self);
  common::UserDataManager::SetIsOwner(true);
  icons->Clear();
  icons->Init(data->GameData());
  EXPECT_TRUE(scroll->horizontal);
}

TEST_F(BQPlayerIconManagerTest, AFewPlayersSitInTheMiddleAndManyScrollFromTheLeaders) {
  engine::World::Scope scope(player.world);
  Merge(WithPoints({0, 2, 4}));
  icons->Init(data->GameData());
  icons->Show();
  player.Frame(0);
  auto* content = engine::ui::RectTransform::Of(icons->IconView()->ContentRoot());
  auto* viewport = icons->IconView()->GetComponent<engine::ui::ScrollRect>()->viewport.Get();
  // Corner 0 lies on the left edge and corner 2 on the right edge.
  auto corner = [](engine::ui::RectTransform* r, int i) {
    engine::Vec3 c[4];
    r->GetWorldCorners(c);
    return c[i].x;
  };
  auto leftOf = [&](engine::ui::RectTransform* r) { return corner(r, 0); };
  auto rightOf = [&](engine::ui::RectTransform* r) { return corner(r, 2); };
  // Equal gaps on both sides mean that the row is centred.
  EXPECT_NEAR(leftOf(content) - leftOf(viewport), rightOf(viewport) - rightOf(content), 1.0f);

  nlohmann::json many = WithPoints({0, 2, 4});
  // Six more players with points equal to their ids make nine icons, led by player 9.
  for (int32_t id = 4; id <= 9; ++id) {
    many["player_data"].push_back({{"user_id", id}, {"point", id}, {"can_answer", true}});
    many["user_ids"].push_back(id);
  }
  Merge(many);
  icons->UpdateUI(data->GameData());
  player.Frame(0);
  EXPECT_EQ(icons->Icons().size(), 9u);
  EXPECT_EQ(icons->Icons()[0]->UserID(), 9);
  // The row is now wider than its viewport and starts at the left edge, so the leaders are in view
  // and the rest is reached by scrolling.
  EXPECT_GT(rightOf(content), rightOf(viewport));
  EXPECT_NEAR(leftOf(content), leftOf(viewport), 1.0f);
  EXPECT_TRUE(icons->IconView()->GetComponent<engine::ui::ScrollRect>()->horizontal);
}

}  // namespace
}  // namespace buzzer_quiz::testing
