/*
 * Sets up the screen on which a player watches the drawing and decides when to answer. Build
 * places the drawer's icon, the countdown and the Answer button. Init then stores the answer
 * callback, configures and starts the timer, and puts the drawer on the icon. A press reaches the
 * caller through OnClickAnswer, while the end of time is reported by the timer itself.
 */
#include "games/drawing_quiz/views/DQQuestionView.h"

#include <utility>

#include "engine/ui/RectTransform.h"
#include "games/drawing_quiz/data/Constants.h"
#include "games/drawing_quiz/views/DQViewKit.h"
#include "ui/icons/PlayerIconTemplates.h"
#include "ui/kit/Theme.h"
#include "ui/kit/UiKit.h"

namespace drawing_quiz {

void DQQuestionView::Init(int32_t userID, const TimeStampData& timeStamp,
                          std::function<void()> onClickAnswer, std::function<void()> onTimesUp) {
  _onClickAnswer = std::move(onClickAnswer);
  // The timer is given its time stamp and callback before it starts. Without a timer, onTimesUp is
  // dropped and the caller is not told that time is up.
  if (_timer) {
    _timer->Init(timeStamp, AlertSeconds, std::move(onTimesUp), Constants::QUESTION_TIMER_DELAY,
                 true);
    _timer->StartTimer();
  }
  if (_playerIcon)
    _playerIcon->Init(userID, common::PlayerIconWithScore::FrameColor::White, false, false, 0, 1);
}

// Passes the request on to the timer and keeps nothing here, so without a timer the notification
// is lost.
void DQQuestionView::SetTimerNotification(float time, std::function<void()> onNotify) {
  if (_timer) _timer->SetNotification(time, std::move(onNotify));
}

void DQQuestionView::OnClickAnswer() {
  if (_onClickAnswer) _onClickAnswer();
}

engine::GameObject* DQQuestionView::Build(engine::GameObject* parent) {
  namespace kit = common::kit;
  const auto& theme = common::Theme::Current();
  auto* root = kit::Fill(TemplateName, parent);
  auto* view = root->AddComponent<DQQuestionView>();
  auto* band = kit::Node(root, "Band", {0, 760}, {1080, 300});
  kit::Panel(band, theme.primary);
  engine::GameObject* icon = common::PlayerIconTemplates::BuildPlayerIconWithScore(band);
  engine::ui::RectTransform::Of(icon)->SetAnchoredPosition({-400, 0});
  // At 0.8 the icon's height of 270 becomes 216, which leaves a margin inside the band of 300.
  icon->transform().SetLocalScale({0.8f, 0.8f, 1});
  view->_playerIcon = icon->GetComponent<common::PlayerIconWithScore>();
  kit::LabelAt(band, "Guide", kit::Translate("drawingquiz_questionGuide"), 50, theme.onAccent,
               {90, 60}, {820, 90});
  engine::GameObject* timer = DQTimer::Build(root);
  engine::ui::RectTransform::Of(timer)->SetAnchoredPosition({0, 545});
  view->_timer = timer->GetComponent<DQTimer>();
  // Bound to the member function because the caller's callback arrives only with Init. Until then,
  // or with an empty callback, a press does nothing.
  viewkit::BindClick(kit::MakeButton(root, "AnswerButton", kit::Translate("drawingquiz_answer"),
                                     theme.accent, {0, -700}, {760, 170}, 64),
                     view, &DQQuestionView::OnClickAnswer);
  return root;
}

}  // namespace drawing_quiz
