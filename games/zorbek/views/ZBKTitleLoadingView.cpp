/*
 * Draws the game's title from coloured panels, generated rounded sprites and a label, and plays
 * its appearance and disappearance. Barrel, sword and name plate are children of one title object
 * that carries the animation, while the waiting text hangs directly under the root and is not part
 * of it.
 */
#include "games/zorbek/views/ZBKTitleLoadingView.h"

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "ui/anim/UIAnimation.h"
#include "ui/icons/IconShapes.h"
#include "ui/kit/Theme.h"
#include "ui/kit/UiKit.h"

namespace zorbek {

void ZBKTitleLoadingView::PlayTitleEnableAnimation() {
  if (_uiTitle) _uiTitle->PlayEnableAnimation();
}

void ZBKTitleLoadingView::PlayTitleDisableAnimation(std::function<void()> onComplete) {
  // Without a title there is nothing to play, so the completion runs at once; otherwise a caller
  // waiting for it would be stuck.
  if (!_uiTitle) {
    if (onComplete) onComplete();
    return;
  }
  // Stored before the animation starts, so it is in place however soon the animation ends. It also
  // replaces a completion left from an earlier call.
  _uiTitle->_disableComplete = std::move(onComplete);
  _uiTitle->PlayDisableAnimation();
}

engine::GameObject* ZBKTitleLoadingView::Build(engine::GameObject* parent) {
  using namespace common::kit;
  const auto& theme = common::Theme::Current();
  auto* root = Fill(TemplateName, parent);
  auto* view = root->AddComponent<ZBKTitleLoadingView>();
  auto* title = Rect("Title", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 300}, {900, 700});
  view->_uiTitle = Animated(title);
  // A barrel of staves and hoops with a sword through it.
  const engine::Color wood{0.62f, 0.38f, 0.18f, 1};
  const engine::Color woodDark{0.45f, 0.26f, 0.11f, 1};
  auto* barrel = Rect("Barrel", title, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 60}, {420, 460});
  Panel(barrel, wood)->SetSprite(common::IconShapes::RoundedSquare(128, 48, wood));
  // One hoop 140 above the barrel's middle and one 140 below. The anchors span the barrel, so a
  // width of 0 means its full 420.
  for (float y : {140.f, -140.f}) {
    auto* hoop = Rect("Hoop", barrel, {0, 0.5f}, {1, 0.5f}, {0, y}, {0, 34});
    Panel(hoop, woodDark);
  }
  auto* sword = Rect("Sword", title, {0.5f, 0.5f}, {0.5f, 0.5f}, {40, 80}, {640, 30});
  Panel(sword, theme.disabled);
  // Tilts the sword by 20 degrees in the picture plane.
  sword->transform().SetLocalEulerAngles({0, 0, 20});
  auto* plate = Rect("Plate", title, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -250}, {860, 170});
  Panel(plate, theme.surface)->SetSprite(common::IconShapes::RoundedSquare(64, 24, theme.surface));
  Label("Logo", plate, {0, 0}, {820, 150}, Translate("pirate_title"), 100, theme.accentDark);
  auto* wait = Rect("WaitPlayerText", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -520}, {900, 110});
  Panel(wait, theme.backdrop);
  Label("Text", wait, {0, 0}, {880, 100}, Translate("pirate_waitPlayers"), 46, theme.onAccent);
  // This member comes from the base class, which thereby gets hold of the text object.
  view->_waitPlayerTextObject = wait;
  return root;
}

}  // namespace zorbek
