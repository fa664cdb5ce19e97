#pragma once
#include "frame/util/ReactiveProperty.h"
#include "frame/scenes/SingletonMonoBehaviour.h"

// Whether the application is in the background: true when it pauses or loses the focus, false
// when it resumes or regains it. Resident in "ManagerScene".
class ApplicationBackgroundObserver : public SingletonMonoBehaviour<ApplicationBackgroundObserver> {
 public:
  ReactiveProperty<bool>& IsBackgroundObservable() { return _isBackground; }
  void ChangeBackgroundStatus(bool isBackground) { _isBackground.SetValue(isBackground); }

 protected:
  void OnApplicationPause(bool paused) override { ChangeBackgroundStatus(paused); }
  void OnApplicationFocus(bool hasFocus) override { ChangeBackgroundStatus(!hasFocus); }

 private:
  ReactiveProperty<bool> _isBackground{false};
};
