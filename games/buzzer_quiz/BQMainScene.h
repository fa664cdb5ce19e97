#pragma once
#include <string>

#include "engine/Disposable.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "frame/scenes/MySceneBase.h"
#include "games/buzzer_quiz/data/Constants.h"

class StateBase;

namespace buzzer_quiz {

class BQStateGameMain;

// The root of the buzzer quiz's scene: starts the game, merges every pushed record into the
// data manager, changes the screen on the pushes that start a question or restart the game,
// hands the in-question pushes to the question state and repeats the next-question request
// until the server answers with the next-question push.
class BQMainScene : public MySceneBase<BQMainScene> {
 public:
  using NetworkDataType = Constants::NetworkDataType;
  // Every client repeats its next-question request this often until the push arrives.
  static constexpr double NextRepeatSeconds = 5;

  // Starts (or restarts) the next-question repeater; its first request goes out at once.
  void Next();
  bool IsNextRunning() const { return !_nextDisposable.IsDisposed(); }

  void ReceiveListener(NetworkDataType type, const std::string& message);
  // Reads the whole record again and moves to the screen it calls for: after the push socket
  // reopened and on return from the background, when pushes may have been lost.
  void Resync();
  // Brings the screen in line with the merged record.
  void StateSync();

  // The steps of the channel table, run after the push's record is merged.
  void LogReady();
  void StopNext() { _nextDisposable.Dispose(); }
  void PressBuzzer();
  void Answer();
  void AnswerTimeUp();
  void BuzzerTimeUp();
  void ClearGameData();

  // The question state object of the scene, set by the scene builder.
  void SetStateGameMain(StateBase* state) { _stateGameMain = state; }
  // Takes the question state from the state root.
  void FindStateGameMain();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  class BQStateGameMain* GameMain() const;

  engine::Ref<StateBase> _stateGameMain;
  engine::rx::Disposable _nextDisposable;
  engine::Connection _receiveConnection;
  engine::Connection _resyncConnection;
};

}  // namespace buzzer_quiz
