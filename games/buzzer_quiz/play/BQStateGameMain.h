#pragma once
#include <cstdint>
#include <functional>

#include "engine/Disposable.h"
#include "engine/Object.h"
#include "frame/states/StateBase.h"
#include "games/buzzer_quiz/data/BQGameData.h"

namespace buzzer_quiz {

class BQGameMainView;

// One question, from the end of its intro to its result: sends the player's intents and
// reacts to the server's pushes. Every timer and reply of a question dies with the question,
// so a late one touches no destroyed view.
class BQStateGameMain : public StateBase {
 public:
  static constexpr double ClaimPauseSeconds = 1.0;
  static constexpr double NextRepeatSeconds = 5.0;

  // The confirmation after a report (set in the scene); called with no argument.
  std::function<void()> _reportToast;

  void PressBuzzer(const BQGameData& gameData);
  void Answer(const BQGameData& gameData);
  void AnswerTimeUp(const BQGameData& gameData);
  void BuzzerTimeUp(const BQGameData& gameData);

  BQGameMainView* GameMainView() const { return _gameMainView.Get(); }
  bool BuzzerBlock() const { return _buzzerBlock; }
  bool IsAnswererWaitingWebSocket() const { return _isAnswererWaitingWebSocket; }
  // The record's quiz_progress when this question's screen opened; 0 while none is shown.
  int32_t ShownProgress() const { return _shownProgress; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void ShowAnswer(const BQGameData& gameData);
  void QuizResult(const BQGameData& gameData);
  void FireBaseEvent();
  void OnClickAnswer();
  void OnPick(int index);
  void OnAnswerTimeUp();
  void OnBuzzerTimeUp();
  void OnClickReport();
  void Reopen();
  void StartNext();
  // The view, or null with a log line when a push comes while no question is on screen.
  BQGameMainView* ViewFor(const char* push);
  // Runs `fn` only if the question that asked for it is still the current one.
  std::function<void()> Guard(std::function<void()> fn);

  engine::Ref<BQGameMainView> _gameMainView;
  bool _buzzerBlock = false;
  bool _isAnswererWaitingWebSocket = false;
  // Counts questions and picks, so that late replies of an earlier one are ignored.
  uint64_t _question = 0;
  uint64_t _pick = 0;
  int32_t _shownProgress = 0;
  engine::rx::CompositeDisposable _questionTimers;
};

}  // namespace buzzer_quiz
