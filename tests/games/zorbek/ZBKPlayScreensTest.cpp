// The prepare, play, result and share screens of the barrel game: their tables of cases and
// their pictures.
#include <gtest/gtest.h>

#include "ZBKScreensFixture.h"
#include "engine/Time.h"
#include "engine/ui/Text.h"
#include "frame/data/ApplicationDataManager.h"
#include "games/zorbek/barrel/ZBKPrefabs.h"
#include "games/zorbek/views/ZBKGameMainUI.h"
#include "games/zorbek/views/ZBKOrderView.h"
#include "games/zorbek/views/ZBKPrepareView.h"
#include "games/zorbek/views/ZBKResultView.h"
#include "games/zorbek/views/ZBKShareController.h"
#include "support/Hue.h"
#include "ui/share/ShareController.h"

namespace zorbek {
namespace {

using testing::ZBKScreens;

// The ids start at 200, well apart from the indexes, so a mix-up of the two would show.
std::vector<int32_t> Order(int n) {
  std::vector<int32_t> order;
  for (int i = 0; i < n; ++i) order.push_back(200 + i);
  return order;
}

TEST_F(ZBKScreens, PrepareWithSevenPlayersArrowsAfterAllButRowEndsAndFullAfterThreeSeconds) {
  // A slow and a fast frame rate show that the wait is measured in seconds and not in frames.
  for (double fps : {20.0, 60.0}) {
    auto* view = ZBKPrepareView::Build(canvas)->GetComponent<ZBKPrepareView>();
    int done = 0;
    view->Init(Constants::GameMode::SelectMode, Order(7), [&] { ++done; });
    auto cells = view->Cells();
    ASSERT_EQ(cells.size(), 7u);
    // Seven cells stand in rows of three, so the arrow is missing after cells 3 and 6, which end a
    // row, and after 7, the last player.
    const bool arrows[] = {true, true, false, true, true, false, false};
    for (size_t i = 0; i < 7; ++i) EXPECT_EQ(cells[i]->ArrowShown(), arrows[i]) << i + 1;
    EXPECT_TRUE(view->_dialogTitleSelect->ActiveSelf());
    EXPECT_FALSE(view->_dialogTitleNormal->ActiveSelf());
    // The clock moves before the frame runs, so the frame sees the new time.
    auto StepSeconds = [&](double dt) {
      clock.Advance(dt);
      world.Frame();
    };
    // Three seconds are 60 frames at 20 fps and 180 at 60 fps. The check at two frames short and
    // the one at two frames past leave room for rounding in 1 / fps.
    const int frames = static_cast<int>(fps * 3);
    for (int f = 0; f < frames - 2; ++f) StepSeconds(1 / fps);
    EXPECT_EQ(done, 0) << fps << " fps";
    EXPECT_LT(view->BarValue(), 1.f);
    for (int f = 0; f < 4; ++f) StepSeconds(1 / fps);
    // Exactly one call, although frames go on after the bar is full: the callback must not repeat.
    EXPECT_EQ(done, 1) << fps << " fps";
    EXPECT_FLOAT_EQ(view->BarValue(), 1.f);
    if (fps == 60) Shot("zorbek_prepare_7.png");
    // The view is destroyed and a frame run, so that the next frame rate starts without it on the
    // canvas.
    engine::Destroy(view->gameObject());
    Step(1);
  }
}

TEST_F(ZBKScreens, ResultButtonsByRole) {
  struct Case {
    bool observer, owner, buttons, playAgain, wait;
  };
  // An observer gets no buttons at all. A guest sees the notice to wait for the host, and the
  // owner sees the button to play again.
  const Case cases[] = {{true, false, false, false, false},
                        {false, false, true, false, true},
                        {false, true, true, true, false}};
  auto* app = engine::GameObject::Create("App")->AddComponent<common::ApplicationDataManager>();
  for (const Case& c : cases) {
    app->SetIsObserver(c.observer);
    auto* view = ZBKResultView::BuildNormal(canvas)->GetComponent<ZBKResultView>();
    view->Init(nullptr, c.owner, nullptr, nullptr);
    EXPECT_EQ(view->_buttonRoot->ActiveSelf(), c.buttons);
    // For an observer the whole root is hidden, so the state of the two parts inside it does not
    // matter and is not checked.
    if (c.buttons) {
      EXPECT_EQ(view->_playAgainButtonRoot->ActiveSelf(), c.playAgain);
      EXPECT_EQ(view->_waitHostToStartRoot->ActiveSelf(), c.wait);
    }
    if (c.owner) {
      view->Open();
      auto pic = Shot("zorbek_result_normal_owner.png");
      // Below the loser, the figure flies out of the barrel in its burst.
      auto at = [&](const char* part) {
        // Each part is looked up by name and sampled at its own position, so the check follows the
        // layout. Comparing only the hue lets light and shade vary.
        const engine::Vec3 p = view->gameObject()->FindDeep(part)->transform().Position();
        return PixelAt(*pic, {p.x, p.y});
      };
      EXPECT_TRUE(SameHue(at("Barrel"), ZBKPrefabs::Wood));
      EXPECT_TRUE(SameHue(at("Body"), ZBKPrefabs::Figure));
      EXPECT_TRUE(SameHue(at("GripLeft"), ZBKPrefabs::Grips[0]));
    }
    engine::Destroy(view->gameObject());
    Step(1);
  }
  app->SetIsObserver(false);
  Japanese();
  auto* random = ZBKResultView::BuildRandom(canvas)->GetComponent<ZBKRandomSwordModeResultView>();
  random->Init("はるか", master->GetThemeDesctiption(master->GetThemeDataAll().front().id), nullptr,
               false, nullptr, nullptr);
  random->Open();
  Shot("zorbek_result_theme_player_ja.png");
  // The share hands the part at the view's origin with the offset.
  common::ShareController::Param got;
  // The listener takes the parameters in place of a real share, so the test can look at what would
  // be handed over.
  random->_onClickShareListener = [&](const common::ShareController::Param& p) { got = p; };
  random->OnClickShare();
  EXPECT_EQ(got._shareObj, random->_shareRoot.Get());
  EXPECT_FLOAT_EQ(got._offset.y, 80);
  EXPECT_FLOAT_EQ(random->_shareRoot->transform().LocalPosition().x, 0);
  EXPECT_FLOAT_EQ(random->_shareRoot->transform().LocalPosition().y, 0);
}

TEST_F(ZBKScreens, ShareShowsFiveIconsAtMostAndTheCountFromSixPlayers) {
  struct Case {
    int players, icons;
    bool count;
  };
  for (const Case& c : {Case{3, 3, false}, Case{8, 5, true}}) {
    // A session of exactly that many users.
    engine::Destroy(common::UserDataManager::Instance());
    // The old user manager has to be gone before a new one is made, or its users would be added to
    // the count.
    Step(1);
    auto* users = engine::GameObject::Create("Users")->AddComponent<common::UserDataManager>();
    for (int i = 0; i < c.players; ++i) {
      common::UserDataManager::SessionUser u;
      // The users are marked as players, since the icons and the count are about players.
      u.is_player = true;
      u.user.id = 300 + i;
      users->AddUsersData(u);
    }
    auto* share = ZBKShareController::Attach(common::ShareController::Create(nullptr));
    share->Init();
    // Init runs twice on purpose: with three players a doubled set would show more than the three
    // icons expected.
    share->Init();  // a second Init adds nothing
    Step(3);
    EXPECT_EQ(share->IconCount(), c.icons) << c.players;
    EXPECT_EQ(share->_sharePlayerNumText->gameObject()->ActiveSelf(), c.count) << c.players;
    engine::Destroy(share->gameObject());
    Step(1);
  }
}

TEST_F(ZBKScreens, PlayOverlayAndOrderStrip) {
  ZBKGameData& record = data->Data();
  record.user_ids = std::vector<int32_t>{200, 201, 202};
  record.ModeRuleData().Init(Constants::GameMode::SelectMode, 8, 2, 3, {200, 201, 202}, 0);
  // The theme must exist in the master, because the overlay looks up its text and the check below
  // wants that text not to be empty.
  record.ModeRuleData().select_theme_id = master->GetThemeDataAll().front().id;
  auto* ui = ZBKGameMainUI::Build(canvas)->GetComponent<ZBKGameMainUI>();
  int downs = 0;
  ui->Init(
      record, [&] { ++downs; }, nullptr);
  EXPECT_TRUE(ui->_selectModeTitleBar->ActiveSelf());
  EXPECT_FALSE(ui->_normalModeTitleBar->ActiveSelf());
  EXPECT_TRUE(ui->_themeObj->ActiveSelf());
  EXPECT_FALSE(ui->_themeText->text().empty());
  ui->ShowStabButton();
  // The button is visible but inactive, so a press must not reach the callback. Only after
  // activation does the same press count.
  ui->DeactivateStabButton();
  ui->OnDownStab();
  EXPECT_EQ(downs, 0) << "no hole chosen yet";
  ui->ActivateStabButton();
  ui->OnDownStab();
  EXPECT_EQ(downs, 1);
  auto* order = ZBKOrderView::Build(canvas)->GetComponent<ZBKOrderView>();
  // The record is still at index 0 and no turn has been passed, so there is no previous player to
  // show.
  order->UIUpdate(record);
  EXPECT_FALSE(order->_prev->ActiveSelf()) << "the first turn has no previous player";
  Shot("zorbek_play_overlay.png");
}

}  // namespace
}  // namespace zorbek
