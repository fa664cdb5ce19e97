/*
 * Holds the two lengths as plain numbers, with the texts and buttons as a picture of them that
 * Redraw brings up to date. The start listener lasts only until the view is disabled, so whoever
 * opens the dialog has to set it again for each opening.
 */
#pragma once
#include <cstdint>
#include <functional>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"
#include "games/work_timer/views/WT_UIBase.h"

class UIAnimation;

namespace work_timer {

// The length dialog: work and rest minutes, each 0 to 99 with minus and plus steps; start is
// offered only when both are above 0.
class WT_RuleSettingView : public WT_UIBase {
 public:
  static constexpr int32_t MinTime = 0;
  static constexpr int32_t MaxTime = 99;

  void Init() override;
  void Show(std::function<void()> onComplete = {}) override;
  void Hide(std::function<void()> onComplete = {}) override;
  void SetData(int32_t work, int32_t rest);
  void OnclickWorkTimeButton(int32_t step);
  void OnclickRestTimeButton(int32_t step);
  void OnClickStart();

  int32_t WorkTime() const { return _workTime; }
  int32_t RestTime() const { return _restTime; }
  // Reads the button's own flag, so it follows the last Redraw rather than the fields, and is
  // false when no button is set.
  bool CanStart() const { return _startButtonEnable && _startButtonEnable->ActiveSelf(); }

  engine::Ref<UIAnimation> _bgAnimation;
  engine::Ref<UIAnimation> _dialogAnimation;
  engine::Ref<engine::GameObject> _workTimeMinusButtonDefaultRoot, _workTimeMinusButtonDisableRoot;
  engine::Ref<engine::GameObject> _workTimePlusButtonDefaultRoot, _workTimePlusButtonDisableRoot;
  engine::Ref<engine::GameObject> _restTimeMinusButtonDefaultRoot, _restTimeMinusButtonDisableRoot;
  engine::Ref<engine::GameObject> _restTimePlusButtonDefaultRoot, _restTimePlusButtonDisableRoot;
  engine::Ref<engine::ui::Text> _workTimeText;
  engine::Ref<engine::ui::Text> _restTimeText;
  engine::Ref<engine::GameObject> _startButtonEnable;
  engine::Ref<engine::GameObject> _startButtonDisable;
  std::function<void(int32_t work, int32_t rest)> _onClickStartListener;

 protected:
  void OnDisable() override { _onClickStartListener = nullptr; }

 private:
  void Redraw();

  // Both begin at 0, which makes OnClickStart return early until SetData or the steps have raised
  // them.
  int32_t _workTime = 0;
  int32_t _restTime = 0;
};

}  // namespace work_timer
