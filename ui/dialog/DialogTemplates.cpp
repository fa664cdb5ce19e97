/*
 * Builds the dialog views in code and registers each builder under its template name.
 * BuildDialogManager makes the resident manager and gives it templates by name, through which the
 * other builders produce a dialog under a given parent. Stacked dialogs start from DialogRoot;
 * self-closing ones start from ShieldedWindow and fill it with AlertContent. Button handlers reach
 * their dialog through a Ref captured when the view is built.
 */
#include "ui/dialog/DialogTemplates.h"

#include <memory>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "frame/scenes/Template.h"
#include "ui/anim/UIAnimationControllers.h"
#include "ui/dialog/AlertDialog.h"
#include "ui/dialog/DialogDummyWarning.h"
#include "ui/dialog/DialogManager.h"
#include "ui/dialog/DialogSample.h"
#include "ui/dialog/DialogViewKit.h"
#include "ui/dialog/UIOwnerWithdrawalDialog.h"
#include "ui/text/AdjustMaterialPreset.h"

namespace common::ui::dialog {

namespace {
using Kit = DialogViewKit;
using common::animation::UIAnimationControllers;
using common::animation::UIAnimationLook;

// Black at 0.6 opacity, so the screen behind still shows through; shared by the stacked dialogs'
// backdrop and the self-closing dialogs' shield.
const engine::Color kShield = Kit::Rgb(0x000000, 0.6f);
const engine::Color kWindow = Kit::Rgb(0xFFFFFF);
const engine::Color kTitle = Kit::Rgb(0x2B2B2B);
const engine::Color kBody = Kit::Rgb(0x4A4A4A);
const engine::Color kAccent = Kit::Rgb(0xFF7A2F);
const engine::Color kSecondary = Kit::Rgb(0x9E9E9E);
const engine::Color kRule = Kit::Rgb(0xE6E6E6);

// The texts are 760 wide, which leaves (880 - 760) / 2 = 60 free on each side.
constexpr engine::Vec2 kWindowSize{880, 700};

// A stacked dialog's root: full screen, faded as one by its canvas group, over a dark backdrop.
template <class T>
T* DialogRoot(const char* name, engine::GameObject* parent, engine::GameObject*& window) {
  auto* root = Kit::Stretch(name, parent);
  root->AddComponent<engine::ui::CanvasGroup>();
  Kit::Fill(Kit::Stretch("Backdrop", root), kShield);
  // Handed back through the reference parameter, because the builders hang their labels and
  // buttons on the window and not on the root.
  window = Kit::Box("Window", root, kWindowSize);
  Kit::Fill(window, kWindow);
  auto* dialog = root->AddComponent<T>();
  dialog->_windowRoot = window;
  return dialog;
}

UIAnimation* Animated(engine::GameObject* object, UIAnimationLook look) {
  // The controller is attached first, so it is already on the object when UIAnimation is added.
  UIAnimationControllers::Attach(object, UIAnimationControllers::ShowHide(look));
  return object->AddComponent<UIAnimation>();
}

// The fading shield and the popping window of a self-closing dialog on `root`; returns the
// window.
engine::GameObject* ShieldedWindow(engine::GameObject* root, SelfClosingDialog* dialog) {
  auto* shield = Kit::Stretch("Shield", root);
  Kit::Fill(shield, kShield);
  // Shield and window are animated separately, so the shield fades over the full screen while only
  // the window pops; SelfClosingDialog starts both together.
  dialog->_shield = Animated(shield, UIAnimationLook::Fade);
  auto* window = Kit::Box("Window", root, kWindowSize);
  Kit::Fill(window, kWindow);
  dialog->_window = Animated(window, UIAnimationLook::Pop);
  return window;
}

// What a builder still needs after AlertContent: the three Translation components that take the
// keys, and the extra button, which can be switched off.
struct AlertVariant {
  Translation *title, *body, *button;
  engine::GameObject* closeButton;
};

// One content root of the alert: title, rule, body, main button and the extra close button.
AlertVariant AlertContent(engine::GameObject* root, bool fontAsset,
                          const std::function<void()>& onClose) {
  // Offsets are measured from the root's centre: the title covers 195 to 305, the rule 183 to 187,
  // the body -130 to 170 and the button -300 to -180, so none of them overlap.
  auto* title = Kit::Label("Title", root, {760, 110}, {0, 250}, 54, kTitle, true);
  Kit::Fill(Kit::Box("Rule", root, {760, 4}, {0, 185}), kRule);
  auto* body = Kit::Label("Body", root, {760, 300}, {0, 20}, 40, kBody);
  auto* button = Kit::MakeButton("Button", root, {520, 120}, {0, -240}, kAccent, onClose);
  auto* caption = Kit::Caption(button);
  // Reaches 370 + 48 = 418 across and 290 + 48 = 338 in height, just inside the window's half size
  // of 440 x 350. It runs the same handler as the main button.
  auto* close = Kit::MakeButton("CloseButton", root, {96, 96}, {370, 290}, kSecondary, onClose);
  Kit::Caption(close)->SetText("×");
  Kit::Caption(close)->SetFontSize(60);
  if (fontAsset) {
    // Only the three translated texts follow the font registry; the × caption keeps the label's
    // own font.
    for (auto* label : {title, body, caption})
      Kit::UseFontAsset(label, FontAssetType::GenJyuuGothic_Medium_SDF);
    auto* preset = caption->gameObject()->AddComponent<AdjustMaterialPreset>();
    preset->_materialType = TMPMaterialPresetTable::GenJyuuGothicMaterialType::White;
  }
  // The keys are not set here: the owner-withdrawal builder writes them itself, while an alert is
  // given its keys through Init.
  return {title->gameObject()->AddComponent<Translation>(),
          body->gameObject()->AddComponent<Translation>(),
          caption->gameObject()->AddComponent<Translation>(), close->gameObject()};
}
}  // namespace

void DialogTemplates::Register() {
  const std::pair<const char*, TemplateRegistry::Builder> builders[] = {
      {DIALOG_SAMPLE, &BuildDialogSample},
      {DIALOG_DUMMY_WARNING, &BuildDialogDummyWarning},
      {ALERT_DIALOG, &BuildAlertDialog},
      {OWNER_WITHDRAWAL_DIALOG, &BuildOwnerWithdrawalDialog},
  };
  // Names already registered are skipped, so this can run again each time a manager is built.
  for (const auto& [name, builder] : builders)
    if (!TemplateRegistry::Has(name)) TemplateRegistry::Register(name, builder);
}

engine::GameObject* DialogTemplates::BuildDialogManager(engine::GameObject* parent) {
  // The templates made below refer to their builders by name, so the names are registered first.
  Register();
  auto* root = Kit::OverlayCanvas("DialogManager", parent, SORTING_ORDER);
  auto* manager = root->AddComponent<DialogManager>();
  manager->_dialogRoot = Kit::Stretch("DialogRoot", root);
  manager->_dialogSample = std::make_shared<Template>(DIALOG_SAMPLE, DIALOG_SAMPLE);
  manager->_dialogDummyWarning =
      std::make_shared<Template>(DIALOG_DUMMY_WARNING, DIALOG_DUMMY_WARNING);
  manager->_alertDialog = std::make_shared<Template>(ALERT_DIALOG, ALERT_DIALOG);
  return root;
}

engine::GameObject* DialogTemplates::BuildDialogSample(engine::GameObject* parent) {
  engine::GameObject* window = nullptr;
  auto* dialog = DialogRoot<DialogSample>(DIALOG_SAMPLE, parent, window);
  // The handlers hold this Ref and test it, so a press that arrives after the dialog has gone does
  // nothing.
  engine::Ref<DialogSample> ref(dialog);
  Kit::Label("Title", window, {760, 110}, {0, 250}, 54, kTitle, true)->SetText("Dialog");
  Kit::Label("Body", window, {760, 240}, {0, 60}, 40, kBody)
      ->SetText("A stacked dialog. Open another one on top, or close this one.");
  // At 360 wide and offsets of -200 and 200, the two buttons span -380 to -20 and 20 to 380, which
  // leaves a gap of 40.
  Kit::Caption(Kit::MakeButton("OpenButton", window, {360, 120}, {-200, -240}, kAccent, [ref] {
    if (ref) ref->NewDialogOpen();
  }))->SetText("Open");
  Kit::Caption(Kit::MakeButton("CloseButton", window, {360, 120}, {200, -240}, kSecondary, [ref] {
    if (ref) ref->Close();
  }))->SetText("Close");
  return dialog->gameObject();
}

engine::GameObject* DialogTemplates::BuildDialogDummyWarning(engine::GameObject* parent) {
  engine::GameObject* window = nullptr;
  auto* dialog = DialogRoot<DialogDummyWarning>(DIALOG_DUMMY_WARNING, parent, window);
  engine::Ref<DialogDummyWarning> ref(dialog);
  Kit::Label("Title", window, {760, 110}, {0, 250}, 54, kTitle, true)->SetText("Warning");
  // Gets no text here: DialogDummyWarning::Open writes the message through this reference.
  dialog->_text = Kit::Label("Text", window, {760, 320}, {0, 20}, 40, kBody);
  dialog->_text->SetRichText(false);  // the harness shows outside texts as they are
  Kit::Caption(Kit::MakeButton("Button", window, {520, 120}, {0, -240}, kAccent, [ref] {
    if (ref) ref->Close();
  }))->SetText("OK");
  return dialog->gameObject();
}

engine::GameObject* DialogTemplates::BuildAlertDialog(engine::GameObject* parent) {
  auto* root = Kit::Stretch(ALERT_DIALOG, parent);
  auto* alert = root->AddComponent<AlertDialog>();
  engine::Ref<AlertDialog> ref(alert);
  // One handler serves four buttons, the main and the extra one of each variant, so it does not
  // matter which variant is showing.
  auto onClose = [ref] {
    if (ref) ref->OnClickClose();
  };
  auto* window = ShieldedWindow(root, alert);

  auto* textRoot = Kit::Stretch("TextRoot", window);
  auto txt = AlertContent(textRoot, false, onClose);
  alert->_textRoot = textRoot;
  alert->_txtTitleTranslation = txt.title;
  alert->_txtBodyTranslation = txt.body;
  alert->_txtButtonTranslation = txt.button;
  alert->_txtCloseButton = txt.closeButton;

  // The second variant repeats the same layout in the same window, with its labels on font assets.
  // The alert is given both sets, so a change to its texts or buttons has to cover both.
  auto* tmpRoot = Kit::Stretch("TmpRoot", window);
  auto tmp = AlertContent(tmpRoot, true, onClose);
  alert->_tmpRoot = tmpRoot;
  alert->_tmpTitleTranslation = tmp.title;
  alert->_tmpBodyTranslation = tmp.body;
  alert->_tmpButtonTranslation = tmp.button;
  alert->_tmpCloseButton = tmp.closeButton;
  return root;
}

engine::GameObject* DialogTemplates::BuildOwnerWithdrawalDialog(engine::GameObject* parent) {
  auto* root = Kit::Stretch(OWNER_WITHDRAWAL_DIALOG, parent);
  auto* dialog = root->AddComponent<UIOwnerWithdrawalDialog>();
  engine::Ref<UIOwnerWithdrawalDialog> ref(dialog);
  auto* window = ShieldedWindow(root, dialog);
  auto content = AlertContent(window, false, [ref] {
    if (ref) ref->OnClickClose();
  });
  // This dialog opens without being given keys, so they are fixed at build time; using the
  // manager's constants keeps its texts equal to those of OpenOwnerWithdrawalDialog.
  content.title->_key = DialogManager::OWNER_WITHDRAWAL_TITLE_KEY;
  content.body->_key = DialogManager::OWNER_WITHDRAWAL_BODY_KEY;
  content.button->_key = DialogManager::CLOSE_BUTTON_KEY;
  // AlertContent makes the extra button in every case, so it is switched off here and only the
  // main button closes the dialog.
  content.closeButton->SetActive(false);
  return root;
}

}  // namespace common::ui::dialog
