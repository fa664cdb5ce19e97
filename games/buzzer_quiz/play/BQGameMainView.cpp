/*
 * Switches the quiz screen between its phases: reading the question, winning the buzz, answering
 * or watching, the verdict and the result. Each phase method takes the current game data,
 * refreshes the question text and shows or hides the child views to suit, because the views do not
 * know of each other. Answerer and watchers get separate methods for the same phase. Timers and
 * banners report back through callbacks, so the owner decides which phase comes next.
 */
#include "games/buzzer_quiz/play/BQGameMainView.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Timers.h"
#include "engine/Tween.h"
#include "games/buzzer_quiz/BQToastManager.h"
#include "games/buzzer_quiz/data/BQGameDataManager.h"
#include "games/buzzer_quiz/play/BQAnswerTimeSliderView.h"
#include "games/buzzer_quiz/play/BQAnswerView.h"
#include "games/buzzer_quiz/play/BQAudioWrapper.h"
#include "games/buzzer_quiz/play/BQBuzzerView.h"
#include "games/buzzer_quiz/play/BQQuizTimeLimitSliderView.h"
#include "games/buzzer_quiz/play/BQRightToAnswerView.h"
#include "games/buzzer_quiz/play/BQTextFeedView.h"
#include "games/buzzer_quiz/play/BQWaitingAnswerView.h"
#include "games/buzzer_quiz/views/BQToastView.h"
#include "server/UserDataManager.h"

namespace buzzer_quiz {

// Has to run before the phases that start a countdown, as they use the two limits stored here.
void BQGameMainView::Init(const BQGameData& bqGameData, int quizTimeLimit, int answerTime) {
  _bqGameData = bqGameData;
  _quizTimeLimit = quizTimeLimit;
  _answerTime = answerTime;
  if (_answerTimeSliderView) _answerTimeSliderView->Init();
  if (_quizTimeLimitSliderView) _quizTimeLimitSliderView->Init();
}

// The common start of most phases: keeps the new data and redraws the question text from it.
void BQGameMainView::Enter(const BQGameData& gameData) {
  _bqGameData = gameData;
  if (_textFeedView) _textFeedView->Show(gameData);
}

void BQGameMainView::HideToasts() {
  if (_toastView) _toastView->Hide();
}

void BQGameMainView::ShowTextFeed(const BQGameData& gameData) {
  engine::Log::Info("ShowTextFeed");
  Enter(gameData);
  engine::Ref<BQGameMainView> self(this);
  // Opens the time window for buzzing. The limit and _timeUpCallBack are read when needed, not
  // captured now, so a callback assigned later is still used.
  auto startWindow = [self] {
    if (!self || !self->_quizTimeLimitSliderView) return;
    self->_quizTimeLimitSliderView->Show(self->_quizTimeLimit, [self] {
      if (self && self->_timeUpCallBack) self->_timeUpCallBack();
    });
  };
  if (_textFeedView) {
    // Stored before Play, so the handler is in place when the feed starts running.
    _textFeedView->_textFeedEndCallBack = startWindow;
    // The question resumes after a wrong answer with its text already complete.
    if (_textFeedView->IsTextFeedEnd()) startWindow();
    _textFeedView->Play();
  }
  HideToasts();
  if (_buzzerView) _buzzerView->Show(gameData);
  if (_answerView) _answerView->Hide();
  if (_waitingAnswerView) _waitingAnswerView->Hide();
  if (_answerTimeSliderView) _answerTimeSliderView->Hide();
  if (_rightToAnswerView) _rightToAnswerView->Hide();
}

void BQGameMainView::RightToAnswer(const BQGameData& gameData) {
  _bqGameData = gameData;
  // The winner keeps the buzzer, which shows its active look while the status is Answering, and
  // hears the sound; everyone else sees who won instead.
  if (gameData.answer_user_id == common::UserDataManager::UserIDWithExceptObserver()) {
    if (_buzzerView) _buzzerView->Show(gameData);
    BQAudioWrapper::PlaySfx(BQAudioWrapper::QuizAnswer);
  } else {
    if (_buzzerView) _buzzerView->Hide();
    if (_rightToAnswerView) _rightToAnswerView->Show(gameData);
  }
  if (_textFeedView) {
    _textFeedView->Show(gameData);
    // Follows Show so that the feed is left stopped while someone has the right to answer.
    _textFeedView->Stop();
  }
  // Only stopped here; ShowAnswer and ShowWaitingAnswer hide it.
  if (_quizTimeLimitSliderView) _quizTimeLimitSliderView->Stop();
  HideToasts();
  if (_answerView) _answerView->Hide();
  if (_answerTimeSliderView) _answerTimeSliderView->Hide();
  if (_waitingAnswerView) _waitingAnswerView->Hide();
}

// Can be called again for each further character: the panel is redrawn and the countdown starts
// again from the full _answerTime.
void BQGameMainView::ShowAnswer(const BQGameData& gameData,
                                std::function<void(int)> onClickAnswerChar) {
  engine::Log::Info("ShowAnswer");
  Enter(gameData);
  if (_textFeedView) _textFeedView->Stop();
  if (_quizTimeLimitSliderView) _quizTimeLimitSliderView->Hide();
  HideToasts();
  if (_buzzerView) _buzzerView->Hide();
  if (_answerView) {
    // The panel reads this at the moment of a tap, so the new callback works although the grid's
    // cells keep their first handler.
    _answerView->_onClickCallBack = std::move(onClickAnswerChar);
    // Also lowers the shield raised by the previous tap, which lets the next character be picked.
    _answerView->Show(gameData);
  }
  if (_answerTimeSliderView) {
    engine::Ref<BQGameMainView> self(this);
    // _answerTimeUpListener is looked up when time runs out, so it may be set after this call.
    _answerTimeSliderView->Show(_answerTime, [self] {
      if (self && self->_answerTimeUpListener) self->_answerTimeUpListener();
    });
  }
  if (_waitingAnswerView) _waitingAnswerView->Hide();
  if (_rightToAnswerView) _rightToAnswerView->Hide();
}

void BQGameMainView::ShowWaitingAnswer(const BQGameData& gameData) {
  Enter(gameData);
  if (_textFeedView) _textFeedView->Stop();
  if (_quizTimeLimitSliderView) _quizTimeLimitSliderView->Hide();
  HideToasts();
  if (_buzzerView) _buzzerView->Hide();
  if (_answerView) _answerView->Hide();
  if (_rightToAnswerView) _rightToAnswerView->Hide();
  if (_waitingAnswerView) _waitingAnswerView->Show(gameData);
  // The watchers see the same countdown but report nothing.
  if (_answerTimeSliderView) _answerTimeSliderView->Show(_answerTime);
}

// Shared by the three answerer verdicts. The countdown is stopped, not hidden: its time-up
// callback can no longer fire during the banner, and the bar keeps its last fill.
void BQGameMainView::VerdictForAnswerer(const BQGameData& gameData) {
  Enter(gameData);
  if (_quizTimeLimitSliderView) _quizTimeLimitSliderView->Hide();
  HideToasts();
  if (_buzzerView) _buzzerView->Hide();
  if (_rightToAnswerView) _rightToAnswerView->Hide();
  if (_answerTimeSliderView) _answerTimeSliderView->Stop();
}

void BQGameMainView::CorrectAnswer(const BQGameData& gameData, std::function<void()> onComplete) {
  engine::Log::Info("CorrectAnswer");
  VerdictForAnswerer(gameData);
  // The panel holds onComplete until its banner time has passed, while the sound below starts
  // along with the banner.
  if (_answerView) _answerView->ShowCorrect(gameData, std::move(onComplete));
  BQAudioWrapper::PlaySfx(BQAudioWrapper::QuizCorrect);
}

void BQGameMainView::InCorrectAnswer(const BQGameData& gameData, std::function<void()> onComplete) {
  engine::Log::Info("InCorrectAnswer");
  VerdictForAnswerer(gameData);
  if (_answerView) _answerView->ShowInCorrect(gameData, std::move(onComplete));
  BQAudioWrapper::PlaySfx(BQAudioWrapper::QuizIncorrect);
}

void BQGameMainView::TimeUpAnswer(const BQGameData& gameData, std::function<void()> onComplete) {
  engine::Log::Info("TimeUpAnswer");
  VerdictForAnswerer(gameData);
  // Running out of time has its own banner but, unlike the other two verdicts, no sound here.
  if (_answerView) _answerView->ShowTimeUp(gameData, std::move(onComplete));
}

// The watchers' counterpart of VerdictForAnswerer. It does not take the game data, so callers run
// Enter first.
void BQGameMainView::VerdictForWatchers() {
  HideToasts();
  if (_buzzerView) _buzzerView->Hide();
  if (_rightToAnswerView) _rightToAnswerView->Hide();
  if (_answerTimeSliderView) _answerTimeSliderView->Stop();
}

void BQGameMainView::CorrectWaitingAnswer(const BQGameData& gameData,
                                          std::function<void()> onComplete) {
  engine::Log::Info("CorrectAnswer");
  Enter(gameData);
  VerdictForWatchers();
  // Watchers get the banner in their own view, and this method plays no sound for them.
  if (_waitingAnswerView) _waitingAnswerView->ShowCorrect(gameData, std::move(onComplete));
}

void BQGameMainView::InCorrectWaitingAnswer(const BQGameData& gameData,
                                            std::function<void()> onComplete) {
  engine::Log::Info("InCorrectAnswer");
  Enter(gameData);
  VerdictForWatchers();
  if (_waitingAnswerView) _waitingAnswerView->ShowInCorrect(gameData, std::move(onComplete));
}

void BQGameMainView::TimeUpWaitingAnswer(const BQGameData& gameData,
                                         std::function<void()> onComplete) {
  Enter(gameData);
  VerdictForWatchers();
  if (_waitingAnswerView) _waitingAnswerView->ShowTimeUp(gameData, std::move(onComplete));
}

// Clears the answering views and shows a banner over the question. The banner stays on after
// onComplete; QuizResult is what turns it off.
void BQGameMainView::ShowBanner(engine::GameObject* banner, std::function<void()> onComplete) {
  if (_buzzerView) _buzzerView->Hide();
  if (_answerView) _answerView->Hide();
  if (_waitingAnswerView) _waitingAnswerView->Hide();
  if (_answerTimeSliderView) _answerTimeSliderView->Hide();
  HideToasts();
  if (_rightToAnswerView) _rightToAnswerView->Hide();
  auto finish = [onComplete = std::move(onComplete)] {
    if (onComplete) onComplete();
  };
  if (banner) {
    banner->SetActive(true);
    engine::Tween::Scale(banner, engine::Vec3{1, 1, 1}, BannerSeconds).OnComplete(finish);
  } else {
    // Keeps the same pause when there is no banner, so the flow still moves on. The timer is tied
    // to this view.
    engine::rx::Timer(BannerSeconds, finish).AddTo(this);
  }
}

void BQGameMainView::BuzzerTimeUp(const BQGameData& gameData, std::function<void()> onComplete) {
  Enter(gameData);
  ShowBanner(_timeUpView.Get(), std::move(onComplete));
}

void BQGameMainView::NoCorrectAnswer(const BQGameData& gameData, std::function<void()> onComplete) {
  Enter(gameData);
  ShowBanner(_noCorrectAnswerView.Get(), std::move(onComplete));
}

// Ends a question: reveals the answer, clears the other views and then shows either the finish
// banner or a toast, depending on is_finished. onComplete follows after BannerSeconds in both
// cases.
void BQGameMainView::QuizResult(const BQGameData& gameData, std::function<void()> onComplete) {
  Enter(gameData);
  if (_textFeedView) _textFeedView->ShowAnswer(gameData.genre_type, {});
  if (_buzzerView) _buzzerView->Hide();
  if (_answerView) _answerView->Hide();
  if (_waitingAnswerView) _waitingAnswerView->Hide();
  if (_answerTimeSliderView) _answerTimeSliderView->Hide();
  if (_quizTimeLimitSliderView) _quizTimeLimitSliderView->Hide();
  if (_rightToAnswerView) _rightToAnswerView->Hide();
  // Both banners may still be on from ShowBanner, which leaves them visible.
  if (_timeUpView) _timeUpView->SetActive(false);
  if (_noCorrectAnswerView) _noCorrectAnswerView->SetActive(false);
  if (gameData.is_finished) {
    if (_finishView) _finishView->SetActive(true);
  } else {
    if (_finishView) _finishView->SetActive(false);
    if (_toastView) {
      BQGameDataManager* data = BQGameDataManager::Instance();
      // The toast is chosen by comparing two states of the game. With no earlier state, the
      // current one is compared with itself.
      const BQGameData& before = data && data->BefGameData() ? *data->BefGameData() : gameData;
      _toastView->Show(BQToastManager::Valid(before, gameData));
    }
  }
  auto finish = [onComplete = std::move(onComplete)] {
    if (onComplete) onComplete();
  };
  // The finish banner's tween also times the 2 seconds when the banner stays hidden.
  if (_finishView)
    engine::Tween::Scale(_finishView.Get(), engine::Vec3{1, 1, 1}, BannerSeconds)
        .OnComplete(finish);
  else
    engine::rx::Timer(BannerSeconds, finish).AddTo(this);
}

// Lets the player pick again after a tap raised the shield, without redrawing the slots or
// restarting the countdown.
void BQGameMainView::ReopenPicker() {
  if (_answerView) _answerView->HideShield();
}

void BQGameMainView::OnClickAnswerButton() {
  if (_onClickAnswerListener) _onClickAnswerListener();
}

// Returns a reference to the feed's own listener, so assigning to the result changes the feed
// directly. Without a feed it refers to _noReportListener, which keeps the reference valid.
std::function<void()>& BQGameMainView::OnClickReportListener() {
  return _textFeedView ? _textFeedView->_onClickReportListener : _noReportListener;
}

void BQGameMainView::SetOnClickReportListener(std::function<void()> listener) {
  OnClickReportListener() = std::move(listener);
}

// Stays true after the countdown expires until the bar is hidden or Show refills it; a bar stopped
// early does not count as expired.
bool BQGameMainView::IsAnswerTimeUp() const {
  return _answerTimeSliderView && _answerTimeSliderView->IsTimeUp();
}

}  // namespace buzzer_quiz
