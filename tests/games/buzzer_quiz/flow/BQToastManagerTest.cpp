// The toast rules after a question, from the record at the intro and the current one.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "games/buzzer_quiz/BQToastManager.h"
#include "games/buzzer_quiz/views/BQToastView.h"
#include "server/UserDataManager.h"
#include "ui/text/KitManagers.h"
#include "ui/widgets/ShapeUi.h"

namespace buzzer_quiz {
namespace {

using T = Constants::ToastIDType;

struct Player {
  int32_t id;
  int32_t point;
};

// Builds the smallest record the toast rules need. `userIds`, when given, lists who is still in
// the session, so a player can have points without being in it.
BQGameData Record(int32_t questions, int32_t progress, int32_t endScore,
                  const std::vector<Player>& players, std::vector<int32_t> userIds = {}) {
  BQGameData d;
  d.number_of_questions = questions;
  d.quiz_progress = progress;
  d.end_score = endScore;
  for (const Player& p : players) {
    d.player_data.push_back({p.id, p.point, true});
    if (userIds.empty()) d.user_ids.emplace().push_back(p.id);
  }
  if (!userIds.empty()) d.user_ids = userIds;
  return d;
}

// Each toast as (kind, user id), 0 for a toast without a player.
std::vector<std::pair<T, int32_t>> Kinds(const std::optional<BQToastManager::ToastList>& list) {
  std::vector<std::pair<T, int32_t>> out;
  // A missing list and an empty one look the same after this, so the tests for which the
  // difference matters ask `has_value()` themselves.
  if (!list) return out;
  for (const auto& t : *list)
    out.emplace_back(t._id, t._playerDataWithRank ? t._playerDataWithRank->user_id : 0);
  return out;
}

using K = std::vector<std::pair<T, int32_t>>;

// Progress equals the number of questions, so nothing follows. Even player 1 reaching the winning
// score of 10 gives no toast.
TEST(BQToastManager, TheLastQuestionGivesNoListAtAll) {
  auto bef = Record(10, 10, 10, {{1, 8}, {2, 0}});
  auto cur = Record(10, 10, 10, {{1, 10}, {2, 0}});
  EXPECT_FALSE(BQToastManager::Valid(bef, cur).has_value());
}

TEST(BQToastManager, TheSecondToLastQuestionNamesTheLastOneFirstAndNeverTwoMoreAnswers) {
  // Player 2 would need two more right answers, but only one question remains.
  auto bef = Record(10, 9, 10, {{1, 6}, {2, 4}});
  // A right answer is worth 2 points here. Player 1 has 8 of 10 and is one answer short; player 2
  // has 6 and is two short, which one remaining question cannot give.
  auto cur = Record(10, 9, 10, {{1, 8}, {2, 6}});
  EXPECT_EQ(Kinds(BQToastManager::Valid(bef, cur)),
            (K{{T::LastQuestion, 0}, {T::ClearAt1Question, 1}}));
}

// With everybody at zero there was no leader to replace, so this counts as first place and not as
// a change. Points and rank come from the current record, and 2 of 10 points is too far off for a
// winning toast.
TEST(BQToastManager, AFirstScoreAfterAllZeroNamesTheLeaderWithItsPoints) {
  auto bef = Record(10, 1, 10, {{1, 0}, {2, 0}, {3, 0}});
  auto cur = Record(10, 1, 10, {{1, 0}, {2, 2}, {3, 0}});
  auto list = BQToastManager::Valid(bef, cur);
  ASSERT_EQ(Kinds(list), (K{{T::FirstPlace, 2}}));
  EXPECT_EQ((*list)[0]._playerDataWithRank->point, 2);
  EXPECT_EQ((*list)[0]._playerDataWithRank->rank, 1);
}

// Unlike after the last question, a list does exist here; it just has nothing in it.
TEST(BQToastManager, NobodyScoringInTheFirstQuestionGivesAnEmptyList) {
  auto bef = Record(10, 1, 10, {{1, 0}, {2, 0}});
  auto cur = Record(10, 1, 10, {{1, 0}, {2, 0}});
  auto list = BQToastManager::Valid(bef, cur);
  ASSERT_TRUE(list.has_value());
  EXPECT_TRUE(list->empty());
}

TEST(BQToastManager, ALeadChangingHandsGivesTheNewLeaderAndNoFirstPlaceToast) {
  auto bef = Record(10, 3, 20, {{1, 4}, {2, 2}});
  // Player 2 goes from 2 to 6 and passes player 1's 4. The winning score of 20 keeps both well
  // away from the "more answers" toasts, so only the lead rule speaks.
  auto cur = Record(10, 3, 20, {{1, 4}, {2, 6}});
  EXPECT_EQ(Kinds(BQToastManager::Valid(bef, cur)), (K{{T::FirstPlaceChanged, 2}}));
}

TEST(BQToastManager, ASharedLeadTakenAloneIsNoChangeButIsFirstPlace) {
  auto bef = Record(20, 3, 20, {{1, 2}, {2, 2}, {3, 0}});
  // Player 2 already shared the lead at 2, so nobody is overtaken when it moves to 4. It is now
  // alone in front, though, and that gives the plain first-place toast.
  auto cur = Record(20, 3, 20, {{1, 2}, {2, 4}, {3, 0}});
  EXPECT_EQ(Kinds(BQToastManager::Valid(bef, cur)), (K{{T::FirstPlace, 2}}));
}

TEST(BQToastManager, OneAndTwoMoreAnswersGoToDifferentPlayersAndTheViewShowsThree) {
  auto bef = Record(10, 5, 10, {{1, 6}, {2, 6}, {3, 2}, {4, 8}});
  // Against a winning score of 10, players 1 and 4 lack 2 points, player 2 lacks 4 and player 3
  // lacks 8. That makes one answer, one answer, two answers and no toast.
  auto cur = Record(10, 5, 10, {{1, 8}, {2, 6}, {3, 2}, {4, 8}});
  // Players 1 and 4 share the lead with 8; 2 needs two more answers; no new leader.
  auto list = BQToastManager::Valid(bef, cur);
  EXPECT_EQ(Kinds(list),
            (K{{T::ClearAt1Question, 1}, {T::ClearAt1Question, 4}, {T::ClearAt2Question, 2}}));

  // With a fourth toast offered the view still shows the first three, in list order.
  auto four = Record(10, 5, 10, {{1, 8}, {2, 6}, {3, 2}, {4, 8}, {5, 6}});
  // Player 5 also stands at 6, which adds a second "two answers" toast after player 2's and makes
  // four in all.
  auto fourBef = Record(10, 5, 10, {{1, 6}, {2, 6}, {3, 2}, {4, 8}, {5, 6}});
  auto fourList = BQToastManager::Valid(fourBef, four);
  ASSERT_EQ(fourList->size(), 4u);
  engine::ManualClock clock;
  engine::World world(clock, "toasts");
  engine::World::Scope scope(world);
  // The cells show user names, so all five players are registered before the list is shown.
  auto* users = engine::GameObject::Create("Users")->AddComponent<common::UserDataManager>();
  for (int id = 1; id <= 5; ++id) {
    common::UserDataManager::SessionUser u;
    u.is_player = true;
    u.user.id = id;
    u.user.name = "player" + std::to_string(id);
    users->AddUsersData(u);
  }
  auto* view = BQToastView::Build(nullptr);
  view->Show(fourList);
  auto cells = view->Cells();
  ASSERT_EQ(cells.size(), 3u);
  EXPECT_EQ(cells[0]->UserNameText()->text(), "(player1)");
  EXPECT_EQ(cells[2]->UserNameText()->text(), "(player2)");
  // Showing no list must also clear what an earlier one left behind; the cells are checked after a
  // frame has run.
  view->Show(std::nullopt);
  world.Frame();
  EXPECT_TRUE(view->Cells().empty());
}

TEST(BQToastManager, APlayerWhoLeftStillCountsInEveryRule) {
  // Player 3 left (not in user_ids) but leads with 8: it is named for one more answer.
  auto bef = Record(10, 4, 10, {{1, 2}, {2, 2}, {3, 6}}, {1, 2});
  // Player 3 led before with 6 and still leads with 8, so there is no lead toast, only the one for
  // the answer it lacks.
  auto cur = Record(10, 4, 10, {{1, 2}, {2, 2}, {3, 8}}, {1, 2});
  EXPECT_EQ(Kinds(BQToastManager::Valid(bef, cur)), (K{{T::ClearAt1Question, 3}}));
  // And it may take the lead from one still in the session.
  auto bef2 = Record(10, 4, 20, {{1, 4}, {3, 2}}, {1});
  // Player 3 goes from 2 to 6 past player 1's 4; a winning score of 20 keeps the "more answers"
  // toasts away.
  auto cur2 = Record(10, 4, 20, {{1, 4}, {3, 6}}, {1});
  EXPECT_EQ(Kinds(BQToastManager::Valid(bef2, cur2)), (K{{T::FirstPlaceChanged, 3}}));
}

TEST(BQToastData, TextsComeFromTheKindsKeysAndTheLeadToastsCarryThePoints) {
  engine::ManualClock clock;
  engine::World world(clock, "texts");
  engine::World::Scope scope(world);
  auto* managers = engine::GameObject::Create("Managers");
  common::AddTextManagers(managers);
  world.Frame();
  BQGamePlayerDataWithRank p;
  p.user_id = 7;
  p.point = 6;
  EXPECT_EQ(BQToastData::TextKey(T::FirstPlace), "buzzerquiz_toastText5");
  for (T kind : {T::LastQuestion, T::ClearAt1Question, T::ClearAt2Question}) {
    // Whatever the kind, the text must exist and hold no unfilled "{0}". Only the two lead kinds
    // below are also checked for the player's 6 points.
    BQToastData t{kind, p};
    EXPECT_FALSE(t.ToastText().empty());
    EXPECT_EQ(t.ToastText().find("{0}"), std::string::npos);
  }
  for (T kind : {T::FirstPlaceChanged, T::FirstPlace}) {
    std::string text = BQToastData{kind, p}.ToastText();
    EXPECT_NE(text.find('6'), std::string::npos) << text;
    EXPECT_EQ(text.find("{0}"), std::string::npos) << text;
  }
  // A value outside the known kinds gives an empty text instead of failing.
  EXPECT_EQ((BQToastData{static_cast<T>(9), p}.ToastText()), "");
}

TEST(BQToastView, ACellShowsIconNameAndMessageAndCutsALongName) {
  engine::ManualClock clock;
  engine::World world(clock, "toast view");
  engine::World::Scope scope(world);
  auto* managers = engine::GameObject::Create("Managers");
  common::AddTextManagers(managers);
  auto* users = managers->AddComponent<common::UserDataManager>();
  auto add = [&](int32_t id, std::string name) {
    common::UserDataManager::SessionUser u;
    u.is_player = true;
    u.user.id = id;
    u.user.name = std::move(name);
    users->AddUsersData(u);
  };
  add(1, "Aki");
  // Far too long for a cell, so it has to be shortened, while "Aki" must come through whole.
  add(2, "An extraordinarily long player name that cannot fit");
  auto* canvas = common::shapes::MakeCanvas(nullptr, "Canvas", 0);
  auto* view = BQToastView::Build(canvas);
  world.Frame();
  BQGamePlayerDataWithRank aki, other;
  aki.user_id = 1;
  aki.point = 8;
  other.user_id = 2;
  other.point = 6;
  // One notice without a player, one short name and one long name, in that order; the cells are
  // checked by the same positions.
  view->Show(std::vector<BQToastData>{
      {T::LastQuestion, std::nullopt}, {T::ClearAt1Question, aki}, {T::FirstPlace, other}});
  world.Frame();
  auto cells = view->Cells();
  ASSERT_EQ(cells.size(), 3u);
  EXPECT_FALSE(cells[0]->Icon()->gameObject()->ActiveSelf()) << "the notice has no player";
  EXPECT_FALSE(cells[0]->UserNameText()->gameObject()->ActiveSelf());
  EXPECT_TRUE(cells[1]->Icon()->gameObject()->ActiveSelf());
  EXPECT_EQ(cells[1]->Icon()->UserID(), 1);
  auto width = [](BQToastCellView* c) {
    return engine::ui::RectTransform::Of(c->UserNameText()->gameObject())->sizeDelta().x;
  };
  EXPECT_LT(width(cells[1]), BQToastCellView::UserNameMaxWidth);
  EXPECT_EQ(cells[1]->UserNameText()->text(), "(Aki)");
  // The long name is cut inside its brackets, so the bracket still closes.
  EXPECT_LT(width(cells[2]), BQToastCellView::UserNameMaxWidth);
  const std::string cut = cells[2]->UserNameText()->text();
  // `rfind` with position 0 tests for a prefix: the cut must keep the opening bracket and the
  // start of the name.
  EXPECT_EQ(cut.rfind("(An extra", 0), 0u) << cut;
  // The last four bytes are the ellipsis, three bytes in UTF-8, and the closing bracket.
  EXPECT_EQ(cut.substr(cut.size() - 4), "\u2026)") << cut;
  engine::render::HeadlessRenderer renderer(1080, 1920);
  const char* out = std::getenv("KESTRONA_TEST_OUTPUT");
  // The picture is an extra for the eye. Without a working renderer it is skipped and the test
  // still passes on the checks above.
  if (renderer.Ok() && renderer.Render(world))
    renderer.SaveScreenshot(std::string(out ? out : ".") + "/bq_toasts.png");
}

}  // namespace
}  // namespace buzzer_quiz
