/*
 * Shows one tutorial instruction at a time in a box that slides in, sizes itself to its text and
 * slides out. For each step Reset sets the text and the skip button, Show brings the box in, and
 * Hide or CheckAndHide takes it out. Tweens on the same group and panel are killed before new ones
 * start, so a step can interrupt the one before it. The skip button only passes the press on to
 * the MAR_UIGame given to Init.
 */
#include "games/martial/screens/MAR_UITutorial.h"

#include <algorithm>
#include <utility>

#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITween.h"
#include "games/martial/screens/MAR_ScreenArt.h"
#include "games/martial/screens/MAR_UIBase.h"
#include "games/martial/screens/MAR_UIButton.h"
#include "games/martial/screens/MAR_UIGame.h"
#include "ui/icons/IconShapes.h"
#include "ui/kit/Theme.h"
#include "ui/kit/UiKit.h"

namespace martial {

namespace {
using engine::Ease;
using engine::ui::RectTransform;
using engine::ui::UITween;
}  // namespace

// The game is held by Ref, so a press after it is destroyed does nothing. Hiding at once puts the
// box in the state Show starts from.
void MAR_UITutorial::Init(MAR_UIGame* uiGame) {
  engine::Ref<MAR_UIGame> game(uiGame);
  skipButton->AddEventListener([game] {
    if (game) game->TutorialSkip();
  });
  Hide(nullptr, 0, 0);
}

void MAR_UITutorial::ResetLocalize() { skipButton->SetLabel(common::kit::Translate("martial_skip")); }

// Must run before Show, which measures the text set here. It also brings back the skip button,
// which Hide turns off and Show does not touch.
void MAR_UITutorial::Reset(const std::string& str, bool skippable) {
  label->SetText(str);
  skipButton->SetInteractable(skippable);
  skipButton->SetActive(skippable);
}

void MAR_UITutorial::Show(std::function<void()> action, float duration) {
  auto* panel = RectTransform::Of(gameObject());
  gameObject()->SetActive(true);
  // Text 30 high needs 50 and is raised to MinHeight, 60; text 70 high gives a box of 90.
  const float height = std::max(MinHeight, label->preferredHeight() + 20);
  panel->SetSizeDelta({panel->sizeDelta().x, height});
  engine::Tween::KillTweensOf(group.Get());
  engine::Tween::KillTweensOf(panel);
  if (duration > 0) {
    // The box enters from SlideX on the right and Hide lets it leave to -SlideX, so it keeps
    // moving left throughout.
    panel->SetAnchoredPosition({SlideX, panel->anchoredPosition().y});
    UITween::Fade(group.Get(), 1, duration).SetEase(Ease::OutQuad);
    UITween::AnchorPosX(panel, 0, duration).SetEase(Ease::OutQuad).OnComplete(
        [action = std::move(action)] { Run(action); });
    return;
  }
  group->alpha = 1;
  panel->SetAnchoredPosition({0, panel->anchoredPosition().y});
  Run(action);
}

// The skip button is disabled at once, even when a delay holds back the box, so it cannot be
// pressed during the wait. The delay has no effect without a duration.
void MAR_UITutorial::Hide(std::function<void()> action, float duration, float delay) {
  skipButton->SetInteractable(false);
  skipButton->Hide(nullptr, duration);
  auto* panel = RectTransform::Of(gameObject());
  engine::Tween::KillTweensOf(group.Get());
  engine::Tween::KillTweensOf(panel);
  engine::Ref<MAR_UITutorial> self(this);
  // The box stays active, only invisible.
  auto finish = [self, action = std::move(action)] {
    if (self) {
      engine::GameObject* mark = self->checkmark->gameObject();
      engine::Tween::KillTweensOf(mark);
      // Scale 0 is where the pop in CheckAndHide starts from the next time.
      mark->transform().SetLocalScale({0, 0, 1});
      mark->SetActive(false);
    }
    Run(action);
  };
  if (duration > 0) {
    UITween::Fade(group.Get(), 0, duration).SetEase(Ease::OutQuad).SetDelay(delay);
    // Fade and slide have the same delay and length, so the end of the slide stands for both.
    UITween::AnchorPosX(panel, -SlideX, duration)
        .SetEase(Ease::OutQuad)
        .SetDelay(delay)
        .OnComplete(std::move(finish));
    return;
  }
  group->alpha = 0;
  finish();
}

// The mark pops for three durations, then Hide waits one and leaves in one: 0.2 makes 0.6 + 0.2 +
// 0.2 = 1 second until the action.
void MAR_UITutorial::CheckAndHide(std::function<void()> action, float duration) {
  engine::GameObject* mark = checkmark->gameObject();
  mark->SetActive(true);
  engine::Tween::KillTweensOf(mark);
  engine::Ref<MAR_UITutorial> self(this);
  engine::Tween::Scale(mark, 1.0f, 3 * duration)
      .SetEase(Ease::OutElastic)
      .OnComplete([self, duration, action = std::move(action)] {
        if (self) self->Hide(action, duration, duration);
      });
}

// Show brings the box to x 0 and keeps its y, so pos.y is what places it for good.
MAR_UITutorial* MAR_UITutorial::Build(engine::GameObject* parent, engine::Vec2 pos, float width) {
  namespace kit = common::kit;
  engine::GameObject* root = kit::Node(parent, "MAR_UITutorial", pos, {width, MinHeight});
  auto* back = kit::Panel(root, {1, 1, 1, 0.92f});
  back->SetSprite(common::IconShapes::RoundedSquare(64, 20, engine::Color::White()));
  // Slicing keeps the rounded corners in shape when Show changes the height.
  back->SetType(engine::ui::Image::Type::Sliced);
  auto* tutorial = root->AddComponent<MAR_UITutorial>();
  tutorial->group = root->AddComponent<engine::ui::CanvasGroup>();
  // Leaves room for the button on the right: with width 600 the text spans -260 to 140 and the
  // button 155 to 285.
  tutorial->label = kit::Label("Label", root, {-60, 0}, {width - 200, 40}, "", 26,
                               common::Theme::Current().ink);
  tutorial->label->SetEnableWordWrapping(true);
  tutorial->skipButton = MAR_UIButton::Build(root, "SkipButton", common::kit::Translate("martial_skip"),
                                             common::Theme::Current().muted,
                                             {width / 2 - 80, 0}, {130, 56}, 28);
  engine::GameObject* mark = kit::Node(root, "Checkmark", {-width / 2 + 10, 10}, {90, 90});
  kit::Panel(mark, common::Theme::Current().success)->SetSprite(MAR_ScreenArt::Check());
  tutorial->checkmark = RectTransform::Of(mark);
  mark->SetActive(false);
  return tutorial;
}

}  // namespace martial
