/*
 * Plays the verdict on an answer and reports when the player has had time to see it.
 * PlayAnswerAnimation picks the animation; PlayAnswerAnimationCore activates it, and its
 * completion starts a hold timer that calls onComplete and marks the view as completed. Build
 * leaves both marks inactive, so nothing shows until one is played.
 */
#include "games/drawing_quiz/views/DQAnswerResultView.h"

#include <utility>

#include "engine/Timers.h"
#include "engine/ui/Image.h"
#include "games/drawing_quiz/views/DQArt.h"
#include "ui/kit/Theme.h"
#include "ui/kit/UiKit.h"

namespace drawing_quiz {

void DQAnswerReultView::PlayAnswerAnimation(const DQGamePlayerAnswerData& answer,
                                            std::function<void()> onComplete) {
  // Any other result plays nothing and never calls onComplete, so a caller must not wait for it on
  // an unjudged answer.
  if (answer.quiz_result == Constants::QuizResultStatus::Incorrect)
    PlayAnswerAnimationCore(_incorrectAnim.Get(), std::move(onComplete));
  else if (answer.quiz_result == Constants::QuizResultStatus::Correct)
    PlayAnswerAnimationCore(_correctAnim.Get(), std::move(onComplete));
}

void DQAnswerReultView::PlayAnswerAnimationCore(UIAnimation* animation,
                                                std::function<void()> onComplete) {
  if (!animation) return;
  animation->gameObject()->SetActive(true);
  engine::Ref<DQAnswerReultView> self(this);
  // Set before the animation is started, so even one that finishes at once finds its callback.
  animation->_enableComplete = [self, onComplete = std::move(onComplete)] {
    if (!self) return;
    // The timer is tied to this view, and self is tested again when it fires because the view may
    // go during the hold.
    engine::rx::Timer(HoldSeconds, [self, onComplete] {
      if (!self) return;
      if (onComplete) onComplete();
      // Set after onComplete, so on a first play IsCompleted is still false inside that callback.
      self->_isCompleted = true;
    }).AddTo(self.Get());
  };
  animation->PlayEnableAnimation();
}

engine::GameObject* DQAnswerReultView::Build(engine::GameObject* parent) {
  namespace kit = common::kit;
  const auto& theme = common::Theme::Current();
  auto* root = kit::Fill(TemplateName, parent);
  auto* view = root->AddComponent<DQAnswerReultView>();
  auto anim = [&](const char* name, engine::render::SpritePtr mark, const char* key,
                  engine::Color color) {
    auto* go = kit::Node(root, name, {0, -380}, {900, 900});
    kit::Panel(go, engine::Color{1, 1, 1, 0.9f}, true);
    kit::Box(go, "Mark", {0, 60}, {600, 600}, engine::Color::White())->SetSprite(std::move(mark));
    kit::LabelAt(go, "Text", kit::Translate(key), 96, color, {0, -330}, {860, 140});
    go->SetActive(false);
    return kit::Animated(go);
  };
  view->_correctAnim =
      anim("CorrectAnim", DQArt::Ring(256, 36, theme.danger), "drawingquiz_correct", theme.danger);
  view->_incorrectAnim = anim("IncorrectAnim", DQArt::Cross(256, 36, theme.primary),
                              "drawingquiz_incorrect", theme.primary);
  return root;
}

}  // namespace drawing_quiz
