// The memory game's views: the card-count stepper, the ranking and the play icons.
#include <gtest/gtest.h>

#include <vector>

#include "engine/Json.h"
#include "frame/content/AssetManager.h"
#include "frame/data/MasterDataManager.h"
#include "games/memory_game/data/MGGameDataManager.h"
#include "games/memory_game/views/MGGameResult.h"
#include "games/memory_game/views/MGModeRuleSetting.h"
#include "games/memory_game/views/MGPlayerIconManager.h"
#include "games/memory_game/views/MGPlayerOrder.h"
#include "games/memory_game/views/MGViewTemplates.h"
#include "server/UserDataManager.h"
#include "support/HostedWorld.h"
#include "ui/widgets/ShapeUi.h"

namespace memorygame::testing {
namespace {

// Templates are registered and both data managers added before a test instantiates a view, since
// the views are made by template name and read their data from those managers. The step at the end
// runs one frame with everything in place.
class MGViewsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MGViewTemplates::Register();
    masters = hosted.managers->AddComponent<common::MasterDataManager>();
    data = hosted.managers->AddComponent<MGGameDataManager>();
    canvas = common::shapes::MakeCanvas(nullptr, "Canvas", 0);
    hosted.Step();
  }
  // The master has to be set before the view is made: the view picks its default count when it
  // starts, which happens in the step that follows. Without that step the count and the buttons
  // would not be ready to check.
  MGModeRuleSetting* Stepper(const std::string& master) {
    masters->SetMemoryGameMaster(master);
    engine::GameObject* go =
        common::AssetManager::InstantiateByName(MGViewTemplates::ModeRuleSetting, canvas);
    hosted.Step();
    return go->GetComponent<MGModeRuleSetting>();
  }
  static bool Shown(const engine::Ref<engine::ui::Button>& b) {
    return b->gameObject()->ActiveSelf();
  }

  HostedWorld hosted;
  common::MasterDataManager* masters = nullptr;
  MGGameDataManager* data = nullptr;
  engine::GameObject* canvas = nullptr;
};

// The presses walk the list 12, 20, 30 from the middle: plus to 30, plus again at the end, minus
// to 20, minus to 12. This master is wrapped in memory_game_master, while the next test passes the
// bare object, so both forms must load.
TEST_F(MGViewsTest, TheStepperOpensOnTheDefaultAndHidesTheButtonAtEachEnd) {
  MGModeRuleSetting* view = Stepper(R"({"memory_game_master":{"default_number_of_cards":20,
                                        "number_of_cards":[12,20,30]}})");
  std::vector<int> reported;
  view->OnValueChanged = [&](Constants::RuleType, int value) { reported.push_back(value); };
  EXPECT_EQ(view->NumberOfCards(), 20);
  EXPECT_EQ(view->_numberOfCardsText->text(), "20");
  EXPECT_TRUE(Shown(view->_numberOfCardsButtonMinus));
  EXPECT_TRUE(Shown(view->_numberOfCardsButtonPlus));
  view->OnClickPlus(0);
  EXPECT_EQ(view->_numberOfCardsText->text(), "30");
  EXPECT_FALSE(Shown(view->_numberOfCardsButtonPlus));
  // Already at 30, so the count stays, yet the callback still fires; that is the second 30 in the
  // reported list.
  view->OnClickPlus(0);
  view->OnClickMinus(0);
  view->OnClickMinus(0);
  EXPECT_EQ(view->_numberOfCardsText->text(), "12");
  EXPECT_FALSE(Shown(view->_numberOfCardsButtonMinus));
  EXPECT_TRUE(Shown(view->_numberOfCardsButtonPlus));
  EXPECT_EQ(reported, (std::vector<int>{30, 30, 20, 12})) << "an end reports again";
}

// A button is visible when there is a count to move to on its side. The default of 12 is the
// lowest of two, so minus starts hidden, and one press swaps the buttons. A single count leaves
// nowhere to go.
TEST_F(MGViewsTest, WithTwoCountsOneButtonShowsAndWithOneNeither) {
  MGModeRuleSetting* two = Stepper(R"({"default_number_of_cards":12,"number_of_cards":[12,16]})");
  EXPECT_FALSE(Shown(two->_numberOfCardsButtonMinus));
  EXPECT_TRUE(Shown(two->_numberOfCardsButtonPlus));
  two->OnClickPlus(0);
  EXPECT_TRUE(Shown(two->_numberOfCardsButtonMinus));
  EXPECT_FALSE(Shown(two->_numberOfCardsButtonPlus));
  MGModeRuleSetting* one = Stepper(R"({"default_number_of_cards":16,"number_of_cards":[16]})");
  EXPECT_FALSE(Shown(one->_numberOfCardsButtonMinus));
  EXPECT_FALSE(Shown(one->_numberOfCardsButtonPlus));
  EXPECT_EQ(one->NumberOfCards(), 16);
}

// A rank is one more than the number of players with a higher score. For 6, 2, 2, 1 the two tied
// players are both 2, and the last is 4, as three players stand above. Ranks are listed in row
// order, not input order, which is why 1, 3, 2 gives 1, 2, 3.
TEST(MGRanking, EqualScoresShareARankAndTheNextTakesItsPosition) {
  struct Case {
    std::vector<int> scores, ranks;
  } cases[] = {
      {{5, 5, 3}, {1, 1, 3}},
      {{6, 2, 2, 1}, {1, 2, 2, 4}},
      {{4, 4, 4}, {1, 1, 1}},
      {{1, 3, 2}, {1, 2, 3}},
  };
  for (const auto& c : cases) {
    std::vector<std::pair<int32_t, int>> scores;
    for (size_t i = 0; i < c.scores.size(); ++i) scores.emplace_back(int32_t(i + 1), c.scores[i]);
    std::vector<int> ranks;
    for (const auto& row : MGGameResult::Ranking(scores)) ranks.push_back(row.rank);
    EXPECT_EQ(ranks, c.ranks);
  }
  // User 8 leads with 5, and users 7 and 9 follow with 2 each in the order they were passed, so
  // the sort has to be stable.
  auto rows = MGGameResult::Ranking({{7, 2}, {8, 5}, {9, 2}});
  EXPECT_EQ(rows[1].userID, 7) << "equal scores keep their order";
  EXPECT_EQ(rows[2].userID, 9);
}

// The turn is found by position: current_order 2 names the second entry of ready_user_ids, which
// is user 2. That is also the local user, so the own-turn frame and text are expected. Later
// records are applied without another ShowTurnInfo call, so the icons must follow data updates by
// themselves.
TEST_F(MGViewsTest, TurnFramesFollowTheRecordAndNobodyPastTheListHasOne) {
  common::UserDataManager::SetUserID(2);
  data->SetMemoryGameData(
      R"({"memory_game":{"user_ids":[1,2,3],"ready_user_ids":[1,2,3],"current_order":2}})");
  engine::GameObject* go =
      common::AssetManager::InstantiateByName(MGViewTemplates::PlayerIconManager, canvas);
  auto* icons = go->GetComponent<MGPlayerIconManager>();
  icons->Init({1, 2, 3});
  icons->ShowTurnInfo();
  ASSERT_NE(icons->GetIcon(3), nullptr);
  EXPECT_TRUE(icons->GetIcon(2)->IsTurn());
  EXPECT_TRUE(icons->GetIcon(2)->_myTurnFrame->ActiveSelf()) << "the local user's own frame";
  EXPECT_FALSE(icons->GetIcon(1)->IsTurn());
  EXPECT_TRUE(icons->_myTurnText->gameObject()->Parent()->ActiveSelf());

  // This text has no ready_user_ids, and the merge keeps the earlier list, so order 3 still names
  // user 3. That user is missing from user_ids, which sets the disconnected mark but does not take
  // the turn frame away.
  data->SetMemoryGameData(R"({"memory_game":{"user_ids":[1,2],"current_order":3}})");
  EXPECT_TRUE(icons->GetIcon(3)->_othersTurnFrame->ActiveSelf());
  EXPECT_TRUE(icons->GetIcon(3)->IsDisconnected()) << "a leaver keeps the icon with the mark";
  EXPECT_FALSE(icons->_myTurnText->gameObject()->Parent()->ActiveSelf());

  // Order 7 lies past the three ready users, so nobody has the turn and both turn texts must hide.
  data->SetMemoryGameData(R"({"memory_game":{"current_order":7}})");
  for (int id : {1, 2, 3}) EXPECT_FALSE(icons->GetIcon(id)->IsTurn()) << id;
  EXPECT_FALSE(icons->_myTurnText->gameObject()->Parent()->ActiveSelf());
  EXPECT_FALSE(icons->_otherTurnText->gameObject()->Parent()->ActiveSelf());

  // Users without an icon are skipped.
  icons->UpdateScore(99, 4);
  icons->UpdateTurn(99, true, true);
  EXPECT_EQ(icons->GetIcon(99), nullptr);
  EXPECT_EQ(icons->GetIconScreenPosition(99).x, 0);
}

// One player matches no icon layout, so Init leaves the manager without icons. The score update
// and the new record afterwards still run through it, and the test passes if neither fails on the
// empty set.
TEST_F(MGViewsTest, APlayerCountOutsideTheLayoutsAddsNoIconsAndNothingBreaks) {
  data->SetMemoryGameData(R"({"memory_game":{"user_ids":[1],"ready_user_ids":[1]}})");
  engine::GameObject* go =
      common::AssetManager::InstantiateByName(MGViewTemplates::PlayerIconManager, canvas);
  auto* icons = go->GetComponent<MGPlayerIconManager>();
  icons->Init({1});
  EXPECT_EQ(icons->GetIcon(1), nullptr);
  icons->UpdateScores();
  data->SetMemoryGameData(R"({"memory_game":{"current_order":1}})");
  SUCCEED();
}

// Four and five players sit on either side of the limit: four use the first root, five the second.
// Both layouts have to give one icon per player.
TEST_F(MGViewsTest, FiveOrMorePlayersTakeTheSecondOrderLayout) {
  for (int players : {4, 5}) {
    std::vector<int32_t> ids;
    for (int i = 1; i <= players; ++i) ids.push_back(i);
    engine::GameObject* go =
        common::AssetManager::InstantiateByName(MGViewTemplates::PlayerOrder, canvas);
    auto* order = go->GetComponent<MGPlayerOrder>();
    order->Init(ids);
    EXPECT_EQ(order->ActiveRoot(),
              players > 4 ? order->_fiveOrMoreRoot.Get() : order->_fourOrLessRoot.Get());
    ASSERT_EQ(order->Icons().size(), static_cast<size_t>(players));
    // The arrow leads from the previous player to this one, so the first icon has none. Order
    // numbers are 1-based, which makes icon 1 read "2".
    EXPECT_FALSE(order->Icons()[0]->_arrowObject->ActiveSelf());
    EXPECT_TRUE(order->Icons()[1]->_arrowObject->ActiveSelf());
    EXPECT_EQ(order->Icons()[1]->_orderText->text(), "2");
  }
}

}  // namespace
}  // namespace memorygame::testing
