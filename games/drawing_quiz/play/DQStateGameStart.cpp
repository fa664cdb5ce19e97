/*
 * Opens a question in two phases. OnEnable shows the start view, feeds it from game data updates
 * and starts a timer; when that fires, the intro is removed and the state either moves on to
 * DQStateGameMain or shows the question view over a replay of the drawing. In the second phase a
 * tap, the seconds-left notification or the end of the time leads to DQStateGameMain. OnDisable
 * cleans up after either phase.
 */
#include "games/drawing_quiz/play/DQStateGameStart.h"

#include "engine/GameObject.h"
#include "engine/Timers.h"
#include "frame/data/ApplicationDataManager.h"
#include "frame/content/AssetManager.h"
#include "frame/util/IfAlive.h"
#include "games/drawing_quiz/DQMainScene.h"
#include "games/drawing_quiz/data/DQGameDataManager.h"
#include "games/drawing_quiz/data/DQMasterManager.h"
#include "games/drawing_quiz/draw/DQDrawingManager.h"
#include "games/drawing_quiz/flow/DQStates.h"
#include "games/drawing_quiz/views/DQGameStartView.h"
#include "games/drawing_quiz/views/DQQuestionView.h"
#include "server/UserDataManager.h"

namespace drawing_quiz {

void DQStateGameStart::OnEnable() {
  engine::GameObject* ui = UIRoots().empty() ? gameObject() : UIRoots().front();
  DQGameDataManager* data = DQGameDataManager::Instance();
  engine::GameObject* go =
      common::AssetManager::InstantiateByName(DQGameStartView::TemplateName, ui);
  _gameStartView = go ? go->GetComponent<DQGameStartView>() : nullptr;
  if (_gameStartView && data) {
    _gameStartView->Init(data->GameData());
    // The listener tests a Ref to the view, so an update that comes after the view is destroyed
    // does nothing.
    engine::Ref<DQGameStartView> view = _gameStartView;
    _updateConnection = data->UpdateGameDataListener().Connect([view](const DQGameData& record) {
      if (view) view->UIUpdate(record);
    });
  }
  _disposable = engine::rx::Timer(
      IntroSeconds, common::IfAlive(this, [](DQStateGameStart& self) {
        self.HideIntro();
        DQGameDataManager* data = DQGameDataManager::Instance();
        // Looked up when the timer fires and not in OnEnable, so the choice below rests on the
        // order current after the intro.
        const DQOrderData* order = data ? data->CurrentOrderData() : nullptr;
        auto* app = common::ApplicationDataManager::Instance();
        const bool observer = app && app->IsObserver();
        // A missing order also moves on: ShowQuestion would return without building a view, and
        // nothing would then be left to end this state.
        if (observer || !order || common::UserDataManager::IsMyself(order->user_id)) {
          DQMainScene::ChangeState<DQStateGameMain>();
          return;
        }
        self.ShowQuestion();
      }));
  _disposable.AddToDisable(this);
}

void DQStateGameStart::OnDisable() {
  // Stopped first, so that a state left during the intro can't change state or open a question
  // later.
  _disposable.Dispose();
  // A second call if the timer already ran it; by then there is no view left to destroy.
  HideIntro();
  if (_questionView) {
    engine::Destroy(_questionView->gameObject());
    _questionView = nullptr;
    if (DQDrawingManager* drawings = DQDrawingManager::Instance()) drawings->HideQuestionDrawing();
  }
}

void DQStateGameStart::HideIntro() {
  // Disconnected before the view goes, so no update is delivered to a view being torn down.
  _updateConnection.Disconnect();
  if (_gameStartView) engine::Destroy(_gameStartView->gameObject());
  _gameStartView = nullptr;
}

void DQStateGameStart::ShowQuestion() {
  DQGameDataManager* data = DQGameDataManager::Instance();
  const DQOrderData* order = data ? data->CurrentOrderData() : nullptr;
  if (!order) return;
  engine::GameObject* ui = UIRoots().empty() ? gameObject() : UIRoots().front();
  engine::GameObject* go =
      common::AssetManager::InstantiateByName(DQQuestionView::TemplateName, ui);
  _questionView = go ? go->GetComponent<DQQuestionView>() : nullptr;
  if (_questionView) {
    _questionView->Init(order->user_id, order->answer_time,
                        common::IfAlive(this, &DQStateGameStart::OnClickAnswer),
                        common::IfAlive(this, &DQStateGameStart::OnClickTimesUp));
    // Uses the same handler as the tap, so reaching MoveOnSecondsLeft moves on exactly as tapping
    // does.
    _questionView->SetTimerNotification(MoveOnSecondsLeft,
                                        common::IfAlive(this, &DQStateGameStart::OnClickAnswer));
  }
  if (DQDrawingManager* drawings = DQDrawingManager::Instance()) {
    drawings->ShowQuestionDrawing();
    // Stays 0 when there is no master data, and the replay is still requested with it.
    float speed = 0;
    if (DQMasterManager* master = DQMasterManager::Instance())
      speed = static_cast<float>(master->MasterData().drawing_playback_speed);
    drawings->Replay(order->user_id, speed, {});
  }
}

void DQStateGameStart::OnClickAnswer() { DQMainScene::ChangeState<DQStateGameMain>(); }

void DQStateGameStart::OnClickTimesUp() { DQMainScene::ChangeState<DQStateGameMain>(); }

}  // namespace drawing_quiz
