#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Disposable.h"
#include "engine/Event.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "frame/scenes/MySceneBase.h"
#include "frame/states/StateManager.h"
#include "frame/bridge/UnityMessageManagerWrapper.h"
#include "games/quorvel/data/Constants.h"
#include "games/quorvel/data/QVGameData.h"
#include "ui/share/ShareController.h"

namespace quorvel {

// The root of the voting game's scene: every push becomes a record merge and a state change,
// a reconnect reads the record again and StateSync places the client from the record alone,
// and the next-question poll runs until the server pushes the next question.
class QVMainScene : public MySceneBase<QVMainScene> {
 public:
  using NetworkDataType = Constants::NetworkDataType;
  static constexpr double NextPollSeconds = 5;
  static constexpr int ShareWidth = 864;
  static constexpr int ShareHeight = 1107;
  static constexpr std::string_view GameDataManagerTemplate = "Resident/GameData/QVGameDataManager";
  static constexpr std::string_view MasterDataManagerTemplate = "QVMasterDataManager";
  static constexpr std::string_view ShareControllerTemplate = "QVShareController";

  // Every state change of the game: the host's web page closes, and a state already shown (or
  // on its way) is not entered again.
  template <class T>
  static void ChangeState() {
    if (auto* bridge = UnityMessageManagerWrapper::Instance()) bridge->CloseWebView();
    StateManager* states = StateManager::Instance();
    if (!states) return;
    StateBase* pending = states->NextState();
    bool already =
        pending ? dynamic_cast<T*>(pending) != nullptr : states->GetCurrentState<T>() != nullptr;
    if (already) {
      engine::Log::Info("null");
      return;
    }
    MySceneBase<QVMainScene>::ChangeState<T>();
  }

  // Where a client that joins late or reconnects belongs, from the record and the clock alone.
  enum class SyncTarget { PastVotingResult, RuleSetting, Result, PollNext, GameResult, GameVoting };
  static SyncTarget StateSyncTarget(const QVGameData& record, int64_t now);
  // Goes where StateSyncTarget says for the device clock; PollNext stays and polls.
  void StateSync(const QVGameData& record);
  // Starts (or restarts) the next-question poll: at once, then every NextPollSeconds.
  void Next();
  bool IsNextRunning() const { return !_nextDisposable.IsDisposed(); }
  void StopNext() { _nextDisposable.Dispose(); }

  void LoadShareController();
  common::ShareController* ShareCntroller() const { return _shareController.Get(); }
  void Share(common::ShareController::Param param);

  // The analytics event of the game: one parameter each.
  static void SendViewLog(const std::string& key, const std::string& value);

  void ReceiveListener(NetworkDataType type, const std::string& json);
  void ReconnectListener();

  // The steps of the channel table, after the merge.
  void OnReady();
  void OnCreate();
  void OnNext();
  void OnVote();
  void OnConfirmResult();
  void OnFinishConfirmResult();
  void OnPastVotingResultsOpen();
  void OnPastVotingResultsClose();
  void OnRestart();

  bool ChangeStateResultOnce() const { return _changeStateResultOnce; }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  bool _changeStateResultOnce = false;
  engine::Ref<common::ShareController> _shareController;
  engine::rx::Disposable _nextDisposable;
  engine::Connection _receiveConnection;
  engine::Connection _reconnectConnection;
};

}  // namespace quorvel
