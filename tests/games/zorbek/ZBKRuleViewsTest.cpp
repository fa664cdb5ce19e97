// The owner's rule views and the select mode's theme list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "games/zorbek/data/ZBKGameDataManager.h"
#include "games/zorbek/data/ZBKMasterDataManager.h"
#include "games/zorbek/views/ZBKGenreSelectCellView.h"
#include "games/zorbek/views/ZBKGenreSelectView.h"
#include "games/zorbek/views/ZBKModeSettingView.h"
#include "games/zorbek/views/ZBKNormalModeRuleSettingView.h"
#include "games/zorbek/views/ZBKRandomSwordModeRuleSettingView.h"
#include "games/zorbek/views/ZBKThemeSelectCellView.h"
#include "games/zorbek/views/ZBKThemeSelectDialogView.h"
#include "games/zorbek/views/ZBKThemeSelectView.h"
#include "server/UserDataManager.h"
#include "ui/kit/UiKit.h"
#include "ui/text/KitManagers.h"
#include "ui/widgets/UINumberOfSelectController.h"

namespace zorbek {
namespace {

using Ints = std::vector<int>;
using GameMode = Constants::GameMode;

// A small fixed master, so the expected numbers can be worked out by hand: hole counts 4 to 10,
// loss counts 1 to 5, three genres, and four themes that all belong to genre 2.
ZBKMasterData Master() {
  ZBKMasterData m;
  m.number_of_holes_table = {4, 6, 8, 10};
  m.default_number_of_holes = 6;
  m.number_of_losses_table = {1, 2, 3, 5};
  m.default_number_of_losses = 1;
  m.default_genre_id = 1;
  m.zorbek_master.genre_data = {{1, {"おまかせ", "Any"}}, {2, {"夜", "Night"}}, {3, {"海", "Sea"}}};
  for (int id = 1; id <= 4; ++id)
    m.zorbek_master.theme_data.push_back(
        {id, 2, {"お題" + std::to_string(id), "Topic " + std::to_string(id)}});
  return m;
}

struct ZBKViews : ::testing::Test {
  // The order of these three matters: the world takes the clock, and the scope makes that world
  // current. They are torn down in reverse, so the scope ends before its world.
  engine::ManualClock clock;
  engine::World world{clock, "zbk-views"};
  engine::World::Scope scope{world};
  common::UserDataManager* users = nullptr;

  ZBKViews() {
    auto* managers = engine::GameObject::Create("Managers");
    // The views translate their texts, so the text managers must exist before a view is built.
    common::AddTextManagers(managers);
    users = managers->AddComponent<common::UserDataManager>();
  }
  // Adds n players with ids from 100 + first. The second parameter lets a test add more without
  // repeating an id: Players(4, 3) adds 103 to 106.
  void Players(int n, int first = 0) {
    for (int i = 0; i < n; ++i) {
      KestronaChatRoomSessionData::SessionUser u;
      u.is_player = true;
      u.user.id = 100 + first + i;
      users->AddUsersData(u);
    }
  }
  // The default of 30 frames is one second, enough for the show and hide animations used here. The
  // clock moves first, so the frame sees the new time.
  void Step(int frames = 30) {
    for (int i = 0; i < frames; ++i) {
      clock.Advance(1.0 / 30);
      world.Frame();
    }
  }
  // Builds a view, lets a frame pass, then initialises it. The hole counts on offer depend on the
  // players known at that time, so Players must be called before this.
  template <class V>
  V* Make(GameMode mode) {
    auto* view = V::Build(nullptr)->template GetComponent<V>();
    world.Frame();
    view->Init(mode, Master());
    return view;
  }
  static Ints Table(UINumberOfSelectController* c) { return c->DataTable(); }
  static int Value(UINumberOfSelectController* c) { return *c->SelectedValue(); }
  // Returns the first button with exactly this name, or null when there is none.
  static engine::ui::Button* ButtonNamed(engine::GameObject* root, const std::string& name) {
    for (auto* b : root->GetComponentsInChildren<engine::ui::Button>(true))
      if (b->gameObject()->Name() == name) return b;
    return nullptr;
  }
};

// Too small hole counts are dropped for the number of players, and the start value is the larger
// of the default 6 and the first entry left.
TEST_F(ZBKViews, TheHolesOnOfferFitThePlayersAndStartOnTheLargerOfDefaultAndFirst) {
  struct Case {
    int players;
    Ints offered;
    int start;
  };
  int seated = 0;
  // Seven players lose 4 and 6, and the start moves from 6 to 8. For twelve no entry is large
  // enough, yet the last one, 10, stays so that there is something to choose.
  for (const Case& c : {Case{3, {4, 6, 8, 10}, 6}, Case{7, {8, 10}, 8}, Case{12, {10}, 10}}) {
    // Tops up to the wanted number: 3, then 4 more, then 5 more.
    Players(c.players - seated, seated);
    seated = c.players;
    auto* view = Make<ZBKNormalModeRuleSettingView>(GameMode::NormalMode);
    EXPECT_EQ(Table(view->_holesController.Get()), c.offered) << c.players;
    EXPECT_EQ(Value(view->_holesController.Get()), c.start) << c.players;
    int32_t sentHoles = 0;
    // Starts at 0 above, so a listener that is not called fails the check on the sent holes.
    view->_onClickGameStartListener = [&](int32_t h, int32_t l, int32_t) {
      sentHoles = h;
      EXPECT_LT(l, h);
    };
    view->OnClickGameStart();
    Step();
    EXPECT_EQ(sentHoles, c.start) << c.players;
    engine::Destroy(view->gameObject());
    // Lets the destroyed view go before the next case builds its own.
    world.Frame();
  }
}

TEST_F(ZBKViews, LossesStayBelowTheHoles) {
  Players(3);
  auto* view = Make<ZBKNormalModeRuleSettingView>(GameMode::NormalMode);
  auto* holes = view->_holesController.Get();
  auto* losses = view->_lossesController.Get();
  EXPECT_EQ(Table(losses), (Ints{1, 2, 3, 5}));
  // Walks the table from the default: 1, 2, 3, 5. The 5 is allowed while there are 6 holes.
  for (int i = 0; i < 3; ++i) losses->OnClickPlus();
  EXPECT_EQ(view->NumberOfLosses(), 5);
  holes->OnClickMinus();  // 6 -> 4
  EXPECT_EQ(view->NumberOfHoles(), 4);
  // With 4 holes the 5 is no longer below the hole count and drops out. The selection stood on it
  // and falls back to the last entry left, 3.
  EXPECT_EQ(Table(losses), (Ints{1, 2, 3}));
  EXPECT_EQ(Value(losses), 3);
  EXPECT_EQ(view->NumberOfLosses(), 3);
  EXPECT_EQ(ZBKRuleSettingViewBase::OfferedLosses({3, 4}, 2), (Ints{3}))
      << "one entry is kept when none lies below the holes";
}

TEST_F(ZBKViews, TheFirstGenreToggleRaisesNothingAndAPickClosesTheList) {
  Players(2);
  auto* view = Make<ZBKRandomSwordModeRuleSettingView>(GameMode::RandomMode);
  EXPECT_EQ(view->_headerTitleText->text(), common::kit::Translate("pirate_modeText_2"));
  EXPECT_EQ(view->_genreTitleText->text(), "Any");
  view->OpenGenreSelectView();
  Step();
  auto cells = view->_generalSelectView->Cells();
  ASSERT_EQ(cells.size(), 3u);
  // The default genre's toggle is switched on while the list is set up. Were that taken as a pick,
  // the list would close as soon as it opened.
  EXPECT_TRUE(cells[0]->_toggle->isOn());
  EXPECT_EQ(view->GenreID(), 1);
  cells[2]->_toggle->SetIsOn(true);
  // The choice takes effect at once, without a frame. Only the closing of the list needs time,
  // which is why the step comes after these checks.
  EXPECT_EQ(view->GenreID(), 3);
  EXPECT_EQ(view->_genreTitleText->text(), "Sea");
  Step();
  EXPECT_FALSE(view->_generalSelectView->gameObject()->ActiveSelf());
  int32_t sentGenre = 0;
  view->_onClickGameStartListener = [&](int32_t, int32_t, int32_t g) { sentGenre = g; };
  view->OnClickGameStart();
  Step();
  EXPECT_EQ(sentGenre, 3);
}

TEST_F(ZBKViews, TheModeChoiceHandsOnTheModeAfterItsHideAnimation) {
  auto* view = ZBKModeSettingView::Build(nullptr)->GetComponent<ZBKModeSettingView>();
  world.Frame();
  GameMode picked = GameMode::None;
  view->Init([&](GameMode mode) { picked = mode; });
  view->Open(nullptr);
  Step();
  ButtonNamed(view->gameObject(), "ModeButton3")->onClick.Invoke();
  // Right after the click the view is still hiding, so the mode must not have been handed on yet.
  EXPECT_EQ(picked, GameMode::None);
  Step();
  EXPECT_EQ(picked, GameMode::SelectMode);
}

struct ZBKThemeList : ZBKViews {
  ZBKGameDataManager* data = nullptr;
  ZBKThemeSelectView* view = nullptr;
  ZBKThemeList() {
    auto* go = engine::GameObject::Create("Resident");
    // The master goes in before the game data and the view, since the topic texts shown in the
    // cells come from it.
    go->AddComponent<ZBKMasterDataManager>()->_master = ZBKMaster(Master());
    data = go->AddComponent<ZBKGameDataManager>();
    for (int id = 1; id <= 4; ++id) data->ThemeData().AddData(id);
    // Theme 2 is the used one in both tests below.
    data->ThemeData().SetUsed(2, true);
    view = ZBKThemeSelectView::Build(nullptr)->GetComponent<ZBKThemeSelectView>();
    world.Frame();
  }
};

TEST_F(ZBKThemeList, UsedThemesAreDimmedAndOnlyThePlayerOnTurnCanTap) {
  // Initialises the same view twice. The cell count must still be four the second time, so Init
  // replaces the cells instead of adding to them.
  for (bool onTurn : {true, false}) {
    std::vector<int32_t> taps;
    view->Init(0, onTurn, data->ThemeData(), [&](int32_t id) { taps.push_back(id); });
    auto cells = view->Cells();
    ASSERT_EQ(cells.size(), 4u);
    // The list is shorter for a waiting player, whose screen also shows the text about the other
    // player's turn.
    EXPECT_EQ(view->_scrollViewRT->sizeDelta().y, onTurn ? 950.f : 740.f);
    EXPECT_EQ(view->_otherTurnText->ActiveSelf(), !onTurn);
    for (auto* cell : cells) {
      const bool used = cell->ThemeID() == 2;
      // On turn, themes 1, 3 and 4 can be tapped and 2 cannot. For a waiting player none can.
      EXPECT_EQ(cell->_button->interactable(), onTurn && !used) << cell->ThemeID();
      EXPECT_FLOAT_EQ(cell->_baseImage->color().a, used ? 128.f / 255.f : 1.f);
      EXPECT_EQ(cell->_disableIconImage->gameObject()->ActiveSelf(), used);
    }
    EXPECT_EQ(cells[0]->_themeText->text(), "Topic 1");
    if (onTurn) {
      // The cell at index 3 holds theme 4, so this shows that the callback gets the id and not the
      // index.
      cells[3]->OnSelect();
      EXPECT_EQ(taps, (std::vector<int32_t>{4}));
    }
  }
}

TEST_F(ZBKThemeList, TheDialogIsMadeOnceAndClosesBeforeItsCompletion) {
  bool closed = false;
  // With nothing to hide the completion runs inside the call, so a caller that waits for it is not
  // left hanging.
  view->CloseConfirmDialog([&] { closed = true; });
  EXPECT_TRUE(closed) << "no dialog yet: at once";
  int decisions = 0;
  view->OpenDialog(3, true, nullptr, [&] { ++decisions; });
  ZBKThemeSelectDialogView* dialog = view->_themeSelectDialogView.Get();
  ASSERT_TRUE(dialog);
  EXPECT_EQ(dialog->_themeText->text(), "Topic 3");
  EXPECT_TRUE(dialog->_currentOrderUserUI->ActiveSelf());
  EXPECT_FALSE(dialog->_otherOrderUserUI->ActiveSelf());
  ButtonNamed(dialog->gameObject(), "DecisionButton")->onClick.Invoke();
  EXPECT_EQ(decisions, 1);
  closed = false;
  view->CloseConfirmDialog([&] { closed = true; });
  // With a dialog open the completion waits for the hide animation, so it must not have run yet.
  EXPECT_FALSE(closed);
  Step();
  EXPECT_TRUE(closed);
  EXPECT_FALSE(dialog->gameObject()->ActiveSelf());
  view->OpenDialog(1, false, nullptr, nullptr);
  // Closing hides the dialog and keeps the object, so the second opening must reuse it. This time
  // it opens for a player who is not on turn, with other texts and panels.
  EXPECT_EQ(view->_themeSelectDialogView.Get(), dialog);
  EXPECT_EQ(dialog->_text->text(), common::kit::Translate("pirate_selectThemeDialogText_3"));
  EXPECT_TRUE(dialog->_otherOrderUserUI->ActiveSelf());
}

}  // namespace
}  // namespace zorbek
