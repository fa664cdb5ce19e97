// The owner's rule choice: question counts, winning scores never above them, and the sources.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "games/buzzer_quiz/views/BQGenreSelectCellView.h"
#include "games/buzzer_quiz/views/BQGenreSelectView.h"
#include "games/buzzer_quiz/views/BQRuleSettingView.h"
#include "ui/text/KitManagers.h"
#include "ui/widgets/UINumberOfSelectController.h"

namespace buzzer_quiz {
namespace {

using G = Constants::GenreType;
using Ints = std::vector<int>;

// The value lists behind every expectation below. A score is on offer only up to the question
// count, so 10 questions leave {3, 5, 10} of the four scores. Only the user sets differ between
// tests.
BQMaster Master(std::vector<BQUserQuizzes> sets) {
  BQMaster m;
  m.number_of_questions = {5, 10, 15, 20};
  m.end_scores = {3, 5, 10, 15};
  m.default_number_of_question = 10;
  m.default_end_score = 5;
  // The default is the second genre on purpose: a view that simply took the first row would show
  // "History" and fail.
  m.default_genre_id = 2;
  m.genre_data = {{1, "History"}, {2, "Science"}};
  m.user_quizzes = std::move(sets);
  return m;
}

struct RuleView : ::testing::Test {
  engine::ManualClock clock;
  engine::World world{clock, "rules"};
  engine::World::Scope scope{world};
  BQRuleSettingView* view = nullptr;

  // Call it first in each test, as `view` is null until then. The text managers exist before the
  // view is built, and a frame runs before `Init` hands it the master.
  void Make(const BQMaster& master) {
    common::AddTextManagers(engine::GameObject::Create("Managers"));
    view = BQRuleSettingView::Build(nullptr)->GetComponent<BQRuleSettingView>();
    world.Frame();
    view->Init(master);
  }
  UINumberOfSelectController& Questions() { return *view->QuestionController(); }
  UINumberOfSelectController& Scores() { return *view->EndScoreController(); }
  std::vector<std::string> Rows() {
    std::vector<std::string> out;
    for (auto* cell : view->GenreSelectView()->Cells()) out.push_back(cell->GenreText()->text());
    return out;
  }
};

TEST_F(RuleView, StartsFromTheDefaultsAndReportsWhatItShows) {
  Make(Master({}));
  EXPECT_EQ(*Questions().SelectedValue(), 10);
  EXPECT_EQ(Scores().DataTable(), (Ints{3, 5, 10}));
  EXPECT_EQ(*Scores().SelectedValue(), 5);
  EXPECT_EQ(view->GenreTitleText()->text(), "Science");
  std::vector<std::tuple<int32_t, int32_t, int32_t, G>> started;
  view->_onClickGameStartListener = [&](int32_t q, int32_t s, int32_t id, G type) {
    started.emplace_back(q, s, id, type);
  };
  // Pressed twice to show that the view does not lock itself after the first report; whoever
  // listens has to cope with repeated presses.
  view->OnClickGameStart();
  view->OnClickGameStart();
  ASSERT_EQ(started.size(), 2u) << "every press reports";
  EXPECT_EQ(started[0], std::make_tuple(10, 5, 2, G::Default));
}

// Walks the count down and up again to check both directions: a score that is still allowed stays
// chosen, and one that no longer fits is lowered.
TEST_F(RuleView, TheWinningScoreFollowsTheQuestionCount) {
  Make(Master({}));
  // 5 questions: only 3 and 5; 20 questions: all four, the position kept.
  Questions().OnClickMinus();
  EXPECT_EQ(view->NumberOfQuestion(), 5);
  EXPECT_EQ(Scores().DataTable(), (Ints{3, 5}));
  EXPECT_EQ(view->EndScore(), 5);
  Questions().OnClickPlus();
  Questions().OnClickPlus();
  Questions().OnClickPlus();
  EXPECT_EQ(view->NumberOfQuestion(), 20);
  EXPECT_EQ(Scores().DataTable(), (Ints{3, 5, 10, 15}));
  EXPECT_EQ(view->EndScore(), 5);
  // 15 points chosen, then back to 10 questions: the score drops to the largest allowed.
  Scores().OnClickPlus();
  Scores().OnClickPlus();
  EXPECT_EQ(view->EndScore(), 15);
  // The first press goes to 15 questions, where 15 points still fit. The second goes to 10, and
  // the score has to come down to 10, in the selector as well as in the reported value.
  Questions().OnClickMinus();
  Questions().OnClickMinus();
  EXPECT_EQ(view->NumberOfQuestion(), 10);
  EXPECT_EQ(view->EndScore(), 10);
  EXPECT_EQ(*Scores().SelectedValue(), 10);
}

TEST_F(RuleView, AUserSetLimitsTheCountsAndAGenreRestoresThem) {
  Make(Master({{1, "Tiny", 9}, {2, "Mine", 12}}));
  // Starts above what the user set can fill, so that choosing the set has to lower the count and
  // not just shorten the list.
  Questions().OnClickPlus();  // 15 questions
  view->OnGenreSelected(2, G::UserQuizzes);
  EXPECT_EQ(view->GenreTitleText()->text(), "Mine");
  // "Mine" holds 12 quizzes, so 15 and 20 drop out and the chosen 15 falls to 10. The score list
  // is cut again from the new count.
  EXPECT_EQ(Questions().DataTable(), (Ints{5, 10}));
  EXPECT_EQ(view->NumberOfQuestion(), 10);
  EXPECT_EQ(Scores().DataTable(), (Ints{3, 5, 10}));
  view->OnGenreSelected(1, G::Default);
  EXPECT_EQ(Questions().DataTable(), (Ints{5, 10, 15, 20}));
  EXPECT_EQ(view->GenreType(), G::Default);
  EXPECT_EQ(view->GenreTitleText()->text(), "History");
}

// The two sets sit on either side of the limit: 9 quizzes is left out, 10 is listed with its count
// in brackets. Set rows come after the genres.
TEST_F(RuleView, TheDialogListsOnlySetsOfTenOrMoreWithTheDefaultRowOn) {
  Make(Master({{1, "Tiny", 9}, {5, "Ten", 10}}));
  EXPECT_EQ(Rows(), (std::vector<std::string>{"History", "Science", "Ten(10)"}));
  auto cells = view->GenreSelectView()->Cells();
  EXPECT_FALSE(cells[0]->GetToggle()->isOn());
  EXPECT_TRUE(cells[1]->GetToggle()->isOn());
  EXPECT_FALSE(cells[2]->GetToggle()->isOn());
  // Picking a row reports it and closes the dialog.
  view->OpenGenreSelectView();
  EXPECT_TRUE(view->GenreSelectView()->gameObject()->ActiveSelf());
  // Switching the toggle on stands in for a tap. The choice is readable at once, while the dialog
  // closes only after some time and frames, hence the clock step below.
  cells[2]->GetToggle()->SetIsOn(true);
  EXPECT_EQ(view->GenreID(), 5);
  EXPECT_EQ(view->GenreType(), G::UserQuizzes);
  clock.Advance(1);
  world.Frame();
  world.Frame();
  EXPECT_FALSE(view->GenreSelectView()->gameObject()->ActiveSelf());
}

// The two genres keep their rows and a third one carries a notice. Its text must differ from the
// bare translation key, and with no toggle group it takes no part in the single choice among the
// genres.
TEST_F(RuleView, WithoutALargeEnoughSetTheDialogShowsOneDisabledRow) {
  Make(Master({{1, "Tiny", 9}}));
  auto cells = view->GenreSelectView()->Cells();
  ASSERT_EQ(cells.size(), 3u);
  EXPECT_NE(cells[2]->GenreText()->text(), "buzzerquiz_userQuizzesNothing");
  EXPECT_FALSE(cells[2]->GetToggle()->interactable());
  EXPECT_FALSE(cells[2]->GetToggle()->isOn());
  EXPECT_EQ(cells[2]->GetToggle()->group(), nullptr);
}

}  // namespace
}  // namespace buzzer_quiz
