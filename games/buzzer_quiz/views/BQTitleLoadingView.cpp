#include "games/buzzer_quiz/views/BQTitleLoadingView.h"

#include <utility>

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "games/buzzer_quiz/views/BQViewBuilder.h"
#include "ui/anim/UIAnimation.h"

namespace buzzer_quiz {

void BQTitleLoadingView::PlayTitleEnableAnimation() {
  if (_uiTitle) _uiTitle->PlayEnableAnimation();
}

void BQTitleLoadingView::PlayTitleDisableAnimation(std::function<void()> onComplete) {
  if (!_uiTitle) {
    if (onComplete) onComplete();
    return;
  }
  _uiTitle->_disableComplete = std::move(onComplete);
  _uiTitle->PlayDisableAnimation();
}

engine::GameObject* BQTitleLoadingView::Build(engine::GameObject* parent) {
  using namespace views;
  auto* root = Fill("BQTitleLoadingView", parent);
  auto* view = root->AddComponent<BQTitleLoadingView>();

  auto* title = Rect("Title", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 260}, {860, 520});
  view->_uiTitle = Animated(title);
  auto* badge = Rect("Badge", title, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 60}, {860, 360});
  Picture(badge, palette::Accent);
  auto* inner = Rect("Inner", badge, {0, 0}, {1, 1}, {0, 0}, {-24, -24});
  Picture(inner, palette::Panel);
  Label("Logo", inner, {0, 40}, {800, 160}, Translate("buzzerquiz_title"), 120, palette::Ink);
  Label("Sub", inner, {0, -90}, {800, 80}, Translate("buzzerquiz_titleSub"), 44,
        palette::AccentDark);
  // A buzzer under the title.
  auto* buzzer = Rect("Buzzer", title, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -200}, {220, 90});
  Picture(buzzer, palette::AccentDark);
  auto* cap = Rect("Cap", buzzer, {0.5f, 1}, {0.5f, 1}, {0, 10}, {160, 50});
  Picture(cap, palette::Accent);

  auto* wait = Rect("WaitPlayerText", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -520}, {900, 110});
  Picture(wait, palette::Backdrop);
  Label("Text", wait, {0, 0}, {880, 100}, Translate("buzzerquiz_waitPlayers"), 46, palette::White);
  view->_waitPlayerTextObject = wait;
  return root;
}

}  // namespace buzzer_quiz
