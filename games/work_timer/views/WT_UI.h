#pragma once
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/CanvasGroup.h"

namespace work_timer {

class WT_TitleLoadingView;
class WT_RuleSettingView;
class WT_TimerView;
class WT_UserListView;
class WT_InputCommentView;
class WT_ToastView;

// The root of the "WT_UI" template: the screen's canvas group, the input shield and the views.
class WT_UI : public engine::Behaviour {
 public:
  // Input off, and every view among the active children hidden.
  void Init();
  void ShowShield();
  void HideShield();
  bool IsShieldShown() const { return _shield && _shield->ActiveSelf(); }
  bool Interactable() const { return _canvasGroup && _canvasGroup->interactable; }
  void SetInteractable(bool value) {
    if (_canvasGroup) _canvasGroup->interactable = value;
  }

  engine::Ref<engine::ui::CanvasGroup> _canvasGroup;
  engine::Ref<engine::GameObject> _shield;
  engine::Ref<WT_TitleLoadingView> TitleLoadingView;
  engine::Ref<WT_RuleSettingView> RuleSettingView;
  engine::Ref<WT_TimerView> TimerView;
  engine::Ref<WT_UserListView> UserListView;
  engine::Ref<WT_InputCommentView> InputCommentView;
  engine::Ref<WT_ToastView> ToastView;
};

}  // namespace work_timer
