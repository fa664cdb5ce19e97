#pragma once
#include <string>

#include "engine/Disposable.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "frame/states/StateBase.h"
#include "games/buzzer_quiz/data/Constants.h"
#include "ui/widgets/UIIndicator.h"

namespace buzzer_quiz {

class BQHowToPlayView;
class BQRuleSettingView;

// The owner chooses the rules; the others see how to play. Once the server has created the
// game, every client shows the busy indicator and starts the next-question repeater.
class BQStateRuleSetting : public StateBase {
 public:
  static constexpr const char* HowToPlayViewTemplate = "BQHowToPlayView";
  static constexpr const char* RuleSettingViewTemplate = "BQRuleSettingView";

  // The busy indicator, set by the scene builder; it turns while the first question is being
  // prepared.
  void SetIndicator(common::UIIndicator* indicator) { _indicator = indicator; }
  common::UIIndicator* Indicator() const { return _indicator.Get(); }
  BQHowToPlayView* HowToPlayView() const { return _howToPlayView.Get(); }
  BQRuleSettingView* RuleSettingView() const { return _ruleSettingView.Get(); }
  bool Handled() const { return _once; }

  void OnStartAnimationComplete() override;
  void ReceiveListener(Constants::NetworkDataType type, const std::string& message);
  void FireBaseEvent();
  void DestroyUIObject();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void WaitForRules();
  void OnRulesCreated();

  engine::Ref<common::UIIndicator> _indicator;
  engine::Ref<BQHowToPlayView> _howToPlayView;
  engine::Ref<BQRuleSettingView> _ruleSettingView;
  bool _once = false;
  engine::Connection _receiveConnection;
  engine::rx::Disposable _check;
};

}  // namespace buzzer_quiz
