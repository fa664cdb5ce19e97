#pragma once
#include <functional>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "games/buzzer_quiz/data/BQGameData.h"

namespace engine {
class GameObject;
}

namespace buzzer_quiz {

class BQAnswerTimeSliderView;
class BQAnswerView;
class BQBuzzerView;
class BQQuizTimeLimitSliderView;
class BQRightToAnswerView;
class BQTextFeedView;
class BQToastView;
class BQWaitingAnswerView;

// The screen of one question: one operation per situation shows that situation's panels and
// hides the others; input and local time-outs go back to the state through the listeners.
class BQGameMainView : public engine::Behaviour {
 public:
  static constexpr float BannerSeconds = 2.0f;

  engine::Ref<BQTextFeedView> _textFeedView;
  engine::Ref<BQQuizTimeLimitSliderView> _quizTimeLimitSliderView;
  engine::Ref<BQAnswerTimeSliderView> _answerTimeSliderView;
  engine::Ref<BQAnswerView> _answerView;
  engine::Ref<BQWaitingAnswerView> _waitingAnswerView;
  engine::Ref<BQToastView> _toastView;
  engine::Ref<BQBuzzerView> _buzzerView;
  engine::Ref<BQRightToAnswerView> _rightToAnswerView;
  engine::Ref<engine::GameObject> _timeUpView;
  engine::Ref<engine::GameObject> _finishView;
  engine::Ref<engine::GameObject> _noCorrectAnswerView;

  std::function<void()> _onClickAnswerListener;
  std::function<void()> _timeUpCallBack;
  std::function<void()> _answerTimeUpListener;

  void Init(const BQGameData& bqGameData, int quizTimeLimit, int answerTime);
  void SetData(const BQGameData& gameData) { _bqGameData = gameData; }
  void ShowTextFeed(const BQGameData& gameData);
  void RightToAnswer(const BQGameData& gameData);
  void ShowAnswer(const BQGameData& gameData, std::function<void(int)> onClickAnswerChar);
  void ShowWaitingAnswer(const BQGameData& gameData);
  void CorrectAnswer(const BQGameData& gameData, std::function<void()> onComplete);
  void InCorrectAnswer(const BQGameData& gameData, std::function<void()> onComplete);
  void TimeUpAnswer(const BQGameData& gameData, std::function<void()> onComplete);
  void CorrectWaitingAnswer(const BQGameData& gameData, std::function<void()> onComplete);
  void InCorrectWaitingAnswer(const BQGameData& gameData, std::function<void()> onComplete);
  void TimeUpWaitingAnswer(const BQGameData& gameData, std::function<void()> onComplete);
  void BuzzerTimeUp(const BQGameData& gameData, std::function<void()> onComplete);
  void NoCorrectAnswer(const BQGameData& gameData, std::function<void()> onComplete);
  void QuizResult(const BQGameData& gameData, std::function<void()> onComplete);
  // Takes the picker's shield down after a pick whose request failed, without restarting the
  // answer time.
  void ReopenPicker();
  // Bound to the buzzer button.
  void OnClickAnswerButton();

  std::function<void()>& OnClickReportListener();
  void SetOnClickReportListener(std::function<void()> listener);
  bool IsAnswerTimeUp() const;

 private:
  // Every situation stores the record and shows the feed first.
  void Enter(const BQGameData& gameData);
  void HideToasts();
  void ShowBanner(engine::GameObject* banner, std::function<void()> onComplete);
  void VerdictForAnswerer(const BQGameData& gameData);
  void VerdictForWatchers();

  int _quizTimeLimit = 0;
  int _answerTime = 0;
  BQGameData _bqGameData;
  std::function<void()> _noReportListener;
};

}  // namespace buzzer_quiz
