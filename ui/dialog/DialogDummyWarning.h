#pragma once
#include <functional>
#include <string>

#include "engine/Object.h"
#include "engine/ui/Text.h"
#include "ui/dialog/DialogBase.h"

namespace common::ui::dialog {

// A stacked dialog with a message; its button closes it and then runs the opener's callback.
class DialogDummyWarning : public DialogBase {
 public:
  engine::Ref<engine::ui::Text> _text;

  void Open(const std::string& text, std::function<void()> onComplete);
  void Close();

 private:
  std::function<void()> _onComplete;
};

}  // namespace common::ui::dialog
