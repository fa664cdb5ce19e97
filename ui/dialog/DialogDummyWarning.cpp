#include "ui/dialog/DialogDummyWarning.h"

namespace common::ui::dialog {

void DialogDummyWarning::Open(const std::string& text, std::function<void()> onComplete) {
  if (_text) _text->SetText(text);
  _onComplete = std::move(onComplete);
  DialogBase::Open();
}

// A second press while closing would run the callback twice: it is taken once.
void DialogDummyWarning::Close() {
  if (IsClose()) return;
  DialogBase::Close(std::move(_onComplete));
  _onComplete = {};
}

}  // namespace common::ui::dialog
