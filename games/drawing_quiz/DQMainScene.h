#pragma once
#include <string>

#include "engine/Event.h"
#include "engine/Log.h"
#include "frame/scenes/MySceneBase.h"
#include "games/drawing_quiz/data/Constants.h"
#include "games/drawing_quiz/data/DQGameData.h"

namespace drawing_quiz {

// The root of the drawing quiz's scene: starts the game, merges every pushed record, moves to
// the screen a push calls for, and brings the screen back in line with the server's record
// after a resync or a reconnect. No client changes phase on its own request's reply.
class DQMainScene : public MySceneBase<DQMainScene> {
 public:
  using NetworkDataType = Constants::NetworkDataType;

  void ReceiveListener(NetworkDataType kind, const std::string& message);
  // After the push socket reopened (or the app came back): reads the game and its events again.
  void ReconnectListener();
  // Jumps to the screen of the record's phase (each a guarded change).
  void StateSync(const DQGameData& record);
  // A GET info reply: merges the record, appends its events to the drawers' lists and, in the
  // answering and result phases, renders the thumbnails again before StateSync.
  void ApplyGameInfo(const std::string& reply, bool renderWithoutEvents);

  // The guarded change: nothing (and "null" logged) when S is already the current state.
  template <class S>
  static S* ChangeState() {
    StateManager* states = StateManager::Instance();
    if (states && states->GetCurrentState<S>()) {
      engine::Log::Info("null");
      return nullptr;
    }
    return MySceneBase::ChangeState<S>();
  }
  // The unguarded change of the channel table's rows.
  template <class S>
  static void Enter() {
    MySceneBase::ChangeState<S>();
  }

  // The steps of the channel table, run after the push's record is merged.
  void OnCreate() { _changeStateResultOnce = false; }
  void LogReady();
  void SendNext();
  void OnConfirmResult();
  void ClearGameData();

  bool ChangeStateResultOnce() const { return _changeStateResultOnce; }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  bool _changeStateResultOnce = false;
  engine::Connection _receiveConnection;
  engine::Connection _reconnectConnection;
};

}  // namespace drawing_quiz
