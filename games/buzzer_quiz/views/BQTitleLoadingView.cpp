/*
 * Draws the title card with a buzzer under it and a line saying that players are awaited, and
 * plays the title in and out. The animation sits on the title object, while the waiting line hangs
 * directly under the root, so the title's animation and the waiting line are handled apart. Build
 * has to run, or SetTitle be called, before there is a title to animate.
 */
#include "games/buzzer_quiz/views/BQTitleLoadingView.h"

#include <utility>

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/anim/UIAnimation.h"
#include "ui/kit/Theme.h"
#include "ui/kit/UiKit.h"

namespace buzzer_quiz {

void BQTitleLoadingView::PlayTitleEnableAnimation() {
  if (_uiTitle) _uiTitle->PlayEnableAnimation();
}

void BQTitleLoadingView::PlayTitleDisableAnimation(std::function<void()> onComplete) {
  // A caller waiting for the title to go is answered at once when there is none.
  if (!_uiTitle) {
    if (onComplete) onComplete();
    return;
  }
  _uiTitle->_disableComplete = std::move(onComplete);
  _uiTitle->PlayDisableAnimation();
}

engine::GameObject* BQTitleLoadingView::Build(engine::GameObject* parent) {
  using namespace common::kit;
  auto* root = Fill("BQTitleLoadingView", parent);
  auto* view = root->AddComponent<BQTitleLoadingView>();

  auto* title = Rect("Title", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 260}, {860, 520});
  view->_uiTitle = Animated(title);
  auto* badge = Rect("Badge", title, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 60}, {860, 360});
  Picture(badge, common::Theme::Current().accent);
  // Stretched over the badge but 24 smaller both ways: 836 by 336 inside 860 by 360, which leaves
  // a rim of 12 in the accent colour.
  auto* inner = Rect("Inner", badge, {0, 0}, {1, 1}, {0, 0}, {-24, -24});
  Picture(inner, common::Theme::Current().surface);
  Label("Logo", inner, {0, 40}, {800, 160}, Translate("buzzerquiz_title"), 120,
        common::Theme::Current().ink);
  Label("Sub", inner, {0, -90}, {800, 80}, Translate("buzzerquiz_titleSub"), 44,
        common::Theme::Current().accentDark);
  // A buzzer under the title.
  auto* buzzer = Rect("Buzzer", title, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -200}, {220, 90});
  Picture(buzzer, common::Theme::Current().accentDark);
  // Anchored to the buzzer's top edge, so the cap sticks out above it.
  auto* cap = Rect("Cap", buzzer, {0.5f, 1}, {0.5f, 1}, {0, 10}, {160, 50});
  Picture(cap, common::Theme::Current().accent);

  auto* wait = Rect("WaitPlayerText", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -520}, {900, 110});
  Picture(wait, common::Theme::Current().backdrop);
  Label("Text", wait, {0, 0}, {880, 100}, Translate("buzzerquiz_waitPlayers"), 46,
        common::Theme::Current().onAccent);
  // Kept as an object, so that the line can be reached separately from the title.
  view->_waitPlayerTextObject = wait;
  return root;
}

}  // namespace buzzer_quiz
