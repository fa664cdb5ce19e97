/*
 * Fills an alert's texts and picks which of its two font variants to show. Init writes each key to
 * both variants, so it needs no knowledge of the choice that Open makes.
 */
#include "ui/dialog/AlertDialog.h"

#include "frame/content/FontAssetType.h"
#include "ui/text/TMPAssetManager.h"

namespace common::ui::dialog {

void AlertDialog::Init(const std::string& titleKey, const std::string& bodyKey,
                       const std::string& buttonKey) {
  for (auto [translation, key] :
       {std::pair{&_txtTitleTranslation, &titleKey}, std::pair{&_txtBodyTranslation, &bodyKey},
        std::pair{&_txtButtonTranslation, &buttonKey}, std::pair{&_tmpTitleTranslation, &titleKey},
        std::pair{&_tmpBodyTranslation, &bodyKey}, std::pair{&_tmpButtonTranslation, &buttonKey}})
    if (*translation) (*translation)->SetTranslation(*key);
}

void AlertDialog::Open(bool showCloseButton, std::function<void()> onClickClose) {
  PlayOpen(std::move(onClickClose));
  TMPAssetManager* fonts = TMPAssetManager::Instance();
  bool fontAsset = fonts && fonts->IsExistsFontAsset(FontAssetType::GenJyuuGothic_Medium_SDF);
  if (_textRoot) _textRoot->SetActive(!fontAsset);
  if (_tmpRoot) _tmpRoot->SetActive(fontAsset);
  // Just the close button of the chosen variant is switched. With the font loaded, showCloseButton
  // acts on _tmpCloseButton and leaves _txtCloseButton as it was.
  auto& closeButton = fontAsset ? _tmpCloseButton : _txtCloseButton;
  if (closeButton) closeButton->SetActive(showCloseButton);
}

}  // namespace common::ui::dialog
