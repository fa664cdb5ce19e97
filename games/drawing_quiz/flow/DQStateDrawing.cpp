/*
 * Runs the drawing phase. Entering sets up the view with the theme's title and the time window,
 * then either starts capturing the pen or, for an observer, follows the owner's events. The
 * buttons and the timer act through the drawing manager, and both ways of finishing share
 * SendFinish, which lets one request run at a time. _isFinished tells a player who has finished
 * and may still redraw from one who is drawing.
 */
#include "games/drawing_quiz/flow/DQStateDrawing.h"

#include <string>
#include <utility>

#include "engine/GameObject.h"
#include "frame/data/ApplicationDataManager.h"
#include "frame/content/AssetManager.h"
#include "frame/util/IfAlive.h"
#include "games/drawing_quiz/data/DQGameDataManager.h"
#include "games/drawing_quiz/draw/DQDrawingManager.h"
#include "games/drawing_quiz/draw/DQSender.h"
#include "games/drawing_quiz/flow/DQAnalytics.h"
#include "games/drawing_quiz/views/DQDrawingView.h"
#include "server/Network.h"
#include "server/NetworkManager.h"
#include "server/UserDataManager.h"

namespace drawing_quiz {

namespace {
// A missing reply counts as a failure.
bool Succeeded(const std::shared_ptr<Network>& reply) {
  return reply && reply->ResultCode() == Network::NetworkResultCode::Success;
}
}  // namespace

void DQStateDrawing::OnEnable() {
  _isFinished = false;
  _finishing = false;
  // The view is kept when the state is left, so a later entry reuses it and only runs Init again.
  if (!_drawingView) {
    engine::GameObject* ui = UIRoots().empty() ? gameObject() : UIRoots().front();
    engine::GameObject* go =
        common::AssetManager::InstantiateByName(DQDrawingView::TemplateName, ui);
    _drawingView = go ? go->GetComponent<DQDrawingView>() : nullptr;
  }
  DQGameDataManager* data = DQGameDataManager::Instance();
  DQDrawingManager* drawings = DQDrawingManager::Instance();
  std::string title;
  TimeStampData window;
  if (data) {
    const DQGameData& record = data->GameData();
    window = record.drawing_data.time;
    const DQGamePlayerData* mine =
        record.GetGamePlayerData(common::UserDataManager::UserIDWithExceptObserver());
    // The title stays empty when the player or the theme is not found. Any language other than
    // Japanese takes the English title.
    if (const DQThemeData* theme = mine ? record.GetThemeData(mine->selected_theme_id) : nullptr)
      title =
          record.ThemeLanguage() == Constants::LanguageJapanese ? theme->title.ja : theme->title.en;
  }
  if (_drawingView)
    _drawingView->Init(title, window, common::IfAlive(this, &DQStateDrawing::OnClickReset),
                       common::IfAlive(this, &DQStateDrawing::OnClickUndo),
                       common::IfAlive(this, &DQStateDrawing::OnClickRedraw),
                       common::IfAlive(this, &DQStateDrawing::OnClickFinish),
                       common::IfAlive(this, &DQStateDrawing::OnTimesUp));
  if (!drawings) return;
  drawings->ShowMyDrawing();
  if (!IsObserver()) {
    drawings->StartDrawing();
    return;
  }
  // Observers capture nothing. Their canvas is brought up for the owner before the listener is
  // connected, so that pushed events continue from there.
  drawings->UpdateMyDrawingByUserID(common::UserDataManager::OwnerUserID());
  _eventConnection = drawings->OnReceiveEventListener.Connect(
      common::IfAlive(this, &DQStateDrawing::OnReceiveEvent));
  if (_drawingView) _drawingView->HideButtons();
}

void DQStateDrawing::OnDisable() {
  _eventConnection.Disconnect();
  if (_drawingView && _drawingView->Timer()) _drawingView->Timer()->StopTimer();
}

// Capture stops first, then the thumbnails are rendered, which takes several frames. The player's
// plane stays visible until that is done, and only then does the base animation run.
void DQStateDrawing::PlayEndAnimation(std::function<void()> onComplete) {
  DQDrawingManager* drawings = DQDrawingManager::Instance();
  if (!drawings) {
    StateBase::PlayEndAnimation(std::move(onComplete));
    return;
  }
  drawings->StopDrawing();
  engine::Ref<DQStateDrawing> self(this);
  drawings->UpdateUserTextureAll([self, onComplete = std::move(onComplete)]() mutable {
    if (DQDrawingManager* d = DQDrawingManager::Instance()) d->HideMyDrawing();
    // If the state was destroyed during the rendering, onComplete is still called, so whoever
    // waits for the end of the state can go on.
    if (self)
      self->StateBase::PlayEndAnimation(std::move(onComplete));
    else if (onComplete)
      onComplete();
  });
}

void DQStateDrawing::OnReceiveEvent(int32_t userID, const DQOutputEventData& data) {
  // Events of every drawer arrive here, but an observer's canvas shows the owner alone.
  if (userID != common::UserDataManager::OwnerUserID()) return;
  if (DQDrawingManager* drawings = DQDrawingManager::Instance()) drawings->UpdateMyDrawing(data);
}

void DQStateDrawing::OnClickReset() {
  DQDrawingManager* drawings = DQDrawingManager::Instance();
  if (!drawings) return;
  // The local plane is cleared only after a 200, so a refused clear leaves the picture as it was.
  // Undo follows the same rule.
  drawings->SendClear([](int32_t status) {
    if (status != 200) return;
    if (DQDrawingManager* d = DQDrawingManager::Instance()) d->ClearDrawing();
  });
}

void DQStateDrawing::OnClickUndo() {
  DQDrawingManager* drawings = DQDrawingManager::Instance();
  if (!drawings) return;
  drawings->SendUndo([](int32_t status) {
    if (status != 200) return;
    if (DQDrawingManager* d = DQDrawingManager::Instance()) d->UndoDrawing();
  });
}

// A second call is ignored while one is waiting. The flag drops on failure as well as on success,
// so the player can press again after a failed finish.
void DQStateDrawing::SendFinish(std::function<void()> onSuccess) {
  if (_finishing) return;
  _finishing = true;
  engine::Ref<DQStateDrawing> self(this);
  auto send = [self, onSuccess = std::move(onSuccess)] {
    NetworkManager* net = NetworkManager::Instance();
    if (!self || !net) return;
    net->DrawingQuizFinishDrawing([self, onSuccess](const std::shared_ptr<Network>& reply) {
      // A reply that comes after the state was left changes nothing. This check also lets the
      // onSuccess callbacks use self without testing it.
      if (!self || !self->IsActiveAndEnabled()) return;
      self->_finishing = false;
      if (Succeeded(reply) && onSuccess) onSuccess();
    });
  };
  // The marker holds the finish back behind the queued samples; without a sender there is nothing
  // to wait for.
  if (DQSender* sender = DQSender::Instance())
    sender->AfterPending(send);
  else
    send();
}

void DQStateDrawing::OnClickFinish() {
  if (_isFinished) return;
  engine::Ref<DQStateDrawing> self(this);
  // The pen is paused, not stopped, because Redraw can resume it. Until the server accepts the
  // finish, the player goes on drawing.
  SendFinish([self] {
    if (DQDrawingManager* d = DQDrawingManager::Instance()) d->PauseDrawing();
    if (self->_drawingView) {
      self->_drawingView->ActivateRedraw();
      self->_drawingView->ShowWaitText();
    }
    self->_isFinished = true;
  });
}

// Redrawing is purely local here: no request is sent, and clearing _isFinished makes a new finish
// possible.
void DQStateDrawing::OnClickRedraw() {
  if (_drawingView) {
    _drawingView->DeactivateRedraw();
    _drawingView->HideWaitText();
  }
  if (DQDrawingManager* d = DQDrawingManager::Instance()) d->ResumeDrawing();
  _isFinished = false;
}

void DQStateDrawing::OnTimesUp() {
  // A player who already finished needs no second request when the time runs out; only the flag is
  // reset.
  if (_isFinished) {
    _isFinished = false;
    return;
  }
  if (IsObserver()) return;
  engine::Ref<DQStateDrawing> self(this);
  // Unlike the button, the timeout stops capture for good and turns off all buttons, Redraw
  // included.
  SendFinish([self] {
    if (DQDrawingManager* d = DQDrawingManager::Instance()) d->StopDrawing();
    if (self->_drawingView) {
      self->_drawingView->DeactivateAllButtons();
      self->_drawingView->HideWaitText();
      self->_drawingView->ShowTimesUpText();
    }
  });
}

}  // namespace drawing_quiz
