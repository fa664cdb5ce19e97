#pragma once
#include "ui/dialog/DialogBase.h"

namespace common::ui::dialog {

// A demonstration dialog for the stack: its button opens another one.
class DialogSample : public DialogBase {
 public:
  void Open() { DialogBase::Open(); }
  void Close() { DialogBase::Close(); }
  void NewDialogOpen();
};

}  // namespace common::ui::dialog
