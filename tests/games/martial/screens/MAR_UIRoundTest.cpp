// An offline round driven through the HUD as the flow drives it, with a pointer on the arcs,
// and pictures of the title, the HUD mid-round and a dialog.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "MAR_ScreenWorld.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/input/PointerInput.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "games/martial/core/MAR_GameControllerConstants.h"
#include "games/martial/core/MAR_TableData.h"
#include "games/martial/screens/MAR_UIDialog.h"
#include "games/martial/screens/MAR_UIGame.h"
#include "games/martial/screens/MAR_UIHp.h"
#include "games/martial/screens/MAR_UILimbArc.h"
#include "games/martial/screens/MAR_UILimbPlayerIndicator.h"
#include "games/martial/screens/MAR_UILoading.h"
#include "games/martial/screens/MAR_UIPlayerIcon.h"
#include "games/martial/screens/MAR_UIPuppet.h"
#include "games/martial/screens/MAR_UIRule.h"
#include "games/martial/screens/MAR_UITitle.h"
#include "games/martial/world/MAR_Role.h"
#include "support/TapSweep.h"

namespace martial {
namespace {

using C = MAR_GameControllerConstants;
using engine::input::PointerInput;

struct MAR_UIRound : testing::MAR_ScreenWorld {
  struct Fired {
    int limb, angle, power;
  };
  std::vector<Fired> shots;
  MAR_UIGame* hud = nullptr;
  MAR_UITitle* title = nullptr;

  MAR_UIRound() {
    engine::Screen::SetSize(1080, 1920);
    hud = MAR_UIGame::Build(ui->screens.Get())->GetComponent<MAR_UIGame>();
    title = MAR_UITitle::Build(ui->screens.Get())->GetComponent<MAR_UITitle>();
    ui->uiGame = hud;
    room->SetHud(hud);
    hud->Init();
    title->Init();
    ui->limbArcPressed = [this](uint8_t limb, int angle, int power) {
      shots.push_back({limb, angle, power});
    };
    Step();
  }
  // A finger down and up at a point of the arc, in the arc's own units.
  void Tap(MAR_UILimbArc* arc, engine::Vec2 local) {
    auto* rt = engine::ui::RectTransform::Of(arc->gameObject());
    engine::Vec3 world = rt->transform().TransformPoint({local.x, local.y, 0});
    engine::Vec2 screen = engine::ui::RectTransformUtility::WorldToScreenPoint(*rt, world);
    auto& events = engine::ui::EventSystem::Current();
    events.InjectPointer(PointerInput{1, PointerInput::Phase::Down, screen, {}});
    Step();
    events.InjectPointer(PointerInput{1, PointerInput::Phase::Up, screen, {}});
    Step();
  }
  void Bars() {
    const engine::Vec2 at[] = {{-260, 180}, {240, -40}, {-120, -300}, {300, 320}};
    for (int role = 0; role < 4; ++role) {
      MAR_UIHp* bar = hud->InstantiateUIHp();
      bar->InitWith(nullptr, role, 200, static_cast<uint8_t>(role + 1));
      engine::ui::RectTransform::Of(bar->gameObject())->SetAnchoredPosition(at[role]);
      bar->Damage(role * 45);
      bar->UpdateEarn(role, 0);
    }
  }
};

TEST_F(MAR_UIRound, AnOfflineRoundFromTheGoSignalToItsTimeOut) {
  Language(SystemLanguage::English);
  room->SetRuleType(C::RuleTypeGetStars);
  room->SetSec(6);
  room->SetStatus(MAR_MatchState::Standby);
  room->Save();
  MAR_RuleData rule;
  rule.type = C::RuleTypeGetStars;
  rule.sec = 6;
  hud->Reset(rule);
  MAR_Role role(0, 2);
  role.SetLimbActorNumbers({1});
  hud->SetRole(role);
  Bars();

  // The flow: the title hides, the HUD's go signal, then the master writes the start.
  bool went = false;
  hud->Go([&] { went = true; });
  EXPECT_EQ(hud->uiRule->label->text(), "Collect as many stars as you can!");
  ASSERT_TRUE(StepUntil([&] { return went; }));
  room->SetStartTime(static_cast<int32_t>(std::floor(engine::Time::unscaledTime())));
  room->SetStatus(MAR_MatchState::Go);
  room->Save();
  hud->StartCountDown();
  ASSERT_TRUE(StepUntil([&] { return hud->signalLabel->gameObject()->ActiveSelf(); }));
  EXPECT_EQ(hud->signalLabel->text(), "GO!");
  ASSERT_TRUE(StepUntil([&] { return hud->isCountDownActive; }));
  EXPECT_TRUE(MAR_ScreenWorld::Shot("martial_hud.png"));
  testsupport::ExpectEveryTapLands(world, "play", {"MAR_UILimbArc"});

  // A finger on each arc fires its limb; every arc is ours offline.
  for (uint8_t limb = 0; limb < 4; ++limb) Tap(hud->limbArcList[limb].Get(), {0, 0});
  ASSERT_EQ(shots.size(), 4u);
  for (uint8_t limb = 0; limb < 4; ++limb) {
    EXPECT_EQ(shots[limb].limb, limb);
    EXPECT_EQ(shots[limb].power, 58);  // the square's centre: 0.707 r from the corner
  }
  EXPECT_EQ(shots[0].angle, -45);
  EXPECT_EQ(shots[1].angle, 45);
  EXPECT_EQ(shots[2].angle, 45);
  EXPECT_EQ(shots[3].angle, -45);

  // Time runs out: the flow is told once and runs the HUD's finish.
  ASSERT_TRUE(StepUntil([&] { return finished > 0; }, 30 * 8));
  EXPECT_EQ(hud->GetRemainingSec(), 0);
  bool ended = false;
  hud->Finish([&] { ended = true; });
  ASSERT_TRUE(StepUntil([&] { return ended; }));
  EXPECT_EQ(hud->signalLabel->text(), "FINISH!");
  EXPECT_FALSE(hud->limbArcs->ActiveSelf());
  EXPECT_EQ(finished, 1);
}

TEST_F(MAR_UIRound, PicturesOfTheTitleAndADialog) {
  Language(SystemLanguage::Japanese);
  ui->ShowBackground(0, nullptr, 0);
  bool shown = false;
  title->Show([&] { shown = true; }, 0.2f);
  ASSERT_TRUE(StepUntil([&] { return shown; }));
  title->ShowPlayerCount(nullptr, 0);
  title->SetEnterButtonActive(true, 0);
  title->SetInfoLabel(common::kit::Translate("martial_waitOthers"));
  title->ShowInfoLabel(nullptr, 0, 0);
  StepSeconds(1.5);  // the stars fly out
  auto picture = MAR_ScreenWorld::Shot("martial_title.png");
  testsupport::ExpectEveryTapLands(world, "title", {"EnterButton"});
  ASSERT_TRUE(picture);
  // The backdrop's navy in a corner, the burst's yellow beside the letters.
  engine::Color corner = picture->GetPixel(20, 1900);
  EXPECT_NEAR(corner.b, 0.30f, 0.05f);
  EXPECT_NEAR(corner.r, 0.13f, 0.05f);

  title->Hide(nullptr, 0);
  ui->ShowBackground(3, nullptr, 0);
  ui->leftActorNickName = "Ken";
  ui->ShowExitGuide(true);
  StepSeconds(0.5);
  auto dialog = MAR_ScreenWorld::Shot("martial_dialog.png");
  testsupport::ExpectEveryTapLands(world, "dialog", {"OkButton"});
  ASSERT_TRUE(dialog);
  // The panel's paper in the middle of the screen.
  engine::Color middle = dialog->GetPixel(150, 1000);
  EXPECT_GT(middle.r, 0.9f);
}

TEST_F(MAR_UIRound, PicturesOfTheFiguresAndTheLoadingScreen) {
  Language(SystemLanguage::English);
  ui->ShowBackground(1, nullptr, 0);
  // Four figures in four motions, each with its team's colour, and one limb marked.
  const engine::Vec2 at[] = {{-270, 420}, {270, 420}, {-270, -80}, {270, -80}};
  MAR_UIPuppet* figures[4] = {};
  for (int i = 0; i < 4; ++i) {
    MAR_UIPuppet* figure = ui->InstantiatePuppet(ui->screens.Get());
    MAR_UIRoleView role;
    role.team = static_cast<uint8_t>(i + 1);
    role.limbActorNumbers = {i + 1, i + 1, i + 2, i + 2};
    figure->Reset(role);
    figure->gameObject()->transform().SetLocalScale({2, 2, 1});
    figure->SetAnchoredPosition(at[i]);
    figures[i] = figure;
  }
  figures[0]->Idle(nullptr, 0);
  figures[1]->Bye(1, nullptr, -1, 0.2f);
  figures[2]->Grad(nullptr, -1, 0.2f);
  figures[3]->RandomPose(1, nullptr, 0.2f);
  MAR_UILimbPlayerIndicator* indicator = ui->InstantiateLimbPlayerIndicator(ui->screens.Get());
  ASSERT_TRUE(indicator);
  indicator->Init(3, 70);
  StepSeconds(0.5);
  indicator->SetPosition({figures[3]->GetArmLegPosition(1).x, figures[3]->GetArmLegPosition(1).y, 0});
  indicator->SetRotation(-25);
  indicator->Show(nullptr, 0.2f);
  // A row of player icons: a short name, a long one, and the three styles.
  const char* names[] = {"Ken", "Bartholomew the Third", "みさき"};
  for (int i = 0; i < 3; ++i) {
    MAR_UIPlayerIcon* icon = ui->InstantiatePlayerIcon(ui->screens.Get());
    engine::ui::RectTransform::Of(icon->gameObject())->SetAnchoredPosition({-300.0f + 300 * i, -560});
    icon->SetName(names[i]);
    icon->SetStyle(i);
  }
  StepSeconds(0.6);
  auto figuresShot = MAR_ScreenWorld::Shot("martial_figures.png");
  testsupport::ExpectEveryTapLands(world, "figures", {"MAR_UIPlayerIcon"});
  ASSERT_TRUE(figuresShot);
  // The first figure's red body at its centre (y counted from the top of the picture).
  engine::Color body = figuresShot->GetPixel(540 - 270, 960 - 420 + 100);
  EXPECT_GT(body.r, 0.7f);
  EXPECT_LT(body.g, 0.5f);

  for (MAR_UIPuppet* figure : figures) engine::Destroy(figure->gameObject());
  auto* loading = MAR_UILoading::Build(ui->screens.Get())->GetComponent<MAR_UILoading>();
  loading->ResetLocalize();
  auto* bar = MAR_UILoadingBar::Build(ui->screens.Get())->GetComponent<MAR_UILoadingBar>();
  bar->Init();
  bar->Show(nullptr, 0.2f);
  bar->UpdateLoadingProgress(0.6f);
  StepSeconds(0.5);
  auto loadingShot = MAR_ScreenWorld::Shot("martial_loading.png");
  ASSERT_TRUE(loadingShot);
  // The fill's orange at 30% of the bar, its empty track at 90%.
  engine::Color filled = loadingShot->GetPixel(540 - 360 + 216, 960 + 600);
  EXPECT_GT(filled.r, 0.9f);
  EXPECT_LT(filled.b, 0.3f);
}

}  // namespace
}  // namespace martial
