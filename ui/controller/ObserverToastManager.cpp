/*
 * Builds a notice above the game and toggles it on each tap of a full-screen button. Build makes
 * the canvas, button and two label variants and hands them to the manager; Awake then hides both
 * notice and button. Valid activates the button so that taps reach OnTapScreen, and InValid
 * deactivates it without touching a notice already showing.
 */
#include "ui/controller/ObserverToastManager.h"

#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "frame/content/FontAssetType.h"
#include "ui/anim/UIAnimationControllers.h"
#include "ui/dialog/DialogViewKit.h"
#include "ui/text/TMPAssetManager.h"
#include "ui/text/Translation.h"

namespace common {

void ObserverToastManager::Awake() {
  // When the singleton check fails, nothing below is set up.
  if (!CheckInstance()) return;
  if (_tapField) _tapField->SetActive(false);
  if (!_toast) return;
  _toast->gameObject()->SetActive(false);
  // The callback holds an engine reference and tests it when run, because the notice may be gone
  // by then.
  engine::Ref<UIAnimation> toast = _toast;
  _toast->_disableComplete = [toast] {
    if (toast) toast->gameObject()->SetActive(false);
  };
}

void ObserverToastManager::Valid() {
  if (_tapField) _tapField->SetActive(true);
}

void ObserverToastManager::InValid() {
  if (_tapField) _tapField->SetActive(false);
}

void ObserverToastManager::OnTapScreen() {
  if (_toast) _toast->gameObject()->SetActive(!_toast->gameObject()->ActiveSelf());
  TMPAssetManager* fonts = TMPAssetManager::Instance();
  // Looked up on every tap, so a font loaded between two taps changes the variant at the second. A
  // missing font manager selects the plain text.
  bool fontAsset = fonts && fonts->IsExistsFontAsset(FontAssetType::GenJyuuGothic_Medium_SDF);
  if (_tmpRoot) _tmpRoot->SetActive(fontAsset);
  if (_textRoot) _textRoot->SetActive(!fontAsset);
}

engine::GameObject* ObserverToastManager::Build(engine::GameObject* parent) {
  using Kit = ui::dialog::DialogViewKit;
  auto* root = Kit::OverlayCanvas(std::string(TEMPLATE_NAME), parent, SORTING_ORDER);
  auto* manager = root->AddComponent<ObserverToastManager>();
  // The press handler tests this reference, so a press after the manager is gone does nothing.
  engine::Ref<ObserverToastManager> ref(manager);

  // An invisible full-screen button: it catches every tap above the game.
  auto* tapField = Kit::Stretch("TapField", root);
  auto* button = tapField->AddComponent<engine::ui::Button>();
  // Zero alpha keeps the fill unseen while it still serves as the button's target graphic.
  button->targetGraphic = Kit::Fill(tapField, engine::Color{0, 0, 0, 0});
  button->onClick
      .Connect([ref] {
        if (ref) ref->OnTapScreen();
      })
      .Release();
  manager->_tapField = tapField;

  auto* toast = Kit::Box("Toast", root, {900, 140}, {0, -640});
  Kit::Fill(toast, Kit::Rgb(0x000000, 0.75f));
  common::animation::UIAnimationControllers::Attach(
      toast, common::animation::UIAnimationControllers::ShowHide(
                 common::animation::UIAnimationLook::Fade));
  manager->_toast = toast->AddComponent<UIAnimation>();
  // The first pass makes TextRoot and the second TmpRoot; both labels carry the same key, so the
  // variants differ in font alone.
  for (bool fontAsset : {false, true}) {
    auto* variant = Kit::Stretch(fontAsset ? "TmpRoot" : "TextRoot", toast);
    auto* label = Kit::Label("Text", variant, {860, 120}, {0, 0}, 40, engine::Color::White());
    if (fontAsset) Kit::UseFontAsset(label, FontAssetType::GenJyuuGothic_Medium_SDF);
    label->gameObject()->AddComponent<Translation>()->_key = std::string(TOAST_KEY);
    (fontAsset ? manager->_tmpRoot : manager->_textRoot) = variant;
  }
  return root;
}

}  // namespace common
