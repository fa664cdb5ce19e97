/*
 * Holds the parts of the picture panel and offers a switch for each, so that different screens can
 * reuse it with different areas visible. Build fills the references and Init then starts the
 * countdown. The two listeners are plain fields for the owner to assign; they are read when the
 * event happens, so they may be set before or after Init.
 */
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/render/Texture.h"
#include "engine/ui/Text.h"
#include "frame/time/RxUnixTimeTimer.h"
#include "games/drawing_quiz/data/DQGameData.h"
#include "games/drawing_quiz/views/DQAnswerFields.h"
#include "games/drawing_quiz/views/DQViewKit.h"
#include "ui/share/UIDrawingPicturePanel.h"
#include "ui/widgets/UITimerSlider.h"

namespace drawing_quiz {

// The drawing of the turn with its countdown and, below it, the answer slots (answerers), the
// everyone-is-answering text (drawer, observers) or the question line (compare screen).
class DQDrawingPictureInfoView : public engine::Behaviour {
 public:
  static constexpr const char* TemplateName = "DQDrawingPictureInfoView";
  // The comparison is strict, so the alert begins below 5 seconds left, not at exactly 5.
  static constexpr double AlertSeconds = 5;

  void Init(const DQOrderData& order, const engine::render::TexturePtr& texture);
  // Both times are in milliseconds, unlike the seconds in the order data.
  void InitTimer(double startMs, double endMs);
  // Also shows the timer, but leaves the question line as it is; a screen that had it open must
  // hide it first.
  void ShowAnswer(const DQOrderData& order);
  void SetQuestionText(const std::string& text);
  void SetQuestioner(int32_t userID);
  void SetThumbnailTexture(const engine::render::TexturePtr& texture);
  void StopTimer();
  void OnClickThumbnailButton();
  DQOutPutTextField* OutPutTextField() const { return _outputTextField.Get(); }
  int RemainingSeconds() const;

  // Each switch below touches one node and does not hide its neighbours, although some of them
  // share the same space. ShowAnswer pairs the answer slots with the waiting text; the question
  // line is up to the caller.
  void ShowTimer() { viewkit::SetShown(_timerRoot, true); }
  void HideTimer() { viewkit::SetShown(_timerRoot, false); }
  void ShowAnswerChara() { viewkit::SetShown(_answerCharaRoot, true); }
  void HideAnswerChara() { viewkit::SetShown(_answerCharaRoot, false); }
  void ShowEveryoneAnsweringText() { viewkit::SetShown(_everyoneAnsweringText, true); }
  void HideEveryoneAnsweringText() { viewkit::SetShown(_everyoneAnsweringText, false); }
  void ShowQuestionText() { viewkit::SetShown(_questionerTextRoot, true); }
  void HideQuestionText() { viewkit::SetShown(_questionerTextRoot, false); }
  bool IsAnswerCharaShown() const { return viewkit::Shown(_answerCharaRoot); }
  bool IsEveryoneAnsweringShown() const { return viewkit::Shown(_everyoneAnsweringText); }
  bool IsQuestionTextShown() const { return viewkit::Shown(_questionerTextRoot); }
  DQQuestionTextField* QuestionTextField() const { return _questionTextField.Get(); }
  // Gives the whole translated line, not just the player's name.
  std::string QuestionerText() const { return _questionerText ? _questionerText->text() : ""; }

  static engine::GameObject* Build(engine::GameObject* parent);

  // Set by Build. The methods check these references before use, so a view without some of its
  // parts still works with the rest.
  engine::Ref<DQOutPutTextField> _outputTextField;
  engine::Ref<common::ui::UIDrawingPicturePanel> _drawingPicturePanel;
  engine::Ref<engine::GameObject> _timerRoot;
  engine::Ref<common::ui::UITimerSlider> _timerSlider;
  engine::Ref<RxUnixTimeTimer> _timer;
  engine::Ref<engine::ui::Text> _timeRemainingText;
  engine::Ref<engine::GameObject> _answerCharaRoot;
  engine::Ref<engine::GameObject> _everyoneAnsweringText;
  engine::Ref<engine::GameObject> _questionerTextRoot;
  engine::Ref<engine::ui::Text> _insertUserNameText;
  engine::Ref<engine::ui::Text> _questionerText;
  engine::Ref<DQQuestionTextField> _questionTextField;
  // Receives the contents of the answer slots when time runs out.
  std::function<void(const std::string&)> _timeUpListener;
  std::function<void()> _onclickThumbnailListener;

 private:
};

}  // namespace drawing_quiz
