/*
 * Puts a backdrop and a panel with three numbered steps under a parent and plays both in and out.
 * Build creates the tree and stores the two animations in the view, so it has to come before Open
 * or Close. The caller's callback goes to the panel's animation alone: the backdrop is started
 * alongside it, but nobody waits for it.
 */
#include "games/buzzer_quiz/views/BQHowToPlayView.h"

#include <string>
#include <utility>

#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "ui/anim/UIAnimation.h"
#include "ui/kit/Theme.h"
#include "ui/kit/UiKit.h"

namespace buzzer_quiz {

void BQHowToPlayView::Open(std::function<void()> enableComplete) {
  // With no panel animation there is nothing to wait for, so the callback runs at once and the
  // caller is not left hanging.
  if (!_animation) {
    if (enableComplete) enableComplete();
    return;
  }
  // Stored before the play starts, so the callback is in place whenever the animation ends.
  _animation->_enableComplete = std::move(enableComplete);
  _animation->PlayEnableAnimation();
  if (_bg) _bg->PlayEnableAnimation();
}

void BQHowToPlayView::Close(std::function<void()> onComplete) {
  if (!_animation) {
    if (onComplete) onComplete();
    return;
  }
  _animation->_disableComplete = std::move(onComplete);
  _animation->PlayDisableAnimation();
  if (_bg) _bg->PlayDisableAnimation();
}

engine::GameObject* BQHowToPlayView::Build(engine::GameObject* parent) {
  using namespace common::kit;
  auto* root = Fill("BQHowToPlayView", parent);
  auto* view = root->AddComponent<BQHowToPlayView>();
  auto* bg = Fill("Bg", root);
  Picture(bg, common::Theme::Current().backdrop);
  view->_bg = Animated(bg, false);

  auto* panel = Rect("Panel", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 40}, {940, 1320});
  Picture(panel, common::Theme::Current().surface);
  view->_animation = Animated(panel);
  auto* header = Rect("Header", panel, {0, 1}, {1, 1}, {0, -80}, {0, 160});
  Picture(header, common::Theme::Current().accent);
  Label("Title", header, {0, 0}, {880, 120}, Translate("buzzerquiz_howToPlayTitle"), 64,
        common::Theme::Current().onAccent);
  // Three numbered steps, each a badge and a paragraph.
  for (int i = 1; i <= 3; ++i) {
    const std::string n = std::to_string(i);
    // Steps are 300 apart, going down: i = 1, 2, 3 gives y = 330, 30, -270. The badge and its
    // paragraph share this y.
    float y = 330 - 300.f * static_cast<float>(i - 1);
    auto* badge = Rect("Step" + n, panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {-360, y}, {110, 110});
    Picture(badge, common::Theme::Current().accentDark);
    Label("Number", badge, {0, 0}, {110, 110}, n, 64, common::Theme::Current().onAccent);
    auto* text =
        Label("StepText" + n, panel, {70, y}, {680, 260},
              Translate("buzzerquiz_howToPlayText_" + n), 40, common::Theme::Current().ink);
    text->SetAlignment(engine::ui::TextAnchor::MiddleLeft);
    text->SetEnableWordWrapping(true);
  }
  Label("WaitHost", panel, {0, -560}, {880, 90}, Translate("buzzerquiz_waitHostRule"), 40,
        common::Theme::Current().muted);
  return root;
}

}  // namespace buzzer_quiz
