#pragma once

namespace engine {
class GameObject;
}

namespace common::ui::dialog {

// The dialog views built in code, registered as templates by these names.
class DialogTemplates {
 public:
  static constexpr const char* DIALOG_SAMPLE = "DialogSample";
  static constexpr const char* DIALOG_DUMMY_WARNING = "DialogDummyWarning";
  static constexpr const char* ALERT_DIALOG = "AlertDialog";
  static constexpr const char* OWNER_WITHDRAWAL_DIALOG = "UIOwnerWithdrawalDialog";
  // Sorted above the games' canvases, so that dialogs cover every screen.
  static constexpr int SORTING_ORDER = 1000;

  static void Register();
  // The resident manager: an overlay canvas scaled to the reference layout, its dialog root,
  // and the templates above.
  static engine::GameObject* BuildDialogManager(engine::GameObject* parent);

  static engine::GameObject* BuildDialogSample(engine::GameObject* parent);
  static engine::GameObject* BuildDialogDummyWarning(engine::GameObject* parent);
  static engine::GameObject* BuildAlertDialog(engine::GameObject* parent);
  static engine::GameObject* BuildOwnerWithdrawalDialog(engine::GameObject* parent);
};

}  // namespace common::ui::dialog
