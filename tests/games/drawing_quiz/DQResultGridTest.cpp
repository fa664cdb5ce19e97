// The final result's grid for every player count: each row of its table shows every cell on the
// screen, apart, above the buttons; screenshots of two and eight players.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/Json.h"
#include "engine/Screen.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "games/drawing_quiz/data/DQGameDataManager.h"
#include "games/drawing_quiz/views/DQArt.h"
#include "games/drawing_quiz/views/DQResultView.h"
#include "server/UserDataManager.h"
#include "support/LoggedWorld.h"
#include "ui/text/TranslationManager.h"
#include "ui/text/TranslationMaster.h"
#include "ui/kit/UiKit.h"

namespace drawing_quiz::testing {
namespace {

// Bounds in world coordinates with y growing upwards, so one box lies above another when its
// bottom is at or over the other's top.
struct Box {
  float left, bottom, right, top;
};

// Starts at the first corner and widens over all four, so left <= right and bottom <= top hold
// whatever order or turn the corners come in.
Box WorldBox(engine::GameObject* go) {
  engine::Vec3 c[4];
  engine::ui::RectTransform::Of(go)->GetWorldCorners(c);
  Box b{c[0].x, c[0].y, c[0].x, c[0].y};
  for (const auto& p : c) {
    b.left = std::min(b.left, p.x);
    b.right = std::max(b.right, p.x);
    b.bottom = std::min(b.bottom, p.y);
    b.top = std::max(b.top, p.y);
  }
  return b;
}

struct DQResultGridTest : LoggedWorld {
  engine::GameObject* canvas = nullptr;
  DQGameDataManager* data = nullptr;

  void SetUp() override {
    engine::Screen::SetSize(1080, 1920);
    canvas = MakeScreenCanvas();
    auto* paper = common::kit::Fill("Paper", canvas);
    paper->AddComponent<engine::ui::RawImage>()->SetTexture(DQArt::Background());
    {
      // The texts of the screen, in the language of the run.
      engine::World::BuildScope build(world);
      auto* texts = engine::GameObject::Create("Translation")->AddComponent<common::TranslationManager>();
      texts->_translationMaster = common::TranslationMaster::Load();
    }
    auto* managers = engine::GameObject::Create("Managers");
    data = managers->AddComponent<DQGameDataManager>();
    auto* users = managers->AddComponent<common::UserDataManager>();
    const char* names[] = {"Aoi", "Ben", "Chika", "Dmitri Alexandrovich", "Eve", "Fumi", "Gus",
                           "Hana"};
    // Ids run from 1 to 8 and match the user_id values that Record writes, so even the largest
    // record finds a name for each player. The long fourth name puts a wide text into the grid
    // from four players on.
    for (int i = 0; i < 8; ++i) {
      common::UserDataManager::SessionUser u;
      u.is_player = true;
      u.user.id = i + 1;
      u.user.name = names[i];
      users->AddUsersData(u);
    }
    Step();
  }

  // A finished record of `players` players with their themes, points falling by seat.
  DQGameData Record(int players) {
    nlohmann::json themes = nlohmann::json::array(), playerData = nlohmann::json::array();
    const char* words[] = {"CAT", "DOG", "APPLE", "TRAIN", "ROCKET", "PENGUIN", "CASTLE", "PIZZA"};
    for (int i = 0; i < players; ++i) {
      themes.push_back({{"id", 100 + i}, {"title", {{"ja", "ねこ"}, {"en", words[i]}}}});
      // The second seat loses two points, which makes a tie when a third seat exists: three
      // players get 6, 2 and 2, eight get 16, 12, 12, 10 and so on down to 2. Two players get 4
      // and 0.
      playerData.push_back({{"user_id", i + 1},
                            {"selected_theme_id", 100 + i},
                            {"is_drawing_finished", true},
                            {"point", 2 * (players - i) - (i == 1 ? 2 : 0)}});
    }
    nlohmann::json record = {{"status", 4},          {"is_finished", true},
                             {"theme_data", themes}, {"player_data", playerData},
                             {"select_theme_data", {{"genre_id", 1}, {"theme_language", 1}}}};
    // An EXPECT and not an ASSERT, because gtest's fatal checks return without a value and this
    // method has to return a record.
    EXPECT_TRUE(data->SetGameData(engine::json::Dump({{"drawing_quiz", record}})));
    return data->GameData();
  }
};

TEST_F(DQResultGridTest, EveryPlayerCountShowsEachCellWholeApartAndAboveTheButtons) {
  for (int players = 1; players <= 8; ++players) {
    // Adds the player count to each failure message below, since all eight counts run through the
    // same checks.
    SCOPED_TRACE(players);
    engine::GameObject* root = DQResultView::Build(canvas);
    auto* view = root->GetComponent<DQResultView>();
    view->Init(true, Record(players), {}, {});
    Step(2);
    // A rendered frame, so that the layout has run as on a screen.
    engine::render::HeadlessRenderer renderer(1080, 1920);
    ASSERT_TRUE(renderer.Ok() && renderer.Render(world));
    // Stops here on a wrong count. With no cells the loop below would check nothing and the test
    // would pass.
    ASSERT_EQ(view->Cells().size(), static_cast<std::size_t>(players));
    const Box buttons = WorldBox(view->_buttonRoot.Get());
    const Box screen = WorldBox(canvas);
    const Box title = WorldBox(root->Find("ShareRoot/TitleBand"));
    std::vector<Box> boxes;
    for (const auto& cell : view->Cells()) {
      const Box b = WorldBox(cell->gameObject());
      EXPECT_GT(b.right - b.left, 200.0f) << "a cell too small to read";
      // The half unit of slack here and below absorbs float rounding in the layout, so cells that
      // exactly touch an edge still pass.
      EXPECT_GE(b.left, screen.left - 0.5f);
      EXPECT_LE(b.right, screen.right + 0.5f);
      EXPECT_GE(b.bottom, buttons.top - 0.5f) << "a cell under the buttons";
      EXPECT_LE(b.top, title.bottom + 0.5f) << "a cell over the title";
      // Compares only with the cells before this one, so each pair is checked once and no cell
      // meets itself; eight cells give 28 pairs.
      for (const Box& o : boxes) {
        // Two boxes are apart when they are clear of each other on at least one side. A right edge
        // at 500.3 against a left edge at 500 still counts, as 500.3 <= 500.5.
        const bool apart = b.right <= o.left + 0.5f || o.right <= b.left + 0.5f ||
                           b.top <= o.bottom + 0.5f || o.top <= b.bottom + 0.5f;
        EXPECT_TRUE(apart) << "two cells overlap";
      }
      boxes.push_back(b);
    }
    if (players == 2 || players == 8) {
      renderer.SaveScreenshot(OutputPath("dq_result_grid_" + std::to_string(players) + ".png"));
    }
    // Takes this count's screen away before the next one is built on the same canvas, so the next
    // pass measures and renders one result view.
    engine::Destroy(root);
    Step();
  }
}

}  // namespace
}  // namespace drawing_quiz::testing

namespace drawing_quiz::testing {
namespace {

TEST_F(DQResultGridTest, AScoreOfOnePointReadsInTheSingular) {
  engine::GameObject* root = DQResultView::Build(canvas);
  auto* view = root->GetComponent<DQResultView>();
  DQGameData record = Record(3);
  // Replaces the falling points of Record with one, zero and two, the values around the change
  // from plural to singular.
  record.player_data[0].point = 1;
  record.player_data[1].point = 0;
  record.player_data[2].point = 2;
  view->Init(true, record, {}, {});
  Step(2);
  std::vector<std::string> scores;
  for (const auto& cell : view->Cells()) scores.push_back(cell->_scoreText->text());
  // Sorted because the order of the cells is not the matter here; as strings "0 pts" comes before
  // "1 pt" and that before "2 pts".
  std::sort(scores.begin(), scores.end());
  EXPECT_EQ(scores, (std::vector<std::string>{"0 pts", "1 pt", "2 pts"}));
}

}  // namespace
}  // namespace drawing_quiz::testing
