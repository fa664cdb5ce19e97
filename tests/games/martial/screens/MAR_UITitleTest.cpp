// The logo's show, the title screen and the loading bar.
#include <gtest/gtest.h>

#include "MAR_ScreenWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "games/martial/screens/MAR_UIButton.h"
#include "games/martial/screens/MAR_UILoading.h"
#include "games/martial/screens/MAR_UILogo.h"
#include "games/martial/screens/MAR_UITitle.h"
#include "ui/kit/UiKit.h"

namespace martial {
namespace {

// Steps the title screen, its logo and the loading bar through simulated time and reads their
// widgets after each stretch. The first fixture builds the title and runs Init before each test
// body, so every test starts from a title that has not been shown yet. Time moves only through the
// Step calls, so a check placed straight after a call pins what that call does at once, and one
// placed after StepSeconds pins what the animation leaves behind. Sounds are judged from what the
// world recorded as played and stopped.
struct MAR_UITitleScreen : testing::MAR_ScreenWorld {
  MAR_UITitle* title = nullptr;
  MAR_UITitleScreen() {
    title = MAR_UITitle::Build(ui->screens.Get())->GetComponent<MAR_UITitle>();
    title->Init();
  }
};

TEST_F(MAR_UITitleScreen, TheLogosShowLastsATenthPerLetterPlusTwoSecondsAndResetStopsItsSound) {
  MAR_UILogo* logo = title->uiLogo.Get();
  const size_t letters = logo->jpList.size();
  ASSERT_EQ(letters, 7u);
  // With seven letters this is 6 * 0.1 + 2 = 2.6 seconds; the 0.2 passed in does not enter the
  // sum.
  EXPECT_NEAR(logo->ShowDuration(0.2f), (letters - 1) * 0.1f + 2, 1e-4f);
  logo->Reset();
  EXPECT_TRUE(stopped.empty());  // nothing to stop before a first show
  int ended = 0;
  logo->Show([&] { ++ended; }, 0.2f);
  // 2.5 seconds falls just short of the 2.6 and the next 0.2 passes it, so the two checks bracket
  // the moment the callback runs.
  StepSeconds(2.5);
  EXPECT_EQ(ended, 0);
  StepSeconds(0.2);
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(Played("Se_Logo"), 1);
  for (auto& letter : logo->jpList) EXPECT_EQ(letter->color(), logo->textDefaultColor);
  EXPECT_TRUE(logo->textOutline->gameObject()->ActiveSelf());

  // Reset mid-show: silence, letters and stars gone, stars halfway to their places.
  logo->Reset();
  logo->Show(nullptr, 0.2f);
  StepSeconds(1.2);
  logo->Reset();
  // The first entry comes from the reset after the finished show, the second from the one 1.2
  // seconds into the new show.
  EXPECT_EQ(stopped, (std::vector<std::string>{"Se_Logo", "Se_Logo"}));
  for (auto& letter : logo->jpList) EXPECT_FALSE(letter->gameObject()->ActiveSelf());
  EXPECT_FALSE(logo->textOutline->gameObject()->ActiveSelf());
  for (size_t i = 0; i < logo->starList.size(); ++i) {
    EXPECT_FALSE(logo->starList[i]->gameObject()->ActiveSelf());
    EXPECT_EQ(engine::ui::RectTransform::Of(logo->starList[i]->gameObject())->anchoredPosition(),
              logo->starDefaultPosList[i] * 0.5f);
  }
  // Longer than a whole show, so a letter step left over from the cancelled one would have run by
  // now and switched the last letter on.
  StepSeconds(3);
  EXPECT_FALSE(logo->jpList.back()->gameObject()->ActiveSelf());  // the old show is gone
}

TEST_F(MAR_UITitleScreen, ShowStandsAtOnceAndOnlyTheLogoAnimates) {
  for (float duration : {0.0f, 0.2f, 3.0f}) {
    int shown = 0;
    title->Show([&] { ++shown; }, duration);
    EXPECT_TRUE(title->gameObject()->ActiveSelf());
    EXPECT_FLOAT_EQ(title->canvasGroup()->alpha, 1);
    // The wait is about 2.7 seconds for every duration, so the pass with 3.0 fails if the title's
    // own duration delays the callback.
    StepSeconds(title->uiLogo->ShowDuration(0.2f) + 0.1);
    EXPECT_EQ(shown, 1) << duration;
  }
}

TEST_F(MAR_UITitleScreen, ACountChangePopsTheNumberAndAnUnchangedOneOnlyRewritesIt) {
  title->Show(nullptr, 0.2f);
  title->ShowPlayerCount(nullptr, 0.2f);
  StepSeconds(0.3);
  EXPECT_EQ(title->playerCountLabel->text(), "4");
  engine::GameObject* number = title->playerCountLabel->gameObject();
  // The count is still 4 here, so the scale must stay at 1.
  title->UpdatePlayerCount();
  EXPECT_FLOAT_EQ(number->transform().LocalScale().x, 1);
  dummy->playerCount = 3;
  title->UpdatePlayerCount();
  // Read with no step in between: the pop begins at double size inside the call and settles back
  // to 1 within the 0.3 seconds below.
  EXPECT_FLOAT_EQ(number->transform().LocalScale().x, 2);
  EXPECT_EQ(title->playerCountLabel->text(), "3");
  StepSeconds(0.3);
  EXPECT_NEAR(number->transform().LocalScale().x, 1, 1e-3f);

  title->SetEnterButtonActive(true, 0.2f);
  title->SetInfoLabel("…");
  title->ShowInfoLabel(nullptr, 0.2f, 0);
  StepSeconds(0.3);
  // The count, button and label were all brought up first, so a hide with zero duration has to
  // take each of them down within the call.
  title->Hide(nullptr, 0);
  EXPECT_FALSE(title->playerCount->gameObject()->ActiveSelf());
  EXPECT_FALSE(title->okButton->gameObject()->ActiveSelf());
  EXPECT_FALSE(title->infoLabel->gameObject()->ActiveSelf());
  EXPECT_FALSE(title->gameObject()->ActiveSelf());
}

TEST_F(MAR_UITitleScreen, EnterClosesTheGateAndWritesTheEnterState) {
  ui->SetMasterInteractable(true);
  title->Show(nullptr, 0.2f);
  title->SetEnterButtonActive(true, 0);
  title->okButton->button->onClick.Invoke();
  StepSeconds(0.3);  // after the button's pop
  EXPECT_FALSE(ui->MasterInteractable());
  EXPECT_EQ(room->Status(), MAR_MatchState::Enter);
}

struct MAR_UILoadingScreens : testing::MAR_ScreenWorld {};

TEST_F(MAR_UILoadingScreens, TheBarCompletesOncePerInitWithOnePulse) {
  auto* bar = MAR_UILoadingBar::Build(ui->screens.Get())->GetComponent<MAR_UILoadingBar>();
  int completed = 0;
  // Set once, before the first Init; the second Init further down must keep it for the count to
  // reach 2.
  bar->SetOnCompleteListener([&] { ++completed; });
  bar->Init();
  bar->Show(nullptr, 0.2f);
  StepSeconds(0.5);
  EXPECT_FLOAT_EQ(bar->loading->alpha, 1);
  bar->UpdateLoadingProgress(-0.5f);
  EXPECT_FLOAT_EQ(bar->loadingFill->gameObject()->transform().LocalScale().x, 0);
  bar->UpdateLoadingProgress(0.4f);
  EXPECT_FLOAT_EQ(bar->loadingFill->gameObject()->transform().LocalScale().x, 0.4f);
  bar->UpdateLoadingProgress(1.0f);
  EXPECT_FLOAT_EQ(bar->loading->gameObject()->transform().LocalScale().x, 0.7f);
  // Neither a repeated 1.0 nor an overshoot may complete the bar again, and the fill is held at 1.
  bar->UpdateLoadingProgress(1.0f);
  bar->UpdateLoadingProgress(2.0f);
  EXPECT_FLOAT_EQ(bar->loadingFill->gameObject()->transform().LocalScale().x, 1);
  StepSeconds(0.3);
  EXPECT_EQ(completed, 1);
  EXPECT_NEAR(bar->loading->gameObject()->transform().LocalScale().x, 1, 1e-3f);
  bar->Init();
  bar->UpdateLoadingProgress(1.0f);
  StepSeconds(0.3);
  EXPECT_EQ(completed, 2);
  bar->Hide(nullptr, 0);
  EXPECT_FLOAT_EQ(bar->loading->alpha, 0);
  EXPECT_FLOAT_EQ(bar->loadingFill->gameObject()->transform().LocalScale().x, 0);

  Language(SystemLanguage::Japanese);
  auto* loading = MAR_UILoading::Build(ui->screens.Get())->GetComponent<MAR_UILoading>();
  loading->ResetLocalize();
  EXPECT_EQ(loading->label->text(), common::kit::Translate("martial_earphones"));
  // Without this, a missing text would pass the check above if Translate handed back the key on
  // both sides.
  EXPECT_NE(loading->label->text(), "martial_earphones");
}

}  // namespace
}  // namespace martial
