#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/Object.h"
#include "frame/scenes/SingletonMonoBehaviour.h"
#include "games/work_timer/data/WTGameData.h"

namespace work_timer {

class WT_UI;

// The states' one way to the screen: fills, shows and hides each view of the held "WT_UI", and
// raises the input shield while a write request is under way. Every call is safe before the
// template is held.
class WT_UIController : public SingletonMonoBehaviour<WT_UIController> {
 public:
  using Done = std::function<void()>;

  virtual void Init(engine::GameObject* ui);
  WT_UI* UI() const { return _ui.Get(); }
  bool Interactable() const;
  void SetInteractable(bool value);

  void ShowShield();
  void HideShield();
  bool IsShieldShown() const;

  void ShowTitleLoading(Done onComplete = {});
  void HideTitleLoading(Done onComplete = {});

  void InitRuleSettingView();
  void SetDataRuleSettingView(int32_t work, int32_t rest);
  void SetListenerRuleSettingView(std::function<void(int32_t, int32_t)> onStart);
  void ShowRuleSettingView(Done onComplete = {});
  void HideRuleSettingView(Done onComplete = {});

  void InitTimerView();
  void SetDataTimerView(const WTGameData& data);
  void SetListenerTimerView(Done onRestart, Done onStop, Done onSetTimer);
  void ShowTimerView(Done onComplete = {});
  void HideTimerView(Done onComplete = {});

  void InitUserListView();
  void SetDataUserListView(const WTGameData& data);
  void SetListenerUserListView(Done, Done, Done) {}
  // The local user's cell opens the comment dialog through this.
  void SetOwnCommentListener(std::function<void(int32_t userID)> onClick);
  void ShowUserListView(Done onComplete = {});
  void HideUserListView(Done onComplete = {});

  void InitInputCommentView();
  void SetDataInputCommentView(const WTUserData& member);
  void SetListenerInputCommentView(std::function<void(const std::string&)> onSave);
  void ShowInputCommentView(Done onComplete = {});
  void HideInputCommentView(Done onComplete = {});

  void InitToastView();
  void AddJoinUserToast(const std::string& name);
  void ShowToastView(Done onComplete = {});
  void HideToastView(Done onComplete = {});

  engine::Ref<engine::GameObject> _uiRoot;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  // The completion that opens the screen's input again before the caller's.
  Done Reopen(Done onComplete);

  engine::Ref<WT_UI> _ui;
};

}  // namespace work_timer
