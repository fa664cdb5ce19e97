#pragma once
#include <cstdint>
#include <functional>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "frame/time/TimeStampData.h"
#include "games/drawing_quiz/views/DQTimer.h"
#include "ui/icons/PlayerIconWithScore.h"

namespace drawing_quiz {

// The guesser's replay screen: the drawer's picture drawn again on the question plane under
// it, the answer countdown and the Answer button.
class DQQuestionView : public engine::Behaviour {
 public:
  static constexpr const char* TemplateName = "DQQuestionView";
  static constexpr int AlertSeconds = 3;

  void Init(int32_t userID, const TimeStampData& timeStamp, std::function<void()> onClickAnswer,
            std::function<void()> onTimesUp);
  void SetTimerNotification(float time, std::function<void()> onNotify);
  void OnClickAnswer();
  DQTimer* Timer() const { return _timer.Get(); }

  static engine::GameObject* Build(engine::GameObject* parent);

  engine::Ref<DQTimer> _timer;
  engine::Ref<common::PlayerIconWithScore> _playerIcon;

 private:
  std::function<void()> _onClickAnswer;
};

}  // namespace drawing_quiz
