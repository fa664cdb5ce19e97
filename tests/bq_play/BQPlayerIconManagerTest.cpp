/*
 * Checks the row of player icons and the local player's score panel against game records. Merge
 * puts a record into the game data, and Init builds the row from it; later merges and pushed
 * Answer messages reach the icons through the update listener. The tests read back order, frame,
 * colour and marks, and for rank changes also the focus and move lists that the manager last
 * animated.
 */
#include <gtest/gtest.h>

#include "BQPlayFixture.h"
#include "engine/ui/Text.h"
#include "frame/StringExtensions.h"
#include "games/buzzer_quiz/play/BQMyScoreInfoView.h"
#include "games/buzzer_quiz/play/BQPlayerBadge.h"

namespace buzzer_quiz::testing {
namespace {

class BQPlayerIconManagerTest : public BQPlayFixture {
 protected:
  // Points go by position in the record, not by user id: {2, 4, 4} gives Self 2, Other 4 and Third
  // 4. Give no more values than the record has players; players beyond a shorter list keep the
  // points from Game().
  static nlohmann::json WithPoints(std::vector<int> points, int endScore = 10) {
    nlohmann::json r = Game();
    r["end_score"] = endScore;
    for (size_t i = 0; i < points.size(); ++i) r["player_data"][i]["point"] = points[i];
    return r;
  }
  std::vector<int32_t> Order() const {
    std::vector<int32_t> ids;
    for (auto* icon : icons->Icons()) ids.push_back(icon->UserID());
    return ids;
  }
};

TEST_F(BQPlayerIconManagerTest, IconsFollowTheRankingWithTiesInRecordOrderAndFramesBySeat) {
  engine::World::Scope scope(player.world);
  // Other and Third tie on 4 and keep their record order, so Self with 2 comes last and its panel
  // shows rank 3. Third holds the answer and gets the yellow frame, Self the white one, and the
  // remaining player the translucent one.
  nlohmann::json r = WithPoints({2, 4, 4});
  r["answer_user_id"] = Third;
  r["answer_status"] = 1;
  Merge(r);
  icons->Init(data->GameData());
  // Init builds the row but leaves it hidden until Show.
  EXPECT_FALSE(icons->IsShown());
  icons->Show();
  EXPECT_EQ(Order(), (std::vector<int32_t>{Other, Third, Self}));
  auto list = icons->Icons();
  EXPECT_EQ(list[0]->Frame(), BQPlayerBadge::FrameColor::TranslucentWhite);
  EXPECT_EQ(list[1]->Frame(), BQPlayerBadge::FrameColor::Yellow);
  EXPECT_EQ(list[2]->Frame(), BQPlayerBadge::FrameColor::White);
  EXPECT_EQ(list[0]->ScoreText(), "4");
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
  // The winning score is 10. With 6 points Self is not near it, with 8 it gets both mark and
  // colour, and with 10 it has won, so the mark goes. Other stays at 8 and Third at 0 to give a
  // yellow and a white icon in each round.
  for (const Case& c : {Case{6, false, false}, Case{8, true, true}, Case{10, false, true}}) {
    Merge(WithPoints({c.selfPoints, 8, 0}));
    // Clears the row of the previous round before Init builds it again.
    icons->Clear();
    icons->Init(data->GameData());
    EXPECT_EQ(icons->ScoreInfoView()->IsRiichi(), c.mark) << c.selfPoints;
    // The colour at 10 points is checked once after the loop, whose last round leaves the panel in
    // that state.
    if (c.selfPoints != 10) {
      EXPECT_EQ(icons->ScoreInfoView()->PointColor() == yellow, c.yellowLabel) << c.selfPoints;
    }
    for (auto* icon : icons->Icons()) {
      if (icon->UserID() == Other) {
        EXPECT_EQ(icon->ScoreColor(), yellow);
      } else if (icon->UserID() == Third) {
        EXPECT_EQ(icon->ScoreColor(), engine::Color::White());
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
  nlohmann::json r = Judged(Other, {6}, 3, {Other, Third});
  // Third is missing from the record's user_ids but still has an icon, which is what makes it a
  // leaver.
  r["user_ids"] = {Self, Other};
  Merge(r);  // the update listener applies the status
  for (auto* icon : icons->Icons()) {
    EXPECT_EQ(icon->IsDeactivated(), icon->UserID() == Other) << icon->UserID();
    EXPECT_EQ(icon->IsDisconnected(), icon->UserID() == Third) << icon->UserID();
  }
  // Applying the same record again must not grey anyone but Other.
  icons->UpdateUI(data->GameData());
  for (auto* icon : icons->Icons()) EXPECT_FALSE(icon->IsDeactivated() && icon->UserID() != Other);
}

TEST_F(BQPlayerIconManagerTest, ACorrectAnswerAnimatesTheRankChangeBeforeTheRowIsRebuilt) {
  engine::World::Scope scope(player.world);
  Merge(WithPoints({4, 2, 0}));
  icons->Init(data->GameData());
  // Third goes from 0 to 6 points and from third place to first, while Self and Other each drop by
  // one.
  nlohmann::json after = WithPoints({4, 2, 6});
  after["answer_user_id"] = Third;
  after["answer_status"] = 2;
  // Arrives as an Answer message instead of a plain merge, as that is the path that plays the
  // animation.
  Push(Constants::NetworkDataType::Answer, after);
  using RC = BQPlayerIconManager::RankChange;
  // Positive numbers are places gained: Third rises by 2 and the two it passes get -1.
  EXPECT_EQ(icons->LastFocus(), (std::vector<RC>{{Third, 2}}));
  EXPECT_EQ(icons->LastMove(), (std::vector<RC>{{Self, -1}, {Other, -1}}));
  // The row keeps its old order while the animation plays and is rebuilt only afterwards, here
  // within 0.7 s.
  EXPECT_EQ(Order(), (std::vector<int32_t>{Self, Other, Third}));
  Run(0.7);
  EXPECT_EQ(Order(), (std::vector<int32_t>{Third, Self, Other}));
}

TEST_F(BQPlayerIconManagerTest, AnAnswerThatMovesNobodyAndAnAcceptedCharacterPlayNoAnimation) {
  engine::World::Scope scope(player.world);
  Merge(WithPoints({4, 2, 0}));
  icons->Init(data->GameData());
  bool done = false;
  // Equal lists before and after leave nothing to animate, so the callback has to run inside the
  // call; no frame passes before the check.
  icons->PlayRankChangeAnimation(data->GameData().player_data, data->GameData().player_data, true,
                                 [&] { done = true; });
  EXPECT_TRUE(done);
  nlohmann::json answering = Judged(Self, {0}, 1);
  Push(Constants::NetworkDataType::Answer, answering);
  EXPECT_TRUE(icons->LastFocus().empty());
}

}  // namespace
}  // namespace buzzer_quiz::testing
