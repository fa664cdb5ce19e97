#pragma once
#include <set>
#include <functional>
#include <string>
#include <string_view>

#include "engine/Event.h"
#include "engine/Object.h"
#include "frame/scenes/MySceneBase.h"
#include "frame/states/StateManager.h"
#include "games/zorbek/data/Constants.h"

class StateBase;

namespace common::ui::dialog {
class AlertDialog;
}

namespace zorbek {

// The root of the barrel game's scene: merges every record the owner broadcasts, moves every
// client to the screen a message calls for, keeps guests in step after a reconnect, and on the
// owner's client answers the players' requests and the server's session updates.
class ZBKMainScene : public MySceneBase<ZBKMainScene> {
 public:
  using Kind = Constants::NetworkDataType;
  using Fade = StateManager::FadeColorType;

  // The states, set by the scene builder.
  engine::Ref<StateBase> _zbkStateTitleLoading;
  engine::Ref<StateBase> _zbkStateRuleSetting;
  engine::Ref<StateBase> _zbkStateGamePrepare;
  engine::Ref<StateBase> _zbkStateThemeSelect;
  engine::Ref<StateBase> _zbkStateGameMain;
  engine::Ref<StateBase> _zbkStatePirateAnimation;
  engine::Ref<StateBase> _zbkStateGameResult;
  // The observer's one-shot move to where the owner is, set by the title loading.
  std::function<void()> _audienceStateSyncAction;

  void ReceiverListener(Kind kind, const std::string& text);
  void UpdateCurrentState();
  void GameStateSync();
  StateBase* GetState(std::string_view name) const;
  static std::string_view StateName(const StateBase* state);
  std::string_view CurrentStateName() const;

  static void Change(StateBase* state, Fade fade = Fade::None);
  // The theme choice in the select mode, else the play screen.
  StateBase* TurnState() const;
  bool IsWithdrawalDialogOpen() const { return static_cast<bool>(_withdrawalDialog); }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  // The owner moved the turn on: the turn's screen for the next player.
  void nextTurn();
  void sendGameData(const std::string& text);
  void ownerProcess(const std::string& text);
  void ownerSessionUpdate(const std::string& text);
  void openWithdrawalAlert(const std::string& text);
  bool IsCurrent(const engine::Ref<StateBase>& state) const;

  engine::Ref<common::ui::dialog::AlertDialog> _withdrawalDialog;
  engine::Connection _receiveConnection;
  engine::Connection _stateConnection;
  engine::Connection _reconnectConnection;
  // The players the owner has seen connected: one still joining is not dropped as a leaver.
  std::set<int32_t> _seenConnected;
};

}  // namespace zorbek
