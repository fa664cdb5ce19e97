/*
 * Types a question onto its label by raising the label's visible character limit, one step per
 * tick of _secondsPerCharacter. Show loads the text, Play and Stop switch the ticking, and Update
 * does the counting. When the text has run out, _textFeedEndCallBack is called once. ShowAnswer
 * cuts the typing short and reveals everything.
 */
#include "games/buzzer_quiz/play/BQTextFeedView.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/text/Utf8.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "games/buzzer_quiz/play/BQPlayText.h"

namespace buzzer_quiz {

void BQTextFeedView::Show(const BQGameData& gameData) {
  gameObject()->SetActive(true);
  const BQGameQuestionData* question = gameData.CurrentQuestion();
  std::string text = question ? question->question_text : std::string();
  // The view lives for one question: a repeated Show keeps what is already typed.
  if (text != _text) {
    _text = std::move(text);
    // The length is in code points, the unit of the visible limit, not in bytes: "A：" is four
    // bytes in UTF-8 but counts as 2.
    _length = static_cast<int>(engine::text::CodePointCount(_text));
    if (_questionText) _questionText->SetText(_text);
    SetVisible(_isTextFeedEnd ? _length : 0);
  }
  if (_answerText) _answerText->SetText("A：" + (question ? question->answer_text : std::string()));
  if (_bgAnswer) _bgAnswer->SetActive(false);
  UIUpdate(gameData);
}

void BQTextFeedView::UIUpdate(const BQGameData& gameData) {
  if (!_progressText) return;
  _progressText->SetText(BQPlayText::Format(
      "buzzerquiz_quizProgress",
      {std::to_string(gameData.quiz_progress), std::to_string(gameData.number_of_questions)}));
}

void BQTextFeedView::Play() {
  // After the end, Play only makes the whole text visible; the end callback does not run again.
  if (_isTextFeedEnd) {
    SetVisible(_length);
    return;
  }
  _playing = true;
}

void BQTextFeedView::Stop() { _playing = false; }

void BQTextFeedView::Update() {
  if (!_playing || _isTextFeedEnd) return;
  _sinceTick += engine::Time::deltaTime();
  // One frame can cover several ticks. At 0.08 s per character, a frame of 0.25 s shows three
  // characters and carries 0.01 s over to the next. The epsilon keeps a rounding error from
  // delaying a tick by a frame.
  while (_playing && !_isTextFeedEnd && _sinceTick + engine::kTimeEpsilon >= _secondsPerCharacter) {
    _sinceTick -= _secondsPerCharacter;
    // The end is one tick after the last character is shown.
    if (_visible < _length)
      SetVisible(_visible + 1);
    else
      OnTextFeedEnd();
  }
}

void BQTextFeedView::SetVisible(int count) {
  _visible = count;
  if (_questionText) _questionText->SetMaxVisibleCharacters(count);
}

void BQTextFeedView::OnTextFeedEnd() {
  // Both flags are set before the callback, so it already sees the feed as ended, and the loop in
  // Update stops after it.
  _isTextFeedEnd = true;
  _playing = false;
  if (_textFeedEndCallBack) _textFeedEndCallBack();
}

void BQTextFeedView::ShowAnswer(Constants::GenreType genreType, std::function<void()> onComplete) {
  // _isTextFeedEnd stays as it is, so cutting the typing short does not call _textFeedEndCallBack.
  _playing = false;
  SetVisible(_length);
  if (_bgAnswer) _bgAnswer->SetActive(true);
  if (genreType == Constants::GenreType::UserQuizzes)
    HideReportButton();
  else
    ShowReportButton();
  engine::Tween::Scale(gameObject(), engine::Vec3{1, 1, 1}, RevealSeconds)
      .OnComplete([onComplete = std::move(onComplete)] {
        if (onComplete) onComplete();
      });
}

void BQTextFeedView::HideAnswer() {
  if (_bgAnswer) _bgAnswer->SetActive(false);
}

void BQTextFeedView::Hide(const BQGameData&) { gameObject()->SetActive(false); }

void BQTextFeedView::ShowReportButton() {
  if (!_reportButton) return;
  _reportButton->gameObject()->SetActive(true);
  _reportButton->SetInteractable(true);
}

void BQTextFeedView::HideReportButton() {
  if (!_reportButton) return;
  _reportButton->gameObject()->SetActive(false);
  _reportButton->SetInteractable(false);
}

void BQTextFeedView::OnClickReportButton() {
  // Without a listener the button stays pressable. With one, it is locked until ShowReportButton
  // enables it again.
  if (!_onClickReportListener) return;
  // One report per question.
  if (_reportButton) _reportButton->SetInteractable(false);
  _onClickReportListener();
}

}  // namespace buzzer_quiz
