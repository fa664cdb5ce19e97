// The tutorial rule's steps of the in-game HUD.
#include <utility>

#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "games/martial/core/MAR_GameControllerConstants.h"
#include "games/martial/core/MAR_Util.h"
#include "games/martial/screens/MAR_UIController.h"
#include "games/martial/screens/MAR_UIGame.h"
#include "games/martial/screens/MAR_UITutorial.h"
#include "ui/kit/UiKit.h"

namespace martial {

namespace {
using State = MAR_UIGame::TutorialState;
// UpdateTutorialStarNum tests this before it looks at the current step, so reaching six stars ends
// the lessons from any of them.
constexpr int kMasterStars = 6;
constexpr const char* kStar4Argument = "5";
}  // namespace

void MAR_UIGame::TutorialReset() {
  namespace kit = common::kit;
  // None and On are left out on purpose: None marks a step in transition, and OnTutorial sets the
  // text for On itself.
  switch (tutorialStatus) {
    case State::Start:
      return uiTutorial->Reset(kit::Translate("martial_tutorial0"), true);
    case State::Star2:
      return uiTutorial->Reset(kit::Translate("martial_tutorial1"), true);
    case State::Star3:
      return uiTutorial->Reset(kit::Translate("martial_tutorial2"), true);
    case State::Star4:
      return uiTutorial->Reset(kit::Translate("martial_tutorial3", {kStar4Argument}), true);
    case State::Done:
      return uiTutorial->Reset(kit::Translate("martial_waitOthers"), false);
    case State::Master:
      return uiTutorial->Reset(kit::Translate("martial_tutorial4"), false);
    default:
      return;
  }
}

void MAR_UIGame::ReshowTutorial() {
  engine::Ref<MAR_UIGame> self(this);
  uiTutorial->Hide(
      [self] {
        if (!self) return;
        // The text is swapped while the panel is out of sight, and it is chosen from the status at
        // this moment, not at the time of the call.
        self->TutorialReset();
        self->uiTutorial->Show(nullptr, 0.2f);
      },
      0.2f, 0);
}

void MAR_UIGame::UpdateTutorialStarNum(int num) {
  if (tutorialStatus == State::Master) return;
  if (num >= kMasterStars) {
    tutorialStatus = State::Master;
    return ReshowTutorial();
  }
  if (tutorialStatus == State::On) {
    tutorialStatus = State::Done;
    return ReshowTutorial();
  }
  // None while a step animates: a star then must not skip the step ahead.
  if (tutorialStatus == State::None) return;
  // A step's enum value doubles as the star count it needs: Start is 2, so one star returns here
  // and two move on to Star2. A call advances one step however high the count, so four stars at
  // Start still lead to Star2.
  if (num < static_cast<int>(tutorialStatus)) return;
  const State remembered = tutorialStatus;
  tutorialStatus = State::None;
  MAR_UIController::PlaySE("Se_Check");
  engine::Ref<MAR_UIGame> self(this);
  uiTutorial->CheckAndHide(
      [self, remembered] {
        if (!self) return;
        // Counted from the remembered step because the status is None during the animation. Star4
        // (5) gives Done (6), which ends through TutorialDone instead of showing another step.
        self->tutorialStatus = static_cast<State>(static_cast<int>(remembered) + 1);
        if (self->tutorialStatus == State::Done) return self->TutorialDone();
        self->TutorialReset();
        self->uiTutorial->Show(nullptr, 0.2f);
      },
      0.2f);
}

void MAR_UIGame::TutorialSkip() {
  engine::Ref<MAR_UIGame> self(this);
  uiTutorial->Hide(
      [self] {
        if (self) self->TutorialDone();
      },
      0.2f, 0);
}

void MAR_UIGame::TutorialDone() {
  isCountDownActive = false;
  HideLabel(timeLimitLabel.Get(), nullptr, 0.2f, 0);
  tutorialStatus = State::Done;
  TutorialReset();
  // With fewer than two players there is nobody to wait for, so the controller is told at once;
  // otherwise it is told after the waiting text has been shown.
  if (MAR_Util::GetPlayerCount() < 2) {
    if (MAR_UIController* ui = MAR_UIController::Instance()) ui->Done();
    return;
  }
  uiTutorial->Show(
      [] {
        if (MAR_UIController* ui = MAR_UIController::Instance()) ui->Done();
      },
      0.2f);
}

void MAR_UIGame::OnTutorial() {
  if (RuleType() != MAR_GameControllerConstants::RuleTypeTutorial) return;
  if (tutorialStatus == State::On) return;
  tutorialStatus = State::On;
  engine::Ref<MAR_UIGame> self(this);
  uiTutorial->Hide(
      [self] {
        if (!self) return;
        self->uiTutorial->Reset(TutorialEndText(), false);
        self->uiTutorial->Show(nullptr, 0.2f);
      },
      0.2f, 0);
}

}  // namespace martial
