/*
 * Runs the intro of one question and then hands over to BQStateGameMain. OnEnable takes a copy of
 * the current record and gives the same copy to the intro view and the icon bar, so both show one
 * state of the game. The timer does the handover, and OnDisable disposes it, so leaving early does
 * not trigger a late state change.
 */
#include "games/buzzer_quiz/play/BQStateGameStart.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Timers.h"
#include "frame/states/StateManager.h"
#include "games/buzzer_quiz/data/BQGameDataManager.h"
#include "games/buzzer_quiz/play/BQGameStartView.h"
#include "games/buzzer_quiz/play/BQPlayTemplates.h"
#include "games/buzzer_quiz/play/BQPlayerIconManager.h"
#include "games/buzzer_quiz/play/BQStateGameMain.h"

namespace buzzer_quiz {

void BQStateGameStart::OnEnable() {
  BQGameDataManager* data = BQGameDataManager::Instance();
  const BQGameData record = data ? data->GameData() : BQGameData{};
  engine::GameObject* root = UIRoots().empty() ? gameObject() : UIRoots().front();
  if (engine::GameObject* go = BQPlayTemplates::Instantiate(BQPlayTemplates::GameStartView, root)) {
    _gameStartView = go->GetComponent<BQGameStartView>();
    if (_gameStartView) _gameStartView->Init(record);
  }
  // A timer left from an earlier enable is dropped first, so only one can fire.
  _disposable.Dispose();
  _disposable = engine::rx::Timer(IntroSeconds, [] {
                  if (StateManager* states = StateManager::Instance())
                    states->ChangeState<BQStateGameMain>();
                }).AddToDisable(this);
  if (BQPlayerIconManager* icons = BQPlayerIconManager::Instance()) {
    // The icon bar outlives a question: the first one builds it with Init, later ones only refresh
    // it.
    if (icons->Initialized())
      icons->UpdateUI(record);
    else
      icons->Init(record);
    icons->Show();
  }
  if (data) data->UpdateBefGameData();
}

void BQStateGameStart::OnDisable() {
  _disposable.Dispose();
  if (_gameStartView) engine::Destroy(_gameStartView->gameObject());
  _gameStartView = nullptr;
}

}  // namespace buzzer_quiz
