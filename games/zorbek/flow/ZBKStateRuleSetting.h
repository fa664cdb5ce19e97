#pragma once
#include "engine/Disposable.h"
#include "engine/Object.h"
#include "frame/states/StateBase.h"
#include "games/zorbek/data/Constants.h"

namespace zorbek {

class ZBKModeSettingView;
class ZBKHowToPlayView;
class ZBKRuleSettingViewBase;

// The start of every round: the owner picks the mode and the rules and starts the game; the
// others read how to play until the owner's new game arrives.
class ZBKStateRuleSetting : public StateBase {
 public:
  ZBKModeSettingView* ModeView() const { return _modeSettingView.Get(); }
  ZBKRuleSettingViewBase* RuleView() const { return _ruleSettingView.Get(); }
  ZBKHowToPlayView* HowToPlayView() const { return _howToPlayView.Get(); }

  void ModeSelected(Constants::GameMode mode);
  void FireBaseEvent();
  bool Started() const { return _started; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnStartAnimationComplete() override;

 private:
  void DestroyViews();
  void OnGameStart(int32_t holes, int32_t losses, int32_t genreID);

  engine::Ref<ZBKModeSettingView> _modeSettingView;
  engine::Ref<ZBKHowToPlayView> _howToPlayView;
  engine::Ref<ZBKRuleSettingViewBase> _ruleSettingView;
  engine::rx::Disposable _check;
  bool _moved = false;
  bool _started = false;
};

}  // namespace zorbek
