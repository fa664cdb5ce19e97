#pragma once
#include <functional>
#include <string>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "ui/anim/UIAnimation.h"
#include "ui/dialog/SelfClosingDialog.h"
#include "ui/text/Translation.h"

namespace common::ui::dialog {

// A self-contained alert over a shield, filled from translation keys.
class AlertDialog : public SelfClosingDialog {
 public:
  // Set by the template before the object wakes.
  engine::Ref<engine::GameObject> _textRoot, _tmpRoot;
  engine::Ref<Translation> _txtTitleTranslation, _txtBodyTranslation, _txtButtonTranslation;
  engine::Ref<Translation> _tmpTitleTranslation, _tmpBodyTranslation, _tmpButtonTranslation;
  engine::Ref<engine::GameObject> _txtCloseButton, _tmpCloseButton;

  void Init(const std::string& titleKey, const std::string& bodyKey, const std::string& buttonKey);
  void Open(bool showCloseButton = false, std::function<void()> onClickClose = {});
  void Open(std::function<void()> onClickClose) { Open(false, std::move(onClickClose)); }

  // The variant in use: true when the font-asset texts are shown.
  bool UsesFontAssetTexts() const { return _tmpRoot && _tmpRoot->ActiveSelf(); }
};

}  // namespace common::ui::dialog
