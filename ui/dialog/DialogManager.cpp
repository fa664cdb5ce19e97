/*
 * Creates dialogs from templates under the dialog root and keeps the stack of open ones. The Open
 * methods instantiate a dialog and open it; OpenListener records a stacked one, and CloseListener
 * destroys it and brings back the one beneath. Alerts share OpenAlert, which differs per alert
 * only in its keys and close button.
 */
#include "ui/dialog/DialogManager.h"

#include "engine/Log.h"
#include "ui/dialog/AlertDialog.h"
#include "ui/dialog/DialogDummyWarning.h"
#include "ui/dialog/DialogSample.h"

namespace common::ui::dialog {

// Searches from the back, where OpenListener appends, and skips references that have gone null:
// for A, B, null it returns B.
DialogBase* DialogManager::GetForegroundDialog() const {
  for (auto it = _dialogStack.rbegin(); it != _dialogStack.rend(); ++it)
    if (*it) return it->Get();
  return nullptr;
}

std::vector<DialogBase*> DialogManager::DialogStack() const {
  std::vector<DialogBase*> out;
  for (const auto& d : _dialogStack)
    if (d) out.push_back(d.Get());
  return out;
}

void DialogManager::OpenListener(DialogBase* dialog) {
  if (!dialog) return;
  // An id of 0 marks a dialog not yet stacked, so one that is opened again only becomes current
  // and is not stacked twice.
  if (dialog->_id == 0) {
    // Dead entries go first because the id is the new stack size: with two live entries and one
    // dead, the next dialog gets 3.
    std::erase_if(_dialogStack, [](const engine::Ref<DialogBase>& d) { return !d; });
    _dialogStack.emplace_back(dialog);
    dialog->_id = static_cast<int>(_dialogStack.size());
    dialog->gameObject()->SetName(std::to_string(dialog->_id));
  }
  _currentDialog = dialog;
}

void DialogManager::CloseListener(DialogBase* dialog) {
  if (!dialog) return;
  engine::Destroy(dialog->gameObject());
  // Compares addresses and drops null entries too, so the dialog leaves the stack whether or not
  // Destroy has already cleared its reference.
  std::erase_if(_dialogStack,
                [dialog](const engine::Ref<DialogBase>& d) { return !d || d.Get() == dialog; });
  _currentDialog = GetForegroundDialog();
  // A dialog uncovered by the close may still be hidden, so it is opened again.
  if (_currentDialog && _currentDialog->IsHide()) _currentDialog->Open();
}

template <class T>
T* DialogManager::Create(const TemplatePtr& source) const {
  if (!source) {
    engine::Log::Error("DialogManager: no template");
    return nullptr;
  }
  engine::GameObject* object = source->Instantiate(_dialogRoot ? _dialogRoot.Get() : gameObject());
  T* dialog = object ? object->GetComponent<T>() : nullptr;
  if (!dialog && object) {
    engine::Log::Error("DialogManager: template " + source->Name() +
                       " is not the dialog asked for");
    // Without this the unwanted object would stay under the dialog root.
    engine::Destroy(object);
  }
  return dialog;
}

DialogSample* DialogManager::OpenDialogSample() {
  DialogSample* dialog = Create<DialogSample>(_dialogSample);
  if (dialog) dialog->Open();
  return dialog;
}

DialogDummyWarning* DialogManager::OpenDialogDummyWarning(const std::string& text,
                                                          std::function<void()> onComplete) {
  // If creation fails, the result is null and onComplete is dropped without being called.
  DialogDummyWarning* dialog = Create<DialogDummyWarning>(_dialogDummyWarning);
  if (dialog) dialog->Open(text, std::move(onComplete));
  return dialog;
}

AlertDialog* DialogManager::OpenAlert(const char* titleKey, const char* bodyKey,
                                      bool showCloseButton, std::function<void()> onClose) {
  AlertDialog* alert = Create<AlertDialog>(_alertDialog);
  if (!alert) return nullptr;
  // The keys go in before the alert opens, so it does not appear without its texts.
  alert->Init(titleKey, bodyKey, CLOSE_BUTTON_KEY);
  alert->Open(showCloseButton, std::move(onClose));
  return alert;
}

AlertDialog* DialogManager::OpenOwnerWithdrawalDialog(std::function<void()> onClose) {
  return OpenAlert(OWNER_WITHDRAWAL_TITLE_KEY, OWNER_WITHDRAWAL_BODY_KEY, false,
                   std::move(onClose));
}

AlertDialog* DialogManager::OpenLackOfParticipantsDialog(std::function<void()> onClose) {
  return OpenAlert(ALERT_TITLE_KEY, LACK_OF_PARTICIPANTS_BODY_KEY, false, std::move(onClose));
}

AlertDialog* DialogManager::OpenDisconnectPhotonDialog(bool showCloseButton,
                                                       std::function<void()> onClose) {
  return OpenAlert(ALERT_TITLE_KEY, DISCONNECT_BODY_KEY, showCloseButton, std::move(onClose));
}

AlertDialog* DialogManager::OpenDisconnectPhotonVersusModeDialog(bool showCloseButton,
                                                                 std::function<void()> onClose) {
  return OpenAlert(ALERT_TITLE_KEY, DISCONNECT_VERSUS_BODY_KEY, showCloseButton,
                   std::move(onClose));
}

}  // namespace common::ui::dialog
