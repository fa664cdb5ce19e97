// The rule and theme screens as players see them, written as pictures at 1080 x 1920.
#include <gtest/gtest.h>

#include <string>

#include "ZBKScreensFixture.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/ui/Text.h"
#include "games/zorbek/data/ZBKGameDataManager.h"
#include "games/zorbek/views/ZBKGenreSelectView.h"
#include "games/zorbek/views/ZBKHowToPlayView.h"
#include "games/zorbek/views/ZBKModeSettingView.h"
#include "games/zorbek/views/ZBKNormalModeRuleSettingView.h"
#include "games/zorbek/views/ZBKRandomSwordModeRuleSettingView.h"
#include "games/zorbek/views/ZBKThemeSelectView.h"
#include "server/UserDataManager.h"
#include "ui/kit/Theme.h"
#include "ui/text/KitManagers.h"
#include "ui/text/TranslationManager.h"

namespace zorbek {
namespace {

using GameMode = Constants::GameMode;

using testing::ZBKScreens;

TEST_F(ZBKScreens, TheOwnersModeAndRuleScreens) {
  // The language must be set before the view is built, because the texts are filled in at that
  // moment.
  Japanese();
  auto* modes = ZBKModeSettingView::Build(canvas)->GetComponent<ZBKModeSettingView>();
  modes->Open(nullptr);
  auto picture = Shot("zorbek_mode_choice.png");
  // The picture may be null, so this has to come before the pixels are read.
  ASSERT_TRUE(picture);
  const auto& theme = common::Theme::Current();
  // The header band across the panel's top and the first mode button below it.
  EXPECT_TRUE(Near(picture->GetPixel(540, 360), theme.accent));
  EXPECT_TRUE(Near(picture->GetPixel(150, 630), theme.accentDark));
  // Removes the mode screen, so that it does not show in the pictures of the rule screen built on
  // the same canvas.
  engine::Destroy(modes->gameObject());

  auto* rules = ZBKRandomSwordModeRuleSettingView::Build(canvas)
                    ->GetComponent<ZBKRandomSwordModeRuleSettingView>();
  // Gives the new view a frame before it is initialised.
  Step(1);
  rules->Init(GameMode::SelectMode, *master->MasterData());
  EXPECT_EQ(rules->NumberOfHoles(), 8) << "seven players";
  Shot("zorbek_rule_select_mode.png");
  rules->OpenGenreSelectView();
  // The genre list is taken while open over the same rule screen, so it depends on the Init above.
  Shot("zorbek_rule_genre_list.png");
}

TEST_F(ZBKScreens, TheThemeListWithAUsedThemeAndTheDialog) {
  // Fills the list from one genre and stops at six themes. The size is checked after adding, so
  // the sixth is still included.
  for (const auto& t : master->GetThemeDataWithGenreID(3)) {
    data->ThemeData().AddData(t.id);
    if (data->ThemeDataList().size() == 6) break;
  }
  // Marks the second theme as used, so the list shows one dimmed cell between free ones. The first
  // stays free for the dialog below.
  data->ThemeData().SetUsed(data->ThemeDataList()[1].theme_id, true);
  auto* view = ZBKThemeSelectView::Build(canvas)->GetComponent<ZBKThemeSelectView>();
  Step(1);
  view->Init(0, true, data->ThemeData(), nullptr);
  view->Open();
  Shot("zorbek_theme_list_en.png");
  // Texts are set when a view is made: the waiting player's list is made in Japanese.
  engine::Destroy(view->gameObject());
  Japanese();
  view = ZBKThemeSelectView::Build(canvas)->GetComponent<ZBKThemeSelectView>();
  Step(1);
  // The false makes this the screen of a player who is not on turn, over the same themes.
  view->Init(0, false, data->ThemeData(), nullptr);
  view->Open();
  Shot("zorbek_theme_list_waiting_ja.png");
  // This dialog opens in the version for the player on turn, although the list behind it is the
  // waiting one.
  view->OpenDialog(data->ThemeDataList()[0].theme_id, true, nullptr, nullptr);
  Shot("zorbek_theme_dialog_ja.png");
}

TEST_F(ZBKScreens, HowToPlay) {
  auto* view = ZBKHowToPlayView::Build(canvas)->GetComponent<ZBKHowToPlayView>();
  view->Open(nullptr);
  Shot("zorbek_how_to_play_en.png");
}

}  // namespace
}  // namespace zorbek
