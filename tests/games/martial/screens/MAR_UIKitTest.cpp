// The martial screens' shared parts: the screen base, buttons, the dialog, the input gate, the
// backdrop and the controller's look-ups.
#include <gtest/gtest.h>

#include "MAR_ScreenWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "games/martial/screens/MAR_UIBase.h"
#include "games/martial/screens/MAR_UIButton.h"
#include "games/martial/screens/MAR_UIDialog.h"
#include "games/martial/screens/MAR_UIPaging.h"
#include "ui/kit/UiKit.h"

namespace martial {
namespace {

using testing::MAR_ScreenWorld;

// Exercises the parts that the screens share: showing and hiding, buttons, the dialog, the input
// gate, the backdrop, look-ups and paging. Much of it concerns when a callback runs, at once or
// after a tween, and so whether a step is needed before the check. The gate ties several parts
// together, since buttons and the dialog close it while they animate and have to open it again
// afterwards. Tests that click a control therefore step past its animation before they look at the
// result or click again.
struct MAR_UIKit : MAR_ScreenWorld {};

TEST_F(MAR_UIKit, AScreenShownForNoTimeCompletesThroughItsTweenAndHidesAtOnce) {
  auto* screen = common::kit::Fill("Screen", ui->screens.Get())->AddComponent<MAR_UIBase>();
  screen->Init();
  EXPECT_FALSE(screen->gameObject()->ActiveSelf());
  int shown = 0, hidden = 0;
  // Show and Hide differ at zero duration: Show still goes through its tween and calls back on a
  // later step, while Hide has finished before it returns. Code that follows a Show must not rely
  // on the callback having run.
  screen->Show([&] { ++shown; }, 0);
  EXPECT_TRUE(screen->gameObject()->ActiveSelf());
  EXPECT_EQ(shown, 0);  // not yet: the tween completes it
  Step(2);
  EXPECT_EQ(shown, 1);
  EXPECT_FLOAT_EQ(screen->canvasGroup()->alpha, 1);
  screen->Hide([&] { ++hidden; }, 0);
  EXPECT_EQ(hidden, 1);
  EXPECT_FALSE(screen->gameObject()->ActiveSelf());
  // A timed hide fades first, then deactivates.
  screen->Show(nullptr, 0.2f);
  StepSeconds(0.3);
  screen->Hide([&] { ++hidden; }, 0.2f);
  Step();
  // The object has to stay active during the fade, or nothing would be seen of it.
  EXPECT_TRUE(screen->gameObject()->ActiveSelf());
  StepSeconds(0.3);
  EXPECT_EQ(hidden, 2);
  EXPECT_FALSE(screen->gameObject()->ActiveSelf());
}

TEST_F(MAR_UIKit, DialogsAreAtLeastAHundredHighAndTwoHundredWithOk) {
  MAR_UIDialog* dialog = ui->uiDialog.Get();
  dialog->Reset("短い", nullptr);
  dialog->Show(nullptr, 0.2f);
  EXPECT_FALSE(ui->Interactable());  // closed while the dialog fades
  // The height is already right when Show begins, before the fade has run.
  EXPECT_FLOAT_EQ(dialog->main->sizeDelta().y, MAR_UIDialog::MinHeight);
  EXPECT_FALSE(dialog->okButton->gameObject()->ActiveSelf());
  StepSeconds(0.4);
  EXPECT_TRUE(ui->Interactable());
  EXPECT_EQ(Played("Se_Swish"), 1);

  ui->ShowDialog("OK", true);
  EXPECT_FLOAT_EQ(dialog->main->sizeDelta().y, MAR_UIDialog::MinHeightWithOk);
  EXPECT_TRUE(dialog->okButton->gameObject()->ActiveSelf());
  // The label moves up by 25 to make room for the button below it.
  EXPECT_EQ(engine::ui::RectTransform::Of(dialog->label->gameObject())->anchoredPosition().y, 25);
  // A long message grows the panel past the minimum.
  std::string longText;
  for (int i = 0; i < 12; ++i) longText += "This message runs over several lines. ";
  dialog->Reset(longText, nullptr);
  dialog->Show(nullptr, 0);
  // 200 is the larger of the two minimum heights, so passing it shows that the text set the size.
  EXPECT_GT(dialog->main->sizeDelta().y, 200);
  StepSeconds(0.3);

  // OK closes a closable dialog.
  ui->ShowDialog("OK", true);
  StepSeconds(0.3);
  dialog->okButton->button->onClick.Invoke();
  // Covers both the button's own pop and the dialog's fade that follows it; after the two the gate
  // must be open again.
  StepSeconds(0.8);
  EXPECT_FALSE(dialog->gameObject()->ActiveSelf());
  EXPECT_TRUE(ui->Interactable());
}

TEST_F(MAR_UIKit, ButtonsFlashTheirColourUnlessItIsAllZerosAndReopenTheGateAfterThePop) {
  MAR_UIButton* coloured = MAR_UIButton::Build(ui->screens.Get(), "A", "A", {1, 0, 0, 1}, {0, 0}, {200, 80});
  MAR_UIButton* plain = MAR_UIButton::Build(ui->screens.Get(), "B", "B", {1, 0, 0, 1}, {0, 0}, {200, 80});
  // An all-zero default colour means no flash, so this button must keep its red while it is
  // pressed.
  plain->defaultColor = {0, 0, 0, 0};
  auto* plainImage = plain->gameObject()->GetComponent<engine::ui::Image>();
  int clicks = 0;
  coloured->AddEventListener([&] { ++clicks; });
  coloured->button->onClick.Invoke();
  EXPECT_FALSE(ui->Interactable());
  // The flash is the inverse of the colour with alpha kept: (1, 0, 0, 1) becomes (0, 1, 1, 1).
  EXPECT_EQ(coloured->gameObject()->GetComponent<engine::ui::Image>()->color(),
            (engine::Color{0, 1, 1, 1}));
  EXPECT_FLOAT_EQ(coloured->gameObject()->transform().LocalScale().x, 0.7f);
  plain->OnClick(nullptr, 0.2f);
  EXPECT_EQ(plainImage->color(), (engine::Color{1, 0, 0, 1}));
  StepSeconds(0.3);
  // The listener runs after the pop and not on the click itself. One click is counted since the
  // plain button had no listener, though both played the sound.
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(ui->Interactable());
  EXPECT_EQ(Played("Se_Click"), 2);
  // A second AddEventListener replaces the first.
  coloured->AddEventListener(nullptr);
  coloured->button->onClick.Invoke();
  StepSeconds(0.3);
  EXPECT_EQ(clicks, 1);
}

TEST_F(MAR_UIKit, TheGateAndTheMasterGate) {
  ui->SetMasterInteractable(true);
  EXPECT_TRUE(ui->Interactable());
  EXPECT_TRUE(ui->MasterInteractable());
  // Closing the ordinary gate leaves the master gate open, but closing the master gate below shuts
  // both, and reopening the ordinary one does not undo that.
  ui->SetInteractable(false);
  EXPECT_FALSE(ui->Interactable());
  EXPECT_TRUE(ui->MasterInteractable());
  ui->SetMasterInteractable(false);
  EXPECT_FALSE(ui->MasterInteractable());
  EXPECT_FALSE(ui->Interactable());
  ui->SetInteractable(true);
  EXPECT_FALSE(ui->Interactable());  // raycasts still blocked
  StepSeconds(0.3);
  // The settings button goes away with the master gate, after a short animation.
  EXPECT_FALSE(ui->settingsButton->gameObject()->ActiveSelf());
}

TEST_F(MAR_UIKit, LookUpsCapRanksAndFallBackToTeamZero) {
  EXPECT_EQ(ui->GetRankColor(0), ui->rankColorList.front());
  EXPECT_EQ(ui->GetRankColor(1), ui->rankColorList[1]);
  // Ranks outside the list are moved to its nearest end, so 99 takes the last colour and -1 the
  // first.
  EXPECT_EQ(ui->GetRankColor(99), ui->rankColorList.back());
  EXPECT_EQ(ui->GetRankColor(-1), ui->rankColorList.front());
  // A plus sign is added above zero; zero stays bare and a negative number brings its own sign.
  EXPECT_EQ(MAR_UIController::GetAddScoreStr(5), "+5");
  EXPECT_EQ(MAR_UIController::GetAddScoreStr(0), "0");
  EXPECT_EQ(MAR_UIController::GetAddScoreStr(-2), "-2");
  // Teams past the list share the pattern and label of team 0, as they do its colour.
  EXPECT_EQ(ui->GetTeamPatternSprite(7), ui->GetTeamPatternSprite(0));
  EXPECT_NE(ui->GetTeamPatternSprite(1), ui->GetTeamPatternSprite(2));
  EXPECT_EQ(ui->GetTeamLabelStr(9), ui->GetTeamLabelStr(0));
  Language(SystemLanguage::English);
  EXPECT_EQ(ui->GetTeamLabelStr(2), "Team Blue");
}

TEST_F(MAR_UIKit, TeamZeroLeavesAHiddenPatternHiddenAndPausedAndATeamScrollsIt) {
  engine::GameObject* pattern = ui->backgroundPattern->gameObject();
  // Team 0 has a plain backdrop: the background shows, but the pattern stays off and its scroll
  // tween doesn't run while there is nothing to see.
  ui->ShowBackground(0, nullptr, 0.2f);
  StepSeconds(0.3);
  EXPECT_TRUE(ui->background->gameObject()->ActiveSelf());
  EXPECT_FALSE(pattern->ActiveSelf());
  EXPECT_FALSE(ui->twBackgroundPattern.IsPlaying());

  int shown = 0;
  ui->ShowBackground(2, [&] { ++shown; }, 0);
  // At zero duration the backdrop calls back before returning, unlike a screen's Show.
  EXPECT_EQ(shown, 1);
  EXPECT_TRUE(pattern->ActiveSelf());
  EXPECT_EQ(ui->backgroundPattern->sprite(), ui->GetTeamPatternSprite(2));
  StepSeconds(0.5);
  EXPECT_TRUE(ui->twBackgroundPattern.IsPlaying());
  const float x = engine::ui::RectTransform::Of(pattern)->anchoredPosition().x;
  // Half a second in, the pattern is on its way between 0 and 64.
  EXPECT_GT(x, 0);
  EXPECT_LT(x, 64);

  ui->ShowBackground(0, nullptr, 0.2f);  // fades the pattern out, then pauses it
  StepSeconds(0.3);
  EXPECT_FALSE(pattern->ActiveSelf());
  EXPECT_FALSE(ui->twBackgroundPattern.IsPlaying());
  int hidden = 0;
  ui->HideBackground([&] { ++hidden; }, 0.2f);
  StepSeconds(0.3);
  EXPECT_EQ(hidden, 1);
  EXPECT_FALSE(ui->background->gameObject()->ActiveSelf());
}

TEST_F(MAR_UIKit, TheExitGuideNamesTheLeaverWithoutLettingTheNameRestyleIt) {
  Language(SystemLanguage::English);
  // The nickname is player input placed in a label that reads rich-text tags, so the tags have to
  // go while the name itself stays.
  ui->leftActorNickName = "<color=red>Ken</color>";
  ui->ShowExitGuide(false);
  EXPECT_TRUE(Logged("ShowExitGuide"));
  const std::string& text = ui->uiDialog->label->text();
  EXPECT_NE(text.find("Ken"), std::string::npos);
  EXPECT_EQ(text.find("<color"), std::string::npos);
  EXPECT_FALSE(ui->uiDialog->okButton->gameObject()->ActiveSelf());
  // In versus mode the message is a general one that names nobody.
  ui->isVersusMode = true;
  ui->ShowExitGuide(true);
  EXPECT_EQ(ui->uiDialog->label->text(), "A player has left, so the match can't go on.");
  EXPECT_TRUE(ui->uiDialog->okButton->gameObject()->ActiveSelf());
}

TEST_F(MAR_UIKit, PageDotsAndArrows) {
  MAR_UIDots* dots = MAR_UIDots::Build(ui->screens.Get(), {0, 0});
  dots->Init();
  dots->Reset(3);
  EXPECT_EQ(dots->dotList.size(), 3u);
  // The prefab is the model for the dots and must stay inactive, or it would show as an extra one.
  EXPECT_FALSE(dots->dotPrefab->ActiveSelf());
  dots->Select(1, 0);
  // The selected dot is opaque and the others fade to 0.2.
  EXPECT_FLOAT_EQ(dots->dotList[0]->color().a, 0.2f);
  EXPECT_FLOAT_EQ(dots->dotList[1]->color().a, 1);
  // Going from 3 to 2 must drop the old dots from the list instead of adding to them.
  dots->Reset(2);
  Step();
  EXPECT_EQ(dots->dotList.size(), 2u);
  dots->Hide(0);
  EXPECT_TRUE(dots->gameObject()->ActiveSelf());  // the dots stay active, only faded

  MAR_UIArrow* arrow = MAR_UIArrow::Build(ui->screens.Get(), {0, 0}, 900);
  arrow->Init();
  int left = 0;
  arrow->AddLeftEventListener([&] { ++left; });
  arrow->Show(nullptr, 0.2f);
  // Lets the arrows finish appearing before the click.
  StepSeconds(0.5);
  arrow->leftButton->button->onClick.Invoke();
  StepSeconds(0.3);
  EXPECT_EQ(left, 1);
  int hidden = 0;
  arrow->Hide([&] { ++hidden; }, 0.2f);
  StepSeconds(0.3);
  EXPECT_EQ(hidden, 1);
  // Unlike the dots, the arrows are switched off once their fade has ended.
  EXPECT_FALSE(arrow->gameObject()->ActiveSelf());
}

}  // namespace
}  // namespace martial
