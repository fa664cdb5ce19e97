/*
 * Offers the three modes as buttons and reports the choice only after the dialog has closed. A
 * click passes its number to OnClickModeButton, which plays the closing animation and calls the
 * listener given to Init from its completion. Init should therefore come before the first click,
 * or the choice closes the dialog unreported.
 */
#include "games/zorbek/views/ZBKModeSettingView.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/kit/Theme.h"
#include "ui/kit/UiKit.h"

namespace zorbek {

void ZBKModeSettingView::Open(std::function<void()> enableComplete) {
  common::kit::PlayOpen(_bgAnimation.Get(), _animation.Get(), std::move(enableComplete));
}

void ZBKModeSettingView::OnClickModeButton(int mode) {
  // The view may be destroyed while the animation runs; the Ref then turns the completion into a
  // no-op.
  engine::Ref<ZBKModeSettingView> self(this);
  common::kit::PlayClose(_bgAnimation.Get(), _animation.Get(), [self, mode] {
    // The number is cast without a range check, so the button numbers must equal the values of
    // GameMode.
    if (self && self->_onClickModeListener)
      self->_onClickModeListener(static_cast<Constants::GameMode>(mode));
  });
}

engine::GameObject* ZBKModeSettingView::Build(engine::GameObject* parent) {
  using namespace common::kit;
  const auto& theme = common::Theme::Current();
  auto* root = Fill(TemplateName, parent);
  auto* view = root->AddComponent<ZBKModeSettingView>();
  auto* bg = Fill("Bg", root);
  Picture(bg, theme.backdrop);
  view->_bgAnimation = Animated(bg, false);
  auto* panel = Rect("Panel", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 40}, {940, 1360});
  Picture(panel, theme.surface);
  view->_animation = Animated(panel);
  auto* header = Rect("Header", panel, {0, 1}, {1, 1}, {0, -80}, {0, 160});
  Picture(header, theme.accent);
  Label("Title", header, {0, 0}, {880, 120}, Translate("pirate_modeSelectTitle"), 64,
        theme.onAccent);
  engine::Ref<ZBKModeSettingView> self(view);
  // The loop number names the button, picks its caption and note texts, and becomes the reported
  // mode, so these must stay in step.
  for (int mode = 1; mode <= 3; ++mode) {
    const std::string n = std::to_string(mode);
    // Buttons sit at 330, -10 and -350. Each note is centred 135 lower, so the first spans 235 to
    // 155, between its button's lower edge at 240 and the next button's top at 80.
    const float y = 330 - 340.f * static_cast<float>(mode - 1);
    auto* button = ButtonWithCaption("ModeButton" + n, panel, {0, y}, {780, 180},
                                     Translate("pirate_modeText_" + n), theme.accentDark, 56);
    auto* note = Label("ModeNote" + n, panel, {0, y - 135}, {820, 80},
                       Translate("pirate_modeNote_" + n), 34, theme.muted);
    note->SetEnableWordWrapping(true);
    view->_connections.push_back(button->onClick.Connect([self, mode] {
      if (self) self->OnClickModeButton(mode);
    }));
  }
  return root;
}

}  // namespace zorbek
