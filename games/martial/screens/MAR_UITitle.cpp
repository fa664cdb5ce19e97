/*
 * Runs a title screen made of a logo, a player count badge, a line of information and an Enter
 * button. Show brings up the screen and logo only; the other parts are switched on by their own
 * methods, while Hide takes all of them away together. The paired show and hide methods animate
 * when the duration is above zero and otherwise set the end state directly. Pressing the button
 * goes through OnOk, which writes the Enter status to the room properties.
 */
#include "games/martial/screens/MAR_UITitle.h"

#include <string>
#include <utility>

#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITween.h"
#include "games/martial/core/MAR_RoomProperties.h"
#include "games/martial/core/MAR_Util.h"
#include "games/martial/screens/MAR_ScreenArt.h"
#include "games/martial/screens/MAR_UIButton.h"
#include "games/martial/screens/MAR_UIController.h"
#include "games/martial/screens/MAR_UILogo.h"
#include "ui/kit/Theme.h"
#include "ui/kit/UiKit.h"

namespace martial {

namespace {
using engine::Ease;
using engine::Tween;
using engine::ui::UITween;
}  // namespace

// The button's listener holds a Ref to the screen, so a press after the screen is destroyed does
// nothing.
void MAR_UITitle::Init() {
  uiLogo->Init();
  engine::Ref<MAR_UITitle> self(this);
  okButton->AddEventListener([self] {
    if (self) self->OnOk();
  });
  MAR_UIBase::Init();
}

// The action goes to the logo and not to the base class, so it waits for the logo's animation. The
// logo is reset before the screen is made visible.
void MAR_UITitle::Show(std::function<void()> action, float duration) {
  uiLogo->Reset();
  // The screen stands at once whatever the duration; only the logo animates.
  MAR_UIBase::Show(nullptr, 0);
  canvasGroup()->alpha = 1;
  uiLogo->Show(std::move(action), MAR_UIBase::kDuration);
}

// The parts leave over the same duration as the screen, but only the base class gets the action,
// so it runs once. Badge and information line end up inactive and must be shown again by their own
// calls.
void MAR_UITitle::Hide(std::function<void()> action, float duration) {
  HidePlayerCount(nullptr, duration);
  SetEnterButtonActive(false, duration);
  HideInfoLabel(nullptr, duration);
  MAR_UIBase::Hide(std::move(action), duration);
}

// Hiding starts from the logo's completion callback, so the two animations follow each other; the
// caller's action is passed on to Hide and runs at the end of both.
void MAR_UITitle::ShowAndHide(std::function<void()> action) {
  engine::Ref<MAR_UITitle> self(this);
  Show(
      [self, action = std::move(action)] {
        if (self) self->Hide(action, MAR_UIBase::kDuration);
      },
      MAR_UIBase::kDuration);
}

void MAR_UITitle::SetInfoLabel(const std::string& str) { infoLabel->SetText(str); }

// A hide fade still running is killed first, or its end would switch the label off again after
// this call. The delay matters only together with a duration.
void MAR_UITitle::ShowInfoLabel(std::function<void()> action, float duration, float delay) {
  Tween::KillTweensOf(infoLabel.Get());
  infoLabel->gameObject()->SetActive(true);
  if (duration > 0) {
    UITween::Fade(infoLabel.Get(), 1, duration)
        .SetEase(Ease::OutQuad)
        .SetDelay(delay)
        .OnComplete([action = std::move(action)] { Run(action); });
    return;
  }
  infoLabel->SetColor(infoLabel->color().WithAlpha(1));
  Run(action);
}

void MAR_UITitle::HideInfoLabel(std::function<void()> action, float duration) {
  Tween::KillTweensOf(infoLabel.Get());
  engine::Ref<engine::ui::Text> label = infoLabel;
  // Both paths end here, so the label is switched off before the action runs, whether it faded or
  // not.
  auto finish = [label, action = std::move(action)] {
    if (label) label->gameObject()->SetActive(false);
    Run(action);
  };
  if (duration > 0) {
    UITween::Fade(infoLabel.Get(), 0, duration).SetEase(Ease::OutQuad).OnComplete(std::move(finish));
    return;
  }
  infoLabel->SetColor(infoLabel->color().WithAlpha(0));
  finish();
}

// The count is read afresh before the badge appears. The pop grows from the present scale, which
// is 0 after Build or HidePlayerCount.
void MAR_UITitle::ShowPlayerCount(std::function<void()> action, float duration) {
  ResetPlayerCountLabel();
  engine::GameObject* badge = playerCount->gameObject();
  badge->SetActive(true);
  if (duration > 0) {
    Tween::Scale(badge, 1.0f, duration).SetEase(Ease::OutBack).OnComplete(
        [action = std::move(action)] { Run(action); });
    return;
  }
  badge->transform().SetLocalScale({1, 1, 1});
  Run(action);
}

// Leaves the badge at scale 0 as well as inactive, ready for the next pop.
void MAR_UITitle::HidePlayerCount(std::function<void()> action, float duration) {
  engine::GameObject* badge = playerCount->gameObject();
  engine::Ref<engine::GameObject> ref(badge);
  auto finish = [ref, action = std::move(action)] {
    if (ref) ref->SetActive(false);
    Run(action);
  };
  if (duration > 0) {
    Tween::Scale(badge, 0.0f, duration).SetEase(Ease::OutQuad).OnComplete(std::move(finish));
    return;
  }
  badge->transform().SetLocalScale({0, 0, 1});
  finish();
}

// With a duration the button's own Show or Hide animates it; without one it is simply switched.
void MAR_UITitle::SetEnterButtonActive(bool on, float duration) {
  if (duration > 0) {
    if (on)
      okButton->Show(nullptr, duration);
    else
      okButton->Hide(nullptr, duration);
    return;
  }
  okButton->SetActive(on);
}

void MAR_UITitle::ResetPlayerCountLabel() {
  playerCnt = MAR_Util::GetPlayerCount();
  playerCountLabel->SetText(std::to_string(playerCnt));
}

// The comparison must come before ResetPlayerCountLabel, which overwrites playerCnt. When the
// count goes from 5 to 6 the number jumps to double size and shrinks back within 0.2 s; an
// unchanged count moves nothing.
void MAR_UITitle::UpdatePlayerCount() {
  if (MAR_Util::GetPlayerCount() != playerCnt) {
    engine::GameObject* number = playerCountLabel->gameObject();
    // Ends an earlier pop, so that two tweens do not pull at the same scale when players arrive
    // quickly.
    Tween::KillTweensOf(number);
    number->transform().SetLocalScale({2, 2, 1});
    Tween::Scale(number, 1.0f, 0.2f).SetEase(Ease::OutBack);
  }
  ResetPlayerCountLabel();
}

// Interaction is switched off before the room is written, and nothing here switches it on again.
// Save comes after SetStatus so that it includes the new status.
void MAR_UITitle::OnOk() {
  MAR_UIController* controller = MAR_UIController::Instance();
  if (!controller) return;
  controller->SetMasterInteractable(false);
  if (MAR_RoomProperties* room = controller->roomProperties()) {
    room->SetStatus(MAR_MatchState::Enter);
    room->Save();
  }
}

// Returns the root object, not the MAR_UITitle component on it.
engine::GameObject* MAR_UITitle::Build(engine::GameObject* parent) {
  namespace kit = common::kit;
  const auto& theme = common::Theme::Current();
  engine::GameObject* root = kit::Fill(TemplateName, parent);
  auto* title = root->AddComponent<MAR_UITitle>();
  title->uiLogo = MAR_UILogo::Build(root, {0, 330});
  engine::GameObject* badge = kit::Node(root, "PlayerCount", {0, -260}, {220, 220});
  auto* disc = kit::Panel(badge, engine::Color::White());
  disc->SetSprite(MAR_ScreenArt::Disc());
  // The badge is the parent of the number: ShowPlayerCount scales both, while UpdatePlayerCount
  // scales the number alone.
  title->playerCount = engine::ui::RectTransform::Of(badge);
  kit::Label("Caption", badge, {0, 58}, {200, 40}, "PLAYERS", 28, theme.muted);
  title->playerCountLabel = kit::Label("Count", badge, {0, -14}, {200, 120}, "0", 100, theme.primary);
  title->playerCountLabel->SetBold(true);
  title->infoLabel = kit::Label("InfoLabel", root, {0, -480}, {960, 80}, "", 40, engine::Color::White());
  title->okButton = MAR_UIButton::Build(root, "EnterButton", "ENTER", theme.accent, {0, -640},
                                        {460, 130}, 56);
  badge->SetActive(false);
  badge->transform().SetLocalScale({0, 0, 1});
  title->infoLabel->gameObject()->SetActive(false);
  title->okButton->SetActive(false);
  return root;
}

}  // namespace martial
