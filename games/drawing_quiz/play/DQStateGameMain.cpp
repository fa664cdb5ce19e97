/*
 * Runs one question turn, driven by the game record: Show is called on enable and again for each
 * update, and picks the drawer's and observers' view or the answerer's view. Views are created on
 * first need and then refreshed, so repeated records are harmless. An answer leaves through
 * SendAnswerDecision, from the finish button, the countdown or a retry, guarded by two flags. The
 * move to the comparison waits until the record has all answers and, for an answerer, until the
 * own result animation is over. The picture view outlives the state so the comparison can use it.
 */
#include "games/drawing_quiz/play/DQStateGameMain.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Timers.h"
#include "frame/data/ApplicationDataManager.h"
#include "frame/content/AssetManager.h"
#include "frame/time/GameTime.h"
#include "frame/util/IfAlive.h"
#include "games/drawing_quiz/DQMainScene.h"
#include "games/drawing_quiz/data/DQGameDataManager.h"
#include "games/drawing_quiz/draw/DQDrawingManager.h"
#include "games/drawing_quiz/flow/DQAnalytics.h"
#include "games/drawing_quiz/flow/DQStates.h"
#include "games/drawing_quiz/views/DQAnswerCellView.h"
#include "games/drawing_quiz/views/DQAnswerInputView.h"
#include "games/drawing_quiz/views/DQAnswerResultView.h"
#include "games/drawing_quiz/views/DQDrawingPictureInfoView.h"
#include "server/Network.h"
#include "server/NetworkManager.h"
#include "server/UserDataManager.h"
#include "ui/share/PreviewImageManager.h"

namespace drawing_quiz {

namespace {
// Null when there are fewer than two roots; callers choose their own fallback.
engine::GameObject* SecondRoot(const StateBase& state) {
  auto roots = state.UIRoots();
  return roots.size() > 1 ? roots[1] : nullptr;
}

void HidePreview() {
  if (auto* preview = common::PreviewImageManager::Instance()) preview->HidePreviewImage();
}
}  // namespace

// The presenter is a component of this object, added once and kept across turns. OnDisable
// therefore clears it instead of destroying it.
void DQStateGameMain::Awake() {
  StateBase::Awake();
  _answerPresenter = gameObject()->AddComponent<DQAnswerPresenter>();
}

void DQStateGameMain::OnEnable() {
  _sendBlock = false;
  _submitted = false;
  _inputCreated = false;
  // The previous turn's picture, left for the comparison.
  if (engine::GameObject* second = SecondRoot(*this))
    for (auto* old : second->GetComponentsInChildren<DQDrawingPictureInfoView>(true))
      engine::Destroy(old->gameObject());
  // Dropping the reference makes ShowDrawingPictureInfo build a fresh view for this turn's order.
  _drawingPictureInfoView = nullptr;
  DQGameDataManager* data = DQGameDataManager::Instance();
  // The current record is drawn at once, since the listener connected next brings later updates
  // and a turn may already be under way.
  if (data) Show(data->GameData());
  if (data)
    _updateConnection =
        data->UpdateGameDataListener().Connect(common::IfAlive(this, &DQStateGameMain::Show));
  if (DQDrawingManager* drawings = DQDrawingManager::Instance())
    _replayConnection = drawings->OnReplayingListener.Connect(
        common::IfAlive(this, &DQStateGameMain::DrawingPictureReplaying));
}

void DQStateGameMain::OnDisable() {
  _updateConnection.Disconnect();
  _replayConnection.Disconnect();
  _resubmit.Dispose();
  // The three views have different types, so they are held as their common base for one destroy
  // loop. The picture view is left out on purpose: it is needed for the comparison and just loses
  // its countdown and time-up callback below.
  for (engine::Ref<engine::Behaviour> view :
       {engine::Ref<engine::Behaviour>(_questionerView.Get()),
        engine::Ref<engine::Behaviour>(_answerInputView.Get()),
        engine::Ref<engine::Behaviour>(_answerReultView.Get())})
    if (view) engine::Destroy(view->gameObject());
  _questionerView = nullptr;
  _answerInputView = nullptr;
  _answerReultView = nullptr;
  if (_answerPresenter) _answerPresenter->Clear();
  if (_drawingPictureInfoView) {
    _drawingPictureInfoView->_timeUpListener = nullptr;
    _drawingPictureInfoView->StopTimer();
  }
}

bool DQStateGameMain::IsQuestionerOrObserver(const DQOrderData& order) const {
  return common::UserDataManager::IsMyself(order.user_id) || IsObserver();
}

void DQStateGameMain::Show(const DQGameData& record) {
  if (!IsActiveAndEnabled()) return;
  const DQOrderData* order = record.CurrentOrderData();
  if (!order) return;
  // The picture comes first because the answerer's branch passes that view to the presenter.
  ShowDrawingPictureInfo(*order);
  if (IsQuestionerOrObserver(*order))
    ShowQuestionerView(record, order->answer_data);
  else
    ShowAnswerView(record, common::UserDataManager::UserID());
}

// Creation, initialisation and callbacks happen once per turn; ShowAnswer at the end runs for each
// record. If the view cannot be created, the next record tries again.
void DQStateGameMain::ShowDrawingPictureInfo(const DQOrderData& order) {
  if (!_drawingPictureInfoView) {
    engine::GameObject* parent = SecondRoot(*this);
    if (!parent) parent = UIRoots().empty() ? gameObject() : UIRoots().front();
    engine::GameObject* go =
        common::AssetManager::InstantiateByName(DQDrawingPictureInfoView::TemplateName, parent);
    _drawingPictureInfoView = go ? go->GetComponent<DQDrawingPictureInfoView>() : nullptr;
    if (!_drawingPictureInfoView) return;
    _drawingPictureInfoView->Init(order, GetThumbnailTexture(order.user_id));
    if (!common::UserDataManager::IsMyself(order.user_id))
      _drawingPictureInfoView->_timeUpListener =
          common::IfAlive(this, &DQStateGameMain::SendAnswerDecision);
    // The id is copied because the click comes later, when the order reference may no longer be
    // valid.
    const int32_t drawer = order.user_id;
    _drawingPictureInfoView->_onclickThumbnailListener =
        common::IfAlive(this, [drawer](DQStateGameMain& self) { self.ShowPreviewImage(drawer); });
  }
  _drawingPictureInfoView->ShowAnswer(order);
}

// An answerer gets the question texture, whichever user is asked for; the drawer and observers get
// the texture stored for that user. With no current order the stored one is used too.
engine::render::TexturePtr DQStateGameMain::GetThumbnailTexture(int32_t userID) const {
  DQDrawingManager* drawings = DQDrawingManager::Instance();
  if (!drawings) return nullptr;
  DQGameDataManager* data = DQGameDataManager::Instance();
  const DQOrderData* order = data ? data->CurrentOrderData() : nullptr;
  if (order && !IsQuestionerOrObserver(*order)) return drawings->GetQuestionTexture();
  return drawings->GetTexture(userID);
}

void DQStateGameMain::ShowQuestionerView(const DQGameData& record,
                                         const std::vector<DQGamePlayerAnswerData>& answers) {
  if (!_questionerView) {
    engine::GameObject* ui = UIRoots().empty() ? gameObject() : UIRoots().front();
    engine::GameObject* go =
        common::AssetManager::InstantiateByName(DQQuestionerView::TemplateName, ui);
    _questionerView = go ? go->GetComponent<DQQuestionerView>() : nullptr;
  }
  if (_questionerView) _questionerView->Show(record, answers);
  // Drawer and observers have no result animation to wait for, so they leave with the first record
  // in which all have answered.
  if (record.IsAllPlayerAnswered()) MoveToCompare();
}

void DQStateGameMain::ShowAnswerView(const DQGameData& record, int32_t userID) {
  const DQOrderData* order = record.CurrentOrderData();
  if (!order) return;
  // The keyboard is made once per turn, and not when it would be useless: with a schedule_end of
  // 1000 it is created at 999 but not at 1000. The flag is set before the creation, so a failed
  // one is not repeated with each record.
  if (!_inputCreated && !record.IsAllPlayerAnswered() &&
      GameTime::UnixTimeStampNow() < order->answer_time.schedule_end) {
    _inputCreated = true;
    engine::GameObject* ui = UIRoots().empty() ? gameObject() : UIRoots().front();
    engine::GameObject* go =
        common::AssetManager::InstantiateByName(DQAnswerInputView::TemplateName, ui);
    _answerInputView = go ? go->GetComponent<DQAnswerInputView>() : nullptr;
    if (_answerInputView && _answerPresenter) {
      _answerPresenter->Init(_drawingPictureInfoView.Get(), _answerInputView.Get());
      _answerInputView->Init(record.ThemeLanguage());
      // Text changes are sent on as they happen, with an empty reply callback: a lost one is not
      // repeated here. The final answer travels separately through SendAnswerDecision.
      _answerPresenter->_updateTextListener = [](const std::string& text) {
        if (NetworkManager* net = NetworkManager::Instance()) net->DrawingQuizAnswerInput(text, {});
      };
      _answerPresenter->_onClickFinishListener =
          common::IfAlive(this, &DQStateGameMain::SendAnswerDecision);
    }
  }
  const DQGamePlayerAnswerData* mine = order->GetAnswerData(userID);
  // Until the record holds this user's answer the input stays up. The record decides this, not the
  // local submitted flag, so a client that rejoins after answering goes straight to its result.
  if (!mine || !mine->IsAnswered()) {
    if (_answerInputView) _answerInputView->Show();
    return;
  }
  if (_answerInputView) _answerInputView->Hide();
  // The first record with the own answer starts the result animation and returns, so the
  // comparison cannot cut it short. An open preview is closed first.
  if (!_answerReultView) {
    HidePreview();
    engine::GameObject* ui = UIRoots().empty() ? gameObject() : UIRoots().front();
    engine::GameObject* go =
        common::AssetManager::InstantiateByName(DQAnswerReultView::TemplateName, ui);
    _answerReultView = go ? go->GetComponent<DQAnswerReultView>() : nullptr;
    if (_answerReultView)
      _answerReultView->PlayAnswerAnimation(*mine, common::IfAlive(this, [](DQStateGameMain& self) {
        // The record is read afresh when the animation ends, as other answers may have come in
        // meanwhile.
        DQGameDataManager* d = DQGameDataManager::Instance();
        if (d && d->IsAllPlayerAnswered()) self.MoveToCompare();
      }));
    return;
  }
  // Covers the other order of events. If the animation ends while one player is still answering,
  // its callback does nothing, and the later record with the last answer triggers the move here.
  // If the last answer comes first, the callback moves on.
  if (_answerReultView->IsCompleted() && record.IsAllPlayerAnswered()) MoveToCompare();
}

void DQStateGameMain::MoveToCompare() {
  HidePreview();
  DQMainScene::ChangeState<DQStateCompareAnswers>();
}

void DQStateGameMain::SendAnswerDecision(const std::string& answer) {
  // One flag covers a request in flight, the other an accepted answer, so a finish click and the
  // countdown's end together submit once.
  if (_sendBlock || _submitted) return;
  NetworkManager* net = NetworkManager::Instance();
  if (!net) return;
  _sendBlock = true;
  engine::Ref<DQStateGameMain> self(this);
  net->DrawingQuizAnswerDecision(answer, [self](const std::shared_ptr<Network>& reply) {
    if (!self || !self->IsActiveAndEnabled()) return;
    // Released before the result is checked, since a retry would otherwise be turned away by the
    // guard.
    self->_sendBlock = false;
    if (reply && reply->ResultCode() == Network::NetworkResultCode::Success) {
      self->_submitted = true;
      if (DQDrawingManager* drawings = DQDrawingManager::Instance()) drawings->StopReplay();
      // With the answer accepted the countdown has no further use, and stopping it keeps its end
      // from asking for another submission.
      if (self->_drawingPictureInfoView) self->_drawingPictureInfoView->StopTimer();
      return;
    }
    // Not taken: the countdown still submits at its end; once it is over, try again shortly.
    engine::Log::Warning("DrawingQuizAnswerDecision failed");
    DQDrawingPictureInfoView* info = self->_drawingPictureInfoView.Get();
    // With 5 seconds left, for example, no retry is planned: the user can press finish again, or
    // the countdown's end submits.
    if (info && info->RemainingSeconds() > 0) return;
    self->_resubmit.Dispose();
    // The text is read when the timer fires, so the retry sends what the field holds then, or an
    // empty answer if there is no field. A further failure comes back through the same path and
    // plans the next try; disabling the state ends the chain.
    self->_resubmit = engine::rx::Timer(ResubmitSeconds, [self] {
      if (!self || !self->IsActiveAndEnabled()) return;
      DQDrawingPictureInfoView* view = self->_drawingPictureInfoView.Get();
      DQOutPutTextField* field = view ? view->OutPutTextField() : nullptr;
      self->SendAnswerDecision(field ? field->GetOutputText() : std::string());
    });
    self->_resubmit.AddToDisable(self.Get());
  });
}

void DQStateGameMain::DrawingPictureReplaying(const engine::render::TexturePtr& texture) {
  DQGameDataManager* data = DQGameDataManager::Instance();
  const DQOrderData* order = data ? data->CurrentOrderData() : nullptr;
  // Replay frames are for answerers; the drawer and observers keep the texture they were given.
  if (!order || IsQuestionerOrObserver(*order)) return;
  if (_drawingPictureInfoView) _drawingPictureInfoView->SetThumbnailTexture(texture);
  // The preview gets the same texture, so an enlarged picture follows the replay along with the
  // thumbnail.
  if (auto* preview = common::PreviewImageManager::Instance()) preview->SetTexture(texture);
}

// The texture is looked up at the click, by the same role rule as the thumbnail.
void DQStateGameMain::ShowPreviewImage(int32_t userID) {
  if (auto* preview = common::PreviewImageManager::Instance())
    preview->ShowPreviewImage(GetThumbnailTexture(userID), true);
}

}  // namespace drawing_quiz
