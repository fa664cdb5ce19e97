/*
 * Creates dialogs from templates, tracks the stacked ones and opens the shared alerts. The root
 * and the templates have to be in place first; the Open methods then return the new dialog, or
 * null if it could not be created. The two listeners keep the stack and the current dialog in
 * step.
 */
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "frame/scenes/SingletonMonoBehaviour.h"
#include "frame/scenes/Template.h"
#include "ui/dialog/DialogBase.h"

namespace common::ui::dialog {

// Forward declarations are enough because this header only handles pointers to these types; Create
// needs them complete in the .cpp.
class AlertDialog;
class DialogDummyWarning;
class DialogSample;

// The resident home of every dialog: stacked dialogs (one shown at a time) and the four shared
// alerts, all created under the dialog root.
class DialogManager : public SingletonMonoBehaviour<DialogManager> {
 public:
  static constexpr const char* OWNER_WITHDRAWAL_TITLE_KEY = "common_ownerWithdrawalAlert_TitleText";
  static constexpr const char* OWNER_WITHDRAWAL_BODY_KEY = "common_ownerWithdrawalAlert_bodyText";
  static constexpr const char* ALERT_TITLE_KEY = "common_alert";
  static constexpr const char* LACK_OF_PARTICIPANTS_BODY_KEY =
      "common_lackOfParticipantsAlert_bodyText";
  static constexpr const char* DISCONNECT_BODY_KEY = "common_photon_disconnect";
  static constexpr const char* DISCONNECT_VERSUS_BODY_KEY = "common_photon_disconnect_versus_mode";
  static constexpr const char* CLOSE_BUTTON_KEY = "common_close";

  // Set by the builder before the object wakes.
  engine::Ref<engine::GameObject> _dialogRoot;
  // An unset template makes the matching Open method log an error and return null.
  TemplatePtr _dialogSample;
  TemplatePtr _dialogDummyWarning;
  TemplatePtr _alertDialog;

  DialogBase* CurrentDialog() const { return _currentDialog.Get(); }
  DialogBase* ForegroundDaialog() const { return GetForegroundDialog(); }
  DialogBase* GetForegroundDialog() const;
  // Stacked dialogs that finished opening and have not closed, foreground last.
  std::vector<DialogBase*> DialogStack() const;

  void OpenListener(DialogBase* dialog);
  void CloseListener(DialogBase* dialog);

  DialogSample* OpenDialogSample();
  DialogDummyWarning* OpenDialogDummyWarning(const std::string& text,
                                             std::function<void()> onComplete);
  AlertDialog* OpenOwnerWithdrawalDialog(std::function<void()> onClose = {});
  AlertDialog* OpenLackOfParticipantsDialog(std::function<void()> onClose = {});
  AlertDialog* OpenDisconnectPhotonDialog(bool showCloseButton, std::function<void()> onClose = {});
  AlertDialog* OpenDisconnectPhotonVersusModeDialog(bool showCloseButton,
                                                    std::function<void()> onClose = {});

 private:
  // Defined in the .cpp, so it can be instantiated only there.
  template <class T>
  T* Create(const TemplatePtr& source) const;
  AlertDialog* OpenAlert(const char* titleKey, const char* bodyKey, bool showCloseButton,
                         std::function<void()> onClose);

  // Oldest first. An entry turns null when its dialog is destroyed elsewhere, so readers must skip
  // such entries.
  std::vector<engine::Ref<DialogBase>> _dialogStack;
  // The dialog last reported open or, after a close, the topmost one left; null when the stack is
  // empty.
  engine::Ref<DialogBase> _currentDialog;
};

}  // namespace common::ui::dialog
