/*
 * Checks a row of player icons: finding icons, laying them out, and the timed animations that
 * reorder them on screen. The fixture adds users 1 to 4 and records their resting positions, and
 * the tests compare against these after stepping to chosen times. The animations move icons
 * without changing the list order, so GetIcon and GetIconByIndex answer the same before and after.
 * A last test builds the row through the template catalog, which has to be registered first.
 */
#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollRect.h"
#include "frame/scenes/Template.h"
#include "tests/ui/widgets/WidgetTestWorld.h"
#include "ui/icons/PlayerIconScrollView.h"
#include "ui/icons/PlayerIconTemplates.h"
#include "ui/widgets/WidgetKit.h"

namespace {

using common::PlayerIconScrollView;
using common::PlayerIconTemplates;
using Param = PlayerIconScrollView::ChangeIconsParam;

// The array x holds the resting position of user i + 1 at index i, and y0 is the row's resting
// height; both are the baseline for the animation checks.
struct PlayerIconScrollViewTest : WidgetTestWorld {
  PlayerIconScrollView* row = nullptr;
  float x[4] = {};
  float y0 = 0;

  PlayerIconScrollViewTest() {
    row = PlayerIconTemplates::BuildPlayerIconScrollView(canvas)
              ->GetComponent<PlayerIconScrollView>();
    for (int id = 1; id <= 4; ++id) row->AddIcon(id, {}, true, true, id * 10);
    Step();
    // The layout has to be up to date before the positions are read, or the baseline would be
    // wrong.
    engine::ui::Canvas::ForceUpdateCanvases();
    for (int i = 0; i < 4; ++i) x[i] = X(i + 1);
    y0 = Y(1);
  }
  float X(int id) const { return row->GetIcon(id)->transform().LocalPosition().x; }
  float Y(int id) const { return row->GetIcon(id)->transform().LocalPosition().y; }
  float S(int id) const { return row->GetIcon(id)->transform().LocalScale().x; }
};

TEST_F(PlayerIconScrollViewTest, IconsAreFoundByUserAndByPlaceAndLaidOutInARow) {
  EXPECT_EQ(row->IconCount(), 4);
  EXPECT_EQ(row->GetIcon(3), row->GetIconByIndex(2));
  // An unknown user and places just outside 0 to 3 give null, so callers must check the result.
  EXPECT_EQ(row->GetIcon(9), nullptr);
  EXPECT_EQ(row->GetIconByIndex(-1), nullptr);
  EXPECT_EQ(row->GetIconByIndex(4), nullptr);
  EXPECT_LT(x[0], x[1]);
  EXPECT_NEAR(x[1] - x[0], PlayerIconTemplates::IconSize.x + PlayerIconTemplates::RowSpacing, 0.5f);
  row->SetScore(2, 99);
  // User 9 has no icon, so this call must be ignored without harm.
  row->SetScore(9, 1);
  EXPECT_EQ(row->GetIcon(2)->ScoreText()->text(), "99");
  row->SetIntercatble(false);
  EXPECT_FALSE(row->GetComponent<engine::ui::ScrollRect>()->horizontal);
  row->RemoveAllIcons();
  EXPECT_EQ(row->IconCount(), 0);
  // The count drops at once, but the child objects are checked only after a frame has run.
  Step();
  EXPECT_EQ(row->ContentRoot()->ChildCount(), 0u);
}

TEST_F(PlayerIconScrollViewTest, RankUpEnlargesTheRisersWhileEveryoneSlides) {
  // Player 3 rises from third to first; 1 and 2 move back one place each.
  Param p;
  // Each entry is a user and the number of places to move, positive towards the start of the row.
  // User 3 goes from index 2 to 2 - 2 = 0, and user 1 from 0 to 0 + 1 = 1.
  p.focusList = {{3, 2}};
  p.moveList = {{1, -1}, {2, -1}};
  int done = 0;
  row->PlayRankUpAnimation(p, [&] { ++done; });
  // The checks follow the phases: growth to 1.5 until 0.3 s, the slide until 0.8 s, then the
  // shrink, with completion between 1.0 s and 1.1 s.
  StepSeconds(0.15);
  EXPECT_GT(S(3), 1.0f);
  EXPECT_LT(S(3), 1.5f);
  EXPECT_FLOAT_EQ(X(3), x[2]);  // no slide before the growth is done
  StepSeconds(0.15);
  EXPECT_NEAR(S(3), 1.5f, 1e-3);
  // Now at 0.55 s, in the middle of the slide, so positions lie strictly between start and target.
  StepSeconds(0.25);
  EXPECT_LT(X(3), x[2]);
  EXPECT_GT(X(3), x[0]);
  EXPECT_GT(X(1), x[0]);
  StepSeconds(0.25);  // 0.8 s
  EXPECT_NEAR(X(3), x[0], 0.01f);
  EXPECT_NEAR(X(1), x[1], 0.01f);
  EXPECT_NEAR(X(2), x[2], 0.01f);
  EXPECT_FLOAT_EQ(X(4), x[3]);
  EXPECT_FLOAT_EQ(Y(3), y0);  // a rank up never moves vertically
  StepSeconds(0.2);
  EXPECT_EQ(done, 0);
  StepSeconds(0.1);  // 1.1 s
  EXPECT_EQ(done, 1);
  EXPECT_NEAR(S(3), 1, 1e-3);
  // Further frames must not call the callback a second time.
  Step(30);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(row->GetIconByIndex(0)->UserID(), 1);  // the list keeps its order
}

TEST_F(PlayerIconScrollViewTest, RankDownDropsTheFallersBelowTheRowWithoutScaling) {
  Param p;
  // User 1 goes from index 0 to 0 + 3 = 3, and the other three each move one place forward.
  p.focusList = {{1, -3}};
  p.moveList = {{2, 1}, {3, 1}, {4, 1}};
  int done = 0;
  row->PlayRankDownAnimation(p, [&] { ++done; });
  StepSeconds(0.3);
  // The drop of 250 units is finished at 0.3 s, before the slide.
  EXPECT_NEAR(Y(1), y0 - 250, 0.01f);
  EXPECT_FLOAT_EQ(S(1), 1);
  StepSeconds(0.5);
  EXPECT_NEAR(X(1), x[3], 0.01f);
  EXPECT_NEAR(X(4), x[2], 0.01f);
  // At 0.8 s the slide is over but the icon is still below the row; it rises during the last 0.3
  // s.
  EXPECT_NEAR(Y(1), y0 - 250, 0.01f);
  StepSeconds(0.3);
  EXPECT_NEAR(Y(1), y0, 0.01f);
  EXPECT_EQ(done, 1);
}

TEST_F(PlayerIconScrollViewTest, EmptyListsPlayNothingAndNeverComplete) {
  int done = 0;
  Param onlyFocus;
  // Both lists need entries for an animation to start. With one empty, the callback is never
  // called, so a caller must not wait for it.
  onlyFocus.focusList = {{2, 1}};
  row->PlayRankUpAnimation(onlyFocus, [&] { ++done; });
  Param onlyMove;
  onlyMove.moveList = {{1, -1}};
  row->PlayRankDownAnimation(onlyMove, [&] { ++done; });
  StepSeconds(2);
  EXPECT_EQ(done, 0);
  EXPECT_FLOAT_EQ(X(2), x[1]);
  EXPECT_FLOAT_EQ(S(2), 1);
}

TEST_F(PlayerIconScrollViewTest, EntriesWithoutATargetStayWhileTheOthersSlideAndItStillCompletes) {
  Param p;
  // User 4 would go from index 3 to 3 - 5 = -2, which is no place in the row, so the icon stays
  // where it is.
  p.focusList = {{4, 5}, {8, 1}};  // a target before the row's start; a user with no icon
  p.moveList = {{1, -1}};
  int done = 0;
  row->PlayRankUpAnimation(p, [&] { ++done; });
  StepSeconds(0.8);
  EXPECT_FLOAT_EQ(X(4), x[3]);
  EXPECT_NEAR(X(1), x[1], 0.01f);
  // The skipped entries do not shorten the timing: completion still falls between 1.0 s and 1.1 s.
  StepSeconds(0.2);
  EXPECT_EQ(done, 0);
  StepSeconds(0.1);
  EXPECT_EQ(done, 1);
}

TEST_F(PlayerIconScrollViewTest, SwapLiftsTheFirstIconCrossesBothAndSetsItDown) {
  // Each phase takes one second: icon 1 rises by 100 units, the two icons trade horizontal
  // positions, then icon 1 comes down.
  row->ChangeIconPosition(1, 3);
  StepSeconds(1);
  EXPECT_NEAR(Y(1), y0 + 100, 0.01f);
  EXPECT_FLOAT_EQ(X(3), x[2]);
  StepSeconds(1);
  EXPECT_NEAR(X(1), x[2], 0.01f);
  EXPECT_NEAR(X(3), x[0], 0.01f);
  StepSeconds(1);
  EXPECT_NEAR(Y(1), y0, 0.01f);
  EXPECT_EQ(row->GetIconByIndex(0)->UserID(), 1);
}

TEST_F(PlayerIconScrollViewTest, DestroyingTheRowEndsItsAnimationQuietly) {
  Param p;
  p.focusList = {{2, 1}};
  p.moveList = {{1, -1}};
  int done = 0;
  row->PlayRankUpAnimation(p, [&] { ++done; });
  Step(5);
  // The row goes away in mid-animation; the pending animation must neither touch it afterwards nor
  // report completion.
  engine::Destroy(row->gameObject());
  StepSeconds(2);
  EXPECT_EQ(done, 0);
}

}  // namespace

namespace {

using TemplatesTest = WidgetTestWorld;

TEST_F(TemplatesTest, TheCatalogsRowTemplateBuildsARowThatMakesIcons) {
  // Has to come first: the names checked below are looked up in the registry that this fills.
  common::RegisterWidgetTemplates();
  for (const char* name : {"PlayerIconScrollView", "PlayerIconWithScore", "UIIconRank",
                           "UILoadingBar", "UITimerSlider", "UIIndicator", "UINumberOfSelect"})
    EXPECT_TRUE(TemplateRegistry::Has(name)) << name;
  Template row("PlayerIconScrollView", "PlayerIconScrollView");
  engine::GameObject* built = row.Instantiate(canvas);
  ASSERT_NE(built, nullptr);
  auto* view = built->GetComponent<common::PlayerIconScrollView>();
  ASSERT_NE(view, nullptr);
  // Adding an icon shows that a row built from the catalog can also create its children.
  EXPECT_NE(view->AddIcon(1), nullptr);
  EXPECT_EQ(view->ContentRoot()->ChildCount(), 1u);
}

}  // namespace
