/*
 * Passes calls on to the views of one held template and does nothing for a view that is not there.
 * Init must come first, as it stores the template that the other calls reach through. Showing or
 * hiding either dialog turns the whole screen's input off, and the completion made by Reopen turns
 * it on again when the animation ends. The shield works apart from that: the network client
 * switches it through hooks set in Awake and removed in OnDestroy.
 */
#include "games/work_timer/views/WT_UIController.h"

#include "engine/GameObject.h"
#include "games/work_timer/views/WT_InputCommentView.h"
#include "games/work_timer/views/WT_RuleSettingView.h"
#include "games/work_timer/views/WT_TimerView.h"
#include "games/work_timer/views/WT_TitleLoadingView.h"
#include "games/work_timer/views/WT_ToastView.h"
#include "games/work_timer/views/WT_UI.h"
#include "games/work_timer/views/WT_UserListView.h"
#include "server/NetworkManager.h"

namespace work_timer {

// The base Awake runs first, before hooks are handed out that look the controller up through
// Instance.
void WT_UIController::Awake() {
  SingletonMonoBehaviour<WT_UIController>::Awake();
  // The game-server client raises the shield around every work-timer write request.
  if (NetworkManager* net = NetworkManager::Instance()) {
    // The first hook raises the shield and the second lowers it. Both look up the instance at call
    // time instead of capturing this, so a request that ends after the controller is gone finds
    // null and does nothing.
    net->WorkTimerShield() = {[] {
                                if (auto* ui = WT_UIController::Instance()) ui->ShowShield();
                              },
                              [] {
                                if (auto* ui = WT_UIController::Instance()) ui->HideShield();
                              }};
  }
}

void WT_UIController::OnDestroy() {
  if (NetworkManager* net = NetworkManager::Instance()) net->WorkTimerShield() = {};
}

// A null object keeps the template already held and initializes it again. An object without a
// WT_UI component leaves nothing held, and later calls do nothing.
void WT_UIController::Init(engine::GameObject* ui) {
  if (ui) {
    ui->SetParent(_uiRoot.Get(), false);
    _ui = ui->GetComponent<WT_UI>();
  }
  if (_ui) _ui->Init();
}

bool WT_UIController::Interactable() const { return _ui && _ui->Interactable(); }

void WT_UIController::SetInteractable(bool value) {
  if (_ui) _ui->SetInteractable(value);
}

void WT_UIController::ShowShield() {
  if (_ui) _ui->ShowShield();
}

void WT_UIController::HideShield() {
  if (_ui) _ui->HideShield();
}

bool WT_UIController::IsShieldShown() const { return _ui && _ui->IsShieldShown(); }

// Input is opened before the caller's completion, so that the completion can close it again: if it
// shows another dialog, that call's SetInteractable(false) comes last and holds until its own
// animation ends.
WT_UIController::Done WT_UIController::Reopen(Done onComplete) {
  engine::Ref<WT_UIController> self(this);
  return [self, onComplete = std::move(onComplete)] {
    if (self) self->SetInteractable(true);
    if (onComplete) onComplete();
  };
}

// --- title ---

void WT_UIController::ShowTitleLoading(Done onComplete) {
  if (_ui && _ui->TitleLoadingView) _ui->TitleLoadingView->Show(std::move(onComplete));
}

void WT_UIController::HideTitleLoading(Done onComplete) {
  // With no title view the completion still runs, so a loading sequence that waits for it can go
  // on.
  if (_ui && _ui->TitleLoadingView)
    _ui->TitleLoadingView->Hide(std::move(onComplete));
  else if (onComplete)
    onComplete();
}

// --- length dialog ---

void WT_UIController::InitRuleSettingView() {
  if (!_ui || !_ui->RuleSettingView) return;
  // WT_UI::Init reaches only views that are active at that moment; this call also resets one that
  // is already hidden.
  _ui->RuleSettingView->Init();
}

void WT_UIController::SetDataRuleSettingView(int32_t work, int32_t rest) {
  if (_ui && _ui->RuleSettingView) _ui->RuleSettingView->SetData(work, rest);
}

// Call this after InitRuleSettingView, which clears the listener, and again after each hide, since
// disabling the view clears it too.
void WT_UIController::SetListenerRuleSettingView(std::function<void(int32_t, int32_t)> onStart) {
  if (_ui && _ui->RuleSettingView) _ui->RuleSettingView->_onClickStartListener = std::move(onStart);
}

void WT_UIController::ShowRuleSettingView(Done onComplete) {
  // Without the view nothing happens at all: input is left as it is and the completion does not
  // run.
  if (!_ui || !_ui->RuleSettingView) return;
  SetInteractable(false);
  _ui->RuleSettingView->Show(Reopen(std::move(onComplete)));
}

void WT_UIController::HideRuleSettingView(Done onComplete) {
  if (!_ui || !_ui->RuleSettingView) return;
  SetInteractable(false);
  _ui->RuleSettingView->Hide(Reopen(std::move(onComplete)));
}

// --- timer ---

void WT_UIController::InitTimerView() {
  if (_ui && _ui->TimerView) _ui->TimerView->Init();
}

void WT_UIController::SetDataTimerView(const WTGameData& data) {
  if (_ui && _ui->TimerView) _ui->TimerView->SetData(data);
}

// All three are replaced together; an empty function makes its button do nothing.
void WT_UIController::SetListenerTimerView(Done onRestart, Done onStop, Done onSetTimer) {
  if (!_ui || !_ui->TimerView) return;
  _ui->TimerView->_onClickRestartListener = std::move(onRestart);
  _ui->TimerView->_onClickStopListener = std::move(onStop);
  _ui->TimerView->_onClickSetTimerListener = std::move(onSetTimer);
}

void WT_UIController::ShowTimerView(Done onComplete) {
  // Input is not turned off here, yet Reopen turns it on when the fade ends, which also lifts the
  // off state that WT_UI::Init leaves behind.
  if (_ui && _ui->TimerView) _ui->TimerView->Show(Reopen(std::move(onComplete)));
}

void WT_UIController::HideTimerView(Done onComplete) {
  if (!_ui || !_ui->TimerView) return;
  // This covers the whole screen, while FadeOut turns off only the timer's own canvas group.
  SetInteractable(false);
  _ui->TimerView->Hide(Reopen(std::move(onComplete)));
}

// --- member list ---

void WT_UIController::InitUserListView() {
  if (_ui && _ui->UserListView) _ui->UserListView->Init();
}

void WT_UIController::SetDataUserListView(const WTGameData& data) {
  if (_ui && _ui->UserListView) _ui->UserListView->SetData(data);
}

void WT_UIController::SetOwnCommentListener(std::function<void(int32_t)> onClick) {
  if (_ui && _ui->UserListView) _ui->UserListView->_onClickOwnComment = std::move(onClick);
}

void WT_UIController::ShowUserListView(Done onComplete) {
  if (_ui && _ui->UserListView) _ui->UserListView->Show(Reopen(std::move(onComplete)));
}

void WT_UIController::HideUserListView(Done onComplete) {
  if (!_ui || !_ui->UserListView) return;
  SetInteractable(false);
  _ui->UserListView->Hide(std::move(onComplete));
}

// --- comment dialog ---

void WT_UIController::InitInputCommentView() {
  if (_ui && _ui->InputCommentView) _ui->InputCommentView->Init();
}

void WT_UIController::SetDataInputCommentView(const WTUserData& member) {
  if (_ui && _ui->InputCommentView) _ui->InputCommentView->SetData(member);
}

void WT_UIController::SetListenerInputCommentView(std::function<void(const std::string&)> onSave) {
  if (_ui && _ui->InputCommentView) _ui->InputCommentView->_onClickSaveListener = std::move(onSave);
}

void WT_UIController::ShowInputCommentView(Done onComplete) {
  if (!_ui || !_ui->InputCommentView) return;
  // Off before the animation starts, so that other controls cannot be pressed while the dialog
  // opens.
  SetInteractable(false);
  _ui->InputCommentView->Show(Reopen(std::move(onComplete)));
}

void WT_UIController::HideInputCommentView(Done onComplete) {
  if (!_ui || !_ui->InputCommentView) return;
  SetInteractable(false);
  _ui->InputCommentView->Hide(Reopen(std::move(onComplete)));
}

// --- toast ---

void WT_UIController::InitToastView() {
  if (_ui && _ui->ToastView) _ui->ToastView->Init();
}

void WT_UIController::AddJoinUserToast(const std::string& name) {
  // Only queues the name; the view's Update shows it when its turn comes.
  if (_ui && _ui->ToastView) _ui->ToastView->AddToast(name);
}

void WT_UIController::ShowToastView(Done onComplete) {
  // The qualified call runs the base version, which activates the object and completes at once,
  // with no fade; the toasts do their own fading.
  if (_ui && _ui->ToastView) _ui->ToastView->WT_UIBase::Show(std::move(onComplete));
}

void WT_UIController::HideToastView(Done onComplete) {
  if (_ui && _ui->ToastView) _ui->ToastView->WT_UIBase::Hide(std::move(onComplete));
}

}  // namespace work_timer
