/*
 * Asks whether the chosen theme is to be talked about, with two buttons for the player on turn and
 * a notice for the others. Build creates both variants and connects the buttons once; each Init
 * replaces the callbacks, picks the variant and texts and starts the opening animation. A click
 * only runs the stored callback and leaves the dialog open, so the owner has to call Close.
 */
#include "games/zorbek/views/ZBKThemeSelectDialogView.h"

#include <utility>

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/kit/Theme.h"
#include "ui/kit/UiKit.h"

namespace zorbek {

void ZBKThemeSelectDialogView::Init(const std::string& themeText, bool isCurrentOrderUser,
                                    std::function<void()> onClickReturn,
                                    std::function<void()> onClickDecision) {
  // Close leaves the object inactive, so a dialog that is used again must be activated before its
  // opening animation starts.
  gameObject()->SetActive(true);
  _onClickReturn = std::move(onClickReturn);
  _onClickDecision = std::move(onClickDecision);
  if (_text)
    _text->SetText(common::kit::Translate(isCurrentOrderUser ? "pirate_selectThemeDialogText_1"
                                                             : "pirate_selectThemeDialogText_3"));
  // The two parts get opposite states from the same flag, so one is shown and the other hidden
  // whatever the previous Init chose.
  if (_currentOrderUserUI) _currentOrderUserUI->SetActive(isCurrentOrderUser);
  if (_otherOrderUserUI) _otherOrderUserUI->SetActive(!isCurrentOrderUser);
  common::kit::PlayOpen(_bgAnimation.Get(), _dialogAnimation.Get(), nullptr);
  if (_themeText) _themeText->SetText(themeText);
}

void ZBKThemeSelectDialogView::Close(std::function<void()> onComplete) {
  // The callback captures a Ref to the object instead of this, because the dialog may be destroyed
  // before the closing animation is done.
  engine::Ref<engine::GameObject> dialog(gameObject());
  common::kit::PlayClose(_bgAnimation.Get(), _dialogAnimation.Get(),
                         [dialog, onComplete = std::move(onComplete)] {
                           // Hiding comes before onComplete, so a callback that opens the dialog
                           // again does not have it hidden right afterwards.
                           if (dialog) dialog->SetActive(false);
                           if (onComplete) onComplete();
                         });
}

void ZBKThemeSelectDialogView::OnClickReturn() {
  // An empty callback makes the click do nothing.
  if (_onClickReturn) _onClickReturn();
}

void ZBKThemeSelectDialogView::OnClickDecision() {
  if (_onClickDecision) _onClickDecision();
}

engine::GameObject* ZBKThemeSelectDialogView::Build(engine::GameObject* parent) {
  using namespace common::kit;
  const auto& theme = common::Theme::Current();
  auto* root = Fill("ZBKThemeSelectDialogView", parent);
  auto* view = root->AddComponent<ZBKThemeSelectDialogView>();
  auto* bg = Fill("Bg", root);
  Picture(bg, theme.backdrop);
  view->_bgAnimation = Animated(bg, false);
  auto* dialog = Rect("Dialog", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {900, 760});
  Picture(dialog, theme.surface);
  view->_dialogAnimation = Animated(dialog);
  view->_text = Label("Text", dialog, {0, 250}, {820, 100}, "", 44, theme.ink);
  auto* themeField = Rect("ThemeField", dialog, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 60}, {800, 220});
  Picture(themeField, theme.field);
  view->_themeText = Label("ThemeText", themeField, {0, 0}, {760, 200}, "", 48, theme.primary);
  view->_themeText->SetEnableWordWrapping(true);

  // This part and OtherOrderUserUI have the same anchors, position and size; they would cover each
  // other if Init did not hide one.
  auto* mine =
      Rect("CurrentOrderUserUI", dialog, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -230}, {860, 170});
  auto* back = ButtonWithCaption("ReturnButton", mine, {-220, 0}, {360, 130},
                                 Translate("pirate_selectThemeDialogReturn"), theme.muted, 46);
  auto* decide =
      ButtonWithCaption("DecisionButton", mine, {200, 0}, {400, 140},
                        Translate("pirate_selectThemeDialogDecision"), theme.accentDark, 50);
  // Init switches this whole group, so both buttons appear and vanish together.
  view->_currentOrderUserUI = mine;
  auto* others =
      Rect("OtherOrderUserUI", dialog, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -230}, {860, 170});
  Label("Waiting", others, {0, 0}, {820, 100}, Translate("pirate_selectThemeDialogText_2"), 40,
        theme.muted);
  view->_otherOrderUserUI = others;
  // The handlers hold a Ref and go through the view's methods, so they use the callbacks of the
  // latest Init and do nothing once the view is gone.
  engine::Ref<ZBKThemeSelectDialogView> self(view);
  view->_connections.push_back(back->onClick.Connect([self] {
    if (self) self->OnClickReturn();
  }));
  view->_connections.push_back(decide->onClick.Connect([self] {
    if (self) self->OnClickDecision();
  }));
  return root;
}

}  // namespace zorbek
