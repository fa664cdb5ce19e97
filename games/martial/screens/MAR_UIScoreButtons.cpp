/*
 * Swaps the foot of a score screen between a Continue button and a line of text. Show picks the
 * button for the master outside versus matches and the text otherwise; Hide takes both away and
 * then switches the whole object off. When the master changes while the foot is up, Hide and Show
 * run one after the other, so the choice is made afresh.
 */
#include "games/martial/screens/MAR_UIScoreButtons.h"

#include <string>
#include <utility>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "games/martial/core/MAR_TableData.h"
#include "engine/ui/Text.h"
#include "games/martial/core/MAR_RoomProperties.h"
#include "games/martial/core/MAR_Util.h"
#include "games/martial/screens/MAR_UIButton.h"
#include "games/martial/screens/MAR_UIMotion.h"
#include "ui/kit/Theme.h"
#include "ui/kit/UiKit.h"

namespace martial {

namespace {
using engine::Ease;
}

void MAR_UIScoreButtons::Start() {
  engine::Ref<MAR_UIScoreButtons> self(this);
  continueButton->AddEventListener([self] {
    if (self) self->OnContinue();
  });
  // Without a MAR_Util instance no connection is made, and the foot then keeps its widget when the
  // master changes.
  if (MAR_Util* util = MAR_Util::Instance())
    _masterSwitched = util->OnMasterClientSwitchedListener.Connect(
        [self](const platform::RoomPlayer&) {
          if (self) self->OnMasterClientSwitched();
        });
}

void MAR_UIScoreButtons::ResetLocalize() {
  namespace kit = common::kit;
  infoLabel->SetText(IsVersusMatch() ? kit::Translate("martial_matchRulePt",
                                                      {std::to_string(VERSUS_POINTS_NEEDED_TO_WIN)})
                                     : kit::Translate("martial_waitHost"));
  continueButton->SetLabel(kit::Translate("martial_continue"));
}

void MAR_UIScoreButtons::Show(std::function<void()> action, float duration) {
  gameObject()->SetActive(true);
  MAR_UIController::PlaySE("Se_Boom");
  if (!IsVersusMatch() && MAR_Util::IsMasterClient()) {
    continueButton->Show(std::move(action), duration);
    return;
  }
  // Stops a fade-out left from Hide, which would otherwise go on pulling the alpha down and end by
  // deactivating the label shown here.
  engine::Tween::KillTweensOf(infoLabel.Get());
  infoLabel->gameObject()->SetActive(true);
  FadeTo(infoLabel.Get(), 1, duration, Ease::OutQuad, std::move(action));
}

void MAR_UIScoreButtons::Hide(std::function<void()> action, float duration) {
  engine::Tween::KillTweensOf(infoLabel.Get());
  engine::GameObject* label = infoLabel->gameObject();
  FadeTo(infoLabel.Get(), 0, label->ActiveInHierarchy() ? duration : 0, Ease::OutQuad,
         Deactivate(label));
  engine::Ref<MAR_UIScoreButtons> self(this);
  // The action runs even if this object is gone by then, so the caller's chain of steps is not cut
  // short.
  auto finish = [self, action = std::move(action)] {
    if (self) self->gameObject()->SetActive(false);
    Run(action);
  };
  continueButton->Hide(std::move(finish), continueButton->gameObject()->ActiveInHierarchy() ? duration : 0);
}

void MAR_UIScoreButtons::OnContinue() {
  if (MAR_UIController* ui = MAR_UIController::Instance()) ui->Continue();
}

void MAR_UIScoreButtons::OnMasterClientSwitched() {
  // A foot that is not on screen needs no swap, because the next Show asks who the master is.
  if (!gameObject()->ActiveInHierarchy()) return;
  engine::Ref<MAR_UIScoreButtons> self(this);
  // Show turns one widget on but does not turn the other off, so both have to be hidden first.
  Hide(
      [self] {
        if (self) self->Show(nullptr, MAR_UIBase::kDuration);
      },
      MAR_UIBase::kDuration);
}

MAR_UIScoreButtons* MAR_UIScoreButtons::Build(engine::GameObject* parent, engine::Vec2 pos) {
  namespace kit = common::kit;
  const auto& theme = common::Theme::Current();
  engine::GameObject* root = kit::Node(parent, "MAR_UIScoreButtons", pos, {960, 140});
  auto* buttons = root->AddComponent<MAR_UIScoreButtons>();
  buttons->infoLabel = kit::Label("InfoLabel", root, {0, 0}, {960, 70}, "", 40, engine::Color::White());
  buttons->continueButton = MAR_UIButton::Build(root, "ContinueButton", "CONTINUE", theme.accent,
                                                {0, 0}, {520, 130}, 52);
  // Alpha 0 is where the fade to 1 in Show begins.
  buttons->infoLabel->SetColor(buttons->infoLabel->color().WithAlpha(0));
  buttons->infoLabel->gameObject()->SetActive(false);
  buttons->continueButton->SetActive(false);
  return buttons;
}

}  // namespace martial
