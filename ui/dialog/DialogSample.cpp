/*
 * Opens another sample dialog through the manager, and does nothing without one.
 */
#include "ui/dialog/DialogSample.h"

#include "ui/dialog/DialogManager.h"

namespace common::ui::dialog {

void DialogSample::NewDialogOpen() {
  if (DialogManager* manager = DialogManager::Instance()) manager->OpenDialogSample();
}

}  // namespace common::ui::dialog
