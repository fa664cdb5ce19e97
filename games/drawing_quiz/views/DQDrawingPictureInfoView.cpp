/*
 * Shows the turn's drawing with a countdown and switches the area below it between answer slots, a
 * waiting text and a question line. Build creates the tree, then Init sets the picture, hides the
 * question line and starts the timer at once. From there the timer drives the display through its
 * update listener, and at time-up it hands the text in the answer slots to _timeUpListener.
 * ShowAnswer chooses the lower area by who is looking.
 */
#include "games/drawing_quiz/views/DQDrawingPictureInfoView.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "frame/data/ApplicationDataManager.h"
#include "games/drawing_quiz/data/Constants.h"
#include "games/drawing_quiz/views/DQViewKit.h"
#include "server/UserDataManager.h"
#include "ui/kana/KanaTemplates.h"
#include "ui/kit/Theme.h"
#include "ui/kit/UiKit.h"
#include "ui/widgets/WidgetTemplates.h"

namespace drawing_quiz {

void DQDrawingPictureInfoView::Init(const DQOrderData& order,
                                    const engine::render::TexturePtr& texture) {
  // The order holds seconds and the timer takes milliseconds. The cast comes before the
  // multiplication so that a large timestamp is not multiplied as an integer: 1,700,000,000 * 1000
  // would not fit in 32 bits.
  InitTimer(static_cast<double>(order.answer_time.start) * 1000.0,
            static_cast<double>(order.answer_time.schedule_end) * 1000.0);
  SetThumbnailTexture(texture);
  if (_questionTextField) _questionTextField->Init();
  HideQuestionText();
}

// Replaces both timer listeners and starts the countdown, so it can be called again for a new
// period.
void DQDrawingPictureInfoView::InitTimer(double startMs, double endMs) {
  if (!_timer) return;
  // The slider's maximum becomes the timer's range, which lets the timer's value go to the slider
  // without rescaling. A missing slider or a maximum of zero or less falls back to 1.
  float max = _timerSlider ? _timerSlider->MaxValue() : 1.0f;
  if (max <= 0) max = 1.0f;
  _timer->InitTimer(startMs, endMs, max, Constants::QUESTION_TIMER_DELAY);
  // The update listener only ever turns the alert on, so one left from an earlier period has to be
  // cleared here.
  if (_timerSlider) _timerSlider->HideAlert();
  // The listeners hold a checked reference, since the timer may call them when the view is already
  // gone.
  engine::Ref<DQDrawingPictureInfoView> self(this);
  _timer->_updateListener = [self] {
    if (!self || !self->_timer) return;
    if (self->_timerSlider) {
      self->_timerSlider->SetValue(
          std::clamp(self->_timer->Value(), 0.0f, self->_timerSlider->MaxValue()));
      if (self->_timer->TimeRemaining() < AlertSeconds) self->_timerSlider->ShowAlert();
    }
    if (self->_timeRemainingText)
      self->_timeRemainingText->SetText(std::to_string(self->RemainingSeconds()));
  };
  _timer->_timeUpListener = [self] {
    if (!self) return;
    // The last update may have stopped just short of the end, so the slider and the text are set
    // to zero explicitly.
    if (self->_timerSlider) self->_timerSlider->SetValue(0);
    if (self->_timeRemainingText) self->_timeRemainingText->SetText("0");
    // Called last, when the display already reads zero. The listener is looked up at this moment,
    // so the owner may assign it after the timer has started. Without an answer field it gets an
    // empty string.
    if (self->_timeUpListener)
      self->_timeUpListener(self->_outputTextField ? self->_outputTextField->GetOutputText() : "");
  };
  _timer->StartTimer();
}

// Rounds up, so 4200 ms reads as 5 and even 1 ms reads as 1; zero appears only when no time is
// left.
int DQDrawingPictureInfoView::RemainingSeconds() const {
  if (!_timer) return 0;
  const double left = _timer->TimeRemainingMS();
  return left <= 0 ? 0 : static_cast<int>(std::ceil(left / 1000.0));
}

void DQDrawingPictureInfoView::ShowAnswer(const DQOrderData& order) {
  ShowTimer();
  // The order's user is the one who drew, and does not answer their own picture. Observers see the
  // same text; a missing application manager counts as not observing.
  const bool watching = common::UserDataManager::UserIDWithExceptObserver() == order.user_id;
  auto* app = common::ApplicationDataManager::Instance();
  if (watching || (app && app->IsObserver())) {
    HideAnswerChara();
    ShowEveryoneAnsweringText();
  } else {
    ShowAnswerChara();
    HideEveryoneAnsweringText();
  }
}

void DQDrawingPictureInfoView::SetQuestionText(const std::string& text) {
  if (_questionTextField) _questionTextField->SetText(text);
}

void DQDrawingPictureInfoView::SetQuestioner(int32_t userID) {
  auto* users = common::UserDataManager::Instance();
  // Without a user manager the name is empty, and both texts are still written, which clears any
  // earlier name.
  const std::string name = users ? users->GetPlayerName(userID) : std::string();
  if (_insertUserNameText) _insertUserNameText->SetText(name);
  if (_questionerText)
    _questionerText->SetText(common::kit::Translate("drawingquiz_questionerName", {name}));
}

void DQDrawingPictureInfoView::SetThumbnailTexture(const engine::render::TexturePtr& texture) {
  if (_drawingPicturePanel) _drawingPicturePanel->SetTexture(texture);
}

void DQDrawingPictureInfoView::StopTimer() {
  if (_timer) _timer->StopTimer();
}

void DQDrawingPictureInfoView::OnClickThumbnailButton() {
  if (_onclickThumbnailListener) _onclickThumbnailListener();
}

engine::GameObject* DQDrawingPictureInfoView::Build(engine::GameObject* parent) {
  namespace kit = common::kit;
  const auto& theme = common::Theme::Current();
  auto* root = kit::Fill(TemplateName, parent);
  auto* view = root->AddComponent<DQDrawingPictureInfoView>();
  // The timer sits on the root, not under TimerRoot, so HideTimer hides the bar without
  // deactivating the object that carries the timer.
  view->_timer = root->AddComponent<RxUnixTimeTimer>();

  // The 600 frame around the 576 picture leaves a border of 12 on each side.
  auto* frame = kit::Node(root, "PictureFrame", {0, 600}, {600, 600});
  kit::Panel(frame, theme.primary);
  auto* picture = kit::Node(frame, "Picture", {0, 0}, {576, 576});
  auto* panel = picture->AddComponent<common::ui::UIDrawingPicturePanel>();
  panel->_picturePanel = kit::Panel(picture, engine::Color::White(), true);
  view->_drawingPicturePanel = panel;
  auto* tap = picture->AddComponent<engine::ui::Button>();
  tap->targetGraphic = panel->_picturePanel.Get();
  viewkit::BindClick(tap, view, &DQDrawingPictureInfoView::OnClickThumbnailButton);

  viewkit::TimerBar timer = viewkit::MakeTimerBar(root, "TimerRoot", {0, 240});
  view->_timerRoot = timer.root;
  view->_timerSlider = timer.slider;
  view->_timeRemainingText = timer.seconds;

  // The answer slots, the waiting text and the question line overlap in this area. Only the slots
  // start out active; the other two are hidden below.
  auto* slots = kit::Node(root, "AnswerCharaRoot", {0, 110}, {1040, 130});
  view->_answerCharaRoot = slots;
  engine::GameObject* field = KanaTemplates::BuildOutputTextSlots(slots, DQOutPutTextField::Slots);
  field->transform().SetLocalScale({0.6f, 0.6f, 1});
  view->_outputTextField = field->AddComponent<DQOutPutTextField>();

  auto* everyone = kit::Node(root, "EveryoneAnsweringText", {0, 110}, {1000, 110});
  kit::Panel(everyone, theme.backdrop);
  kit::Label(everyone, kit::Translate("drawingquiz_everyoneAnswering"), 48, theme.onAccent);
  everyone->SetActive(false);
  view->_everyoneAnsweringText = everyone;

  auto* line = kit::Node(root, "QuestionerTextRoot", {0, 150}, {1040, 230});
  kit::Panel(line, theme.surface);
  // Uses the same slot template, count and scale as the answer field, so question and answer are
  // laid out alike.
  engine::GameObject* question =
      KanaTemplates::BuildOutputTextSlots(line, DQOutPutTextField::Slots);
  engine::ui::RectTransform::Of(question)->SetAnchoredPosition({0, 40});
  question->transform().SetLocalScale({0.6f, 0.6f, 1});
  view->_questionTextField = question->AddComponent<DQQuestionTextField>();
  view->_insertUserNameText =
      kit::LabelAt(line, "InsertUserName", "", 40, theme.ink, {0, -60}, {600, 60});
  // Holds the bare name but stays hidden; the visible line is the translated one created next,
  // which has the name inserted.
  view->_insertUserNameText->gameObject()->SetActive(false);
  view->_questionerText =
      kit::LabelAt(line, "QuestionerText", "", 42, theme.accentDark, {0, -70}, {1000, 70});
  line->SetActive(false);
  view->_questionerTextRoot = line;
  return root;
}

}  // namespace drawing_quiz
