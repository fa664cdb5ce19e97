#pragma once
#include "engine/Disposable.h"
#include "engine/Object.h"
#include "frame/states/StateBase.h"

namespace drawing_quiz {

class DQGameStartView;
class DQQuestionView;

// A question's 4 s intro; then guessers watch the drawing replayed until they tap Answer, 20 s
// remain or the time is up, while the drawer and observers go straight to the answers.
class DQStateGameStart : public StateBase {
 public:
  static constexpr double IntroSeconds = 4;
  static constexpr float MoveOnSecondsLeft = 20;

  void OnClickAnswer();
  void OnClickTimesUp();
  DQGameStartView* GameStartView() const { return _gameStartView.Get(); }
  DQQuestionView* QuestionView() const { return _questionView.Get(); }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void HideIntro();
  void ShowQuestion();

  engine::Ref<DQGameStartView> _gameStartView;
  engine::Ref<DQQuestionView> _questionView;
  engine::rx::Disposable _disposable;
  engine::Connection _updateConnection;
};

}  // namespace drawing_quiz
