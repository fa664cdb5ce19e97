/*
 * Shows the answers of the finished turn next to the picture and its theme. Enabling fills the
 * views from the current order and starts the title effect; the end of that effect reveals the
 * answers and plays the start animation. Confirming sends a request and hides the timer, which
 * returns if the request fails. The picture view is shared with the question state through the
 * second UI root: it is taken over if found there and is not destroyed on leaving.
 */
#include "games/drawing_quiz/play/DQStateCompareAnswers.h"

#include <string>

#include "engine/GameObject.h"
#include "frame/data/ApplicationDataManager.h"
#include "frame/content/AssetManager.h"
#include "frame/time/GameTime.h"
#include "frame/util/IfAlive.h"
#include "games/drawing_quiz/DQMainScene.h"
#include "games/drawing_quiz/data/DQGameDataManager.h"
#include "games/drawing_quiz/flow/DQAnalytics.h"
#include "games/drawing_quiz/flow/DQStates.h"
#include "games/drawing_quiz/views/DQCompareAnswersView.h"
#include "games/drawing_quiz/views/DQDrawingPictureInfoView.h"
#include "server/Network.h"
#include "server/NetworkManager.h"
#include "server/UserDataManager.h"

namespace drawing_quiz {

void DQStateCompareAnswers::OnEnable() {
  auto roots = UIRoots();
  engine::GameObject* ui = roots.empty() ? gameObject() : roots.front();
  // With a single root both views share it; with none, both go under this state's own object.
  engine::GameObject* second = roots.size() > 1 ? roots[1] : ui;
  if (!_compareAnswersView) {
    engine::GameObject* go =
        common::AssetManager::InstantiateByName(DQCompareAnswersView::TemplateName, ui);
    _compareAnswersView = go ? go->GetComponent<DQCompareAnswersView>() : nullptr;
  }
  // The question state leaves its picture view in place when it is disabled, so the drawing
  // normally carries over. The search includes inactive objects, and a new view is built just when
  // none is found.
  _drawingPictureInfoView = second->GetComponentInChildren<DQDrawingPictureInfoView>(true);
  if (!_drawingPictureInfoView) {
    engine::GameObject* go =
        common::AssetManager::InstantiateByName(DQDrawingPictureInfoView::TemplateName, second);
    _drawingPictureInfoView = go ? go->GetComponent<DQDrawingPictureInfoView>() : nullptr;
  }
  // A reused view still shows the question turn's timer and answering texts; these are hidden and
  // the theme takes their place.
  if (_drawingPictureInfoView) {
    _drawingPictureInfoView->HideTimer();
    _drawingPictureInfoView->HideAnswerChara();
    _drawingPictureInfoView->HideEveryoneAnsweringText();
    _drawingPictureInfoView->ShowQuestionText();
  }
  DQGameDataManager* data = DQGameDataManager::Instance();
  const DQOrderData* order = data ? data->CurrentOrderData() : nullptr;
  if (order) {
    const DQGameData& record = data->GameData();
    const DQGamePlayerData* drawer = record.GetGamePlayerData(order->user_id);
    // The theme is reached through the drawer's selected id, so it is null when the drawer or the
    // theme is not in the record.
    const DQThemeData* theme = drawer ? record.GetThemeData(drawer->selected_theme_id) : nullptr;
    if (_drawingPictureInfoView) {
      // An unknown theme gives an empty text, Japanese the Japanese title, and any other language
      // the English one.
      _drawingPictureInfoView->SetQuestionText(
          !theme                                                  ? std::string()
          : record.ThemeLanguage() == Constants::LanguageJapanese ? theme->title.ja
                                                                  : theme->title.en);
      _drawingPictureInfoView->SetQuestioner(order->user_id);
    }
    // A start of 0 means this order has no comparison period, so the game goes straight to the
    // result. The return keeps the title effect from starting on a state that is being left.
    if (order->result_time.start == 0) {
      DQMainScene::ChangeState<DQStateGameResult>();
      return;
    }
    if (_compareAnswersView)
      _compareAnswersView->Init(order->result_time,
                                common::IfAlive(this, &DQStateCompareAnswers::OnClickNext),
                                common::IfAlive(this, &DQStateCompareAnswers::OnClickNext));
    if (theme) FireBaseEvent(theme->id);
  } else {
    // Without a current order the screen still runs, with placeholder text, the local user as
    // questioner and a window of 6 from now: at 1000 it spans 1000 to 1006.
    if (_drawingPictureInfoView) {
      _drawingPictureInfoView->SetQuestionText("てすと");
      _drawingPictureInfoView->SetQuestioner(common::UserDataManager::UserID());
    }
    const int64_t now = GameTime::UnixTimeStampNow();
    if (_compareAnswersView)
      _compareAnswersView->Init({now, now + 6},
                                common::IfAlive(this, &DQStateCompareAnswers::OnClickNext),
                                common::IfAlive(this, &DQStateCompareAnswers::OnClickNext));
  }
  showTitle();
}

// The timer is stopped before its view is destroyed. The picture view just loses its question
// text, because the next question turn removes it.
void DQStateCompareAnswers::OnDisable() {
  _disconnectConnection.Disconnect();
  if (_compareAnswersView) {
    if (DQTimer* timer = _compareAnswersView->Timer()) timer->StopTimer();
    engine::Destroy(_compareAnswersView->gameObject());
  }
  _compareAnswersView = nullptr;
  if (_drawingPictureInfoView) _drawingPictureInfoView->HideQuestionText();
}

void DQStateCompareAnswers::showTitle() {
  if (!_compareAnswersView) return;
  _compareAnswersView->StartTitleVfx(common::IfAlive(this, &DQStateCompareAnswers::showAnswers));
}

// Called when the title effect ends, which can be after the state was disabled. Without an order
// no answers are shown, but the start animation still plays.
void DQStateCompareAnswers::showAnswers() {
  if (!IsActiveAndEnabled()) return;
  DQGameDataManager* data = DQGameDataManager::Instance();
  const DQOrderData* order = data ? data->CurrentOrderData() : nullptr;
  if (order && _compareAnswersView) {
    _compareAnswersView->ShowUI(IsObserver(), data->GameData(), order->answer_data);
    // The update callback holds the view reference rather than this state and tests it on each
    // record, as the view may have been destroyed by then.
    engine::Ref<DQCompareAnswersView> view = _compareAnswersView;
    _disconnectConnection = data->UpdateGameDataListener().Connect([view](const DQGameData& r) {
      if (view) view->SetPlayerIconDisconnect(r);
    });
  }
  PlayStartAnimation();
}

void DQStateCompareAnswers::OnClickNext() {
  if (_compareAnswersView) _compareAnswersView->HideTimer();
  NetworkManager* net = NetworkManager::Instance();
  if (!net) return;
  engine::Ref<DQStateCompareAnswers> self(this);
  net->DrawingQuizConfirmResult([self](const std::shared_ptr<Network>& reply) {
    // After a success nothing is done here and the timer stays hidden; the move onward comes from
    // outside this method. A missing or failed reply brings the timer back so the user can confirm
    // again.
    if (!self || !self->IsActiveAndEnabled() || !self->_compareAnswersView) return;
    if (!reply || reply->ResultCode() != Network::NetworkResultCode::Success)
      self->_compareAnswersView->ShowTimer();
  });
}

void DQStateCompareAnswers::FireBaseEvent(int32_t themeID) {
  DQGameDataManager* data = DQGameDataManager::Instance();
  const DQOrderData* order = data ? data->CurrentOrderData() : nullptr;
  const DQGamePlayerAnswerData* mine =
      order ? order->GetAnswerData(common::UserDataManager::UserID()) : nullptr;
  // A user with no answer entry in this order, such as one who did not answer, sends no log.
  if (!mine) return;
  SendViewLog(
      {{"name", "game_answer"},
       {"question_id", std::to_string(themeID)},
       {"answer", mine->quiz_result == Constants::QuizResultStatus::Correct ? "正解" : "不正解"}});
}

}  // namespace drawing_quiz
