#pragma once
#include <cstdint>
#include <string>

#include "engine/Disposable.h"
#include "engine/Object.h"
#include "frame/states/StateBase.h"
#include "games/drawing_quiz/data/Constants.h"

namespace drawing_quiz {

class DQRuleSettingView;
class DQHowToPlayView;

// The owner sets genre and answer language and asks for the game; everyone else reads how to
// play. Every client leaves once the record shows the created game.
class DQStateRuleSetting : public StateBase {
 public:
  void OnStartAnimationComplete() override;
  void ReceiveListener(Constants::NetworkDataType kind, const std::string& message);
  static void FireBaseEvent(int32_t genreID, int32_t language);
  void DestroyUIObject();

  DQRuleSettingView* RuleSettingView() const { return _ruleSettingView.Get(); }
  DQHowToPlayView* HowToPlayView() const { return _howToPlayView.Get(); }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Create(int32_t genreID, int32_t language);
  void StartPoll();

  engine::Ref<DQHowToPlayView> _howToPlayView;
  engine::Ref<DQRuleSettingView> _ruleSettingView;
  bool _once = false;
  engine::Connection _receiveConnection;
  engine::rx::Disposable _poll;
};

// The start screen: its animation and a short hold, then the theme choice.
class DQStateStartQuiz : public StateBase {
 public:
  void OnStartAnimationComplete() override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Ref<engine::GameObject> _startQuizView;
};

}  // namespace drawing_quiz
