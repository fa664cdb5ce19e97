/*
 * Builds two screens of fixed texts on an animated panel: a guide in three steps and a short start
 * banner. The guide passes the caller's callback on to its animation, or runs it directly when
 * there is none, so that a flow waiting for it still goes on. The banner chains its enable
 * animation, a timed hold and the callback.
 */
#include "games/drawing_quiz/views/DQHowToPlayView.h"

#include <string>
#include <utility>

#include "engine/GameObject.h"
#include "engine/Timers.h"
#include "engine/ui/Image.h"
#include "games/drawing_quiz/views/DQArt.h"
#include "ui/kit/Theme.h"
#include "ui/kit/UiKit.h"

namespace drawing_quiz {

void DQHowToPlayView::Open(std::function<void()> onEnableComplete) {
  // With nothing to wait for, opening counts as complete at once.
  if (!_animation) {
    if (onEnableComplete) onEnableComplete();
    return;
  }
  // The enable callback is a field of the animation, so it must be set before playing; the disable
  // callback in Close goes in as an argument. Each Open overwrites the field, even with an empty
  // function, so a callback from an earlier Open is not run again.
  _animation->_enableComplete = std::move(onEnableComplete);
  _animation->PlayEnableAnimation();
}

void DQHowToPlayView::Close(std::function<void()> onComplete) {
  if (!_animation) {
    if (onComplete) onComplete();
    return;
  }
  _animation->PlayDisableAnimation(std::move(onComplete));
}

engine::GameObject* DQHowToPlayView::Build(engine::GameObject* parent) {
  namespace kit = common::kit;
  const auto& theme = common::Theme::Current();
  auto* root = kit::Fill(TemplateName, parent);
  auto* view = root->AddComponent<DQHowToPlayView>();
  auto* panel = kit::Node(root, "Panel", {0, 60}, {960, 1400});
  kit::Panel(panel, theme.surface, true);
  view->_animation = kit::Animated(panel);
  auto* band = kit::Node(panel, "Band", {0, 610}, {960, 180});
  kit::Panel(band, theme.primary);
  kit::Label(band, kit::Translate("drawingquiz_howToPlayTitle"), 64, theme.onAccent);
  for (int i = 0; i < 3; ++i) {
    // The steps sit at y 330, 0 and -330. The same number, 1 to 3, labels the badge and ends the
    // key of the step's text, so a further step needs its own text and room on the panel.
    const float y = 330 - i * 330.0f;
    const std::string n = std::to_string(i + 1);
    auto* step = kit::Node(panel, "Step" + n, {0, y}, {860, 280});
    kit::Panel(step, theme.field);
    auto* badge = kit::Node(step, "Number", {-350, 0}, {120, 120});
    kit::Panel(badge, theme.accent)->SetSprite(DQArt::Ring(96, 48, theme.accent));
    kit::Label(badge, n, 60, theme.onAccent);
    kit::LabelAt(step, "Text", kit::Translate("drawingquiz_howToPlay_" + n), 44, theme.ink, {70, 0},
                 {680, 250});
  }
  kit::LabelAt(panel, "Wait", kit::Translate("drawingquiz_waitOwner"), 42, theme.accentDark,
               {0, -630}, {880, 80});
  return root;
}

void DQStartQuizView::PlayStartAnimation(std::function<void()> onComplete) {
  engine::Ref<DQStartQuizView> self(this);
  // Two guards tie the wait to the view: self covers a view that goes away during the animation,
  // and AddTo binds the running timer to the view for the hold itself.
  auto hold = [self, onComplete = std::move(onComplete)] {
    if (!self) return;
    engine::rx::Timer(HoldSeconds, [onComplete] {
      if (onComplete) onComplete();
    }).AddTo(self.Get());
  };
  // A missing animation skips only the animation; the hold still gives the banner its 2 seconds.
  if (!_startAnimation) {
    hold();
    return;
  }
  _startAnimation->_enableComplete = hold;
  _startAnimation->PlayEnableAnimation();
}

engine::GameObject* DQStartQuizView::Build(engine::GameObject* parent) {
  namespace kit = common::kit;
  const auto& theme = common::Theme::Current();
  auto* root = kit::Fill(TemplateName, parent);
  auto* view = root->AddComponent<DQStartQuizView>();
  auto* band = kit::Node(root, "Band", {0, 0}, {1080, 420});
  kit::Panel(band, theme.accent);
  // Only the band is animated. The title and subtitle are its children, so they follow it without
  // animations of their own.
  view->_startAnimation = kit::Animated(band);
  kit::LabelAt(band, "Title", kit::Translate("drawingquiz_startQuiz"), 120, theme.onAccent, {0, 40},
               {1000, 200});
  kit::LabelAt(band, "Sub", kit::Translate("drawingquiz_startQuizSub"), 46, theme.onAccent,
               {0, -120}, {1000, 80});
  return root;
}

}  // namespace drawing_quiz
