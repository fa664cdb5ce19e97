/*
 * Shows the game's title while it loads and plays its entrance and exit. Build creates an animated
 * title block and, beside it, a separate waiting text. The exit reports through a callback, which
 * is also called when there is no title to animate, so a caller waiting for it can go on.
 */
#include "games/drawing_quiz/views/DQTitleLoadingView.h"

#include <utility>

#include "engine/GameObject.h"
#include "ui/kit/Theme.h"
#include "ui/kit/UiKit.h"

namespace drawing_quiz {

void DQTitleLoadingView::PlayTitleEnableAnimation() {
  if (_uiTitle) _uiTitle->PlayEnableAnimation();
}

void DQTitleLoadingView::PlayTitleDisableAnimation(std::function<void()> onComplete) {
  if (!_uiTitle) {
    if (onComplete) onComplete();
    return;
  }
  // Set before playing, so the completion is in place however soon the animation ends; it replaces
  // the one from an earlier call.
  _uiTitle->_disableComplete = std::move(onComplete);
  _uiTitle->PlayDisableAnimation();
}

engine::GameObject* DQTitleLoadingView::Build(engine::GameObject* parent) {
  using namespace common::kit;
  const auto& theme = common::Theme::Current();
  auto* root = Fill("DQTitleLoadingView", parent);
  auto* view = root->AddComponent<DQTitleLoadingView>();

  auto* title = Rect("Title", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 260}, {860, 560});
  view->_uiTitle = Animated(title);
  // A sheet of drawing paper with a pencil across its corner.
  auto* sheet = Rect("Sheet", title, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 40}, {860, 380});
  Picture(sheet, theme.accent);
  // Stretched over the sheet and 24 smaller each way, 836 by 356, which leaves a border of 12 in
  // the accent colour.
  auto* inner = Rect("Inner", sheet, {0, 0}, {1, 1}, {0, 0}, {-24, -24});
  Picture(inner, theme.surface);
  Label("Logo", inner, {0, 50}, {800, 160}, Translate("drawingquiz_title"), 112, theme.ink);
  Label("Sub", inner, {0, -90}, {800, 80}, Translate("drawingquiz_titleSub"), 42, theme.accentDark);
  auto* pencil = Rect("Pencil", title, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -230}, {420, 56});
  Picture(pencil, theme.accentDark);
  auto* tip = Rect("Tip", pencil, {1, 0.5f}, {0, 0.5f}, {0, 0}, {56, 56});
  Picture(tip, theme.ink);

  // Attached to the root and not to the title, so the title's animation does not carry it along.
  auto* wait = Rect("WaitPlayerText", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -520}, {900, 110});
  Picture(wait, theme.backdrop);
  Label("Text", wait, {0, 0}, {880, 100}, Translate("drawingquiz_waitPlayers"), 46, theme.onAccent);
  view->_waitPlayerTextObject = wait;
  return root;
}

}  // namespace drawing_quiz
