#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/Event.h"
#include "engine/Object.h"
#include "frame/scenes/MySceneBase.h"
#include "frame/states/StateManager.h"
#include "games/roulette/data/Constants.h"

class StateBase;

namespace common::ui::dialog {
class AlertDialog;
}

namespace roulette {

// The root of the roulette's scene: starts the game, applies the owner's relayed messages to
// the record, follows the owner's screen and tells guests when the owner has gone.
class RLTMainScene : public MySceneBase<RLTMainScene> {
 public:
  using NetworkDataType = Constants::NetworkDataType;
  static constexpr std::string_view GameDataManagerTemplate =
      "Resident/GameData/RLTGameDataManager";

  void ReceiverListener(NetworkDataType type, const std::string& message);
  // Writes the current state's full type name into the record.
  void UpdateCurrentState();
  // After the push socket reopened: a guest asks the owner for the record again.
  void GameStateSync();
  // The state a record's "_currentState" names; the title loading for any other name.
  StateBase* GetState(std::string_view name) const;
  static std::string_view StateName(const StateBase* state);
  bool IsWithdrawalDialogOpen() const { return static_cast<bool>(_withdrawalDialog); }
  // A spin that reached a guest before its spin screen was up, handed to that screen once.
  std::optional<std::string> TakeHeldSpin();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void FollowOwnerState();
  void SendGameData();
  void CheckOwnerWithdrawal(const std::string& message);

  engine::Ref<common::ui::dialog::AlertDialog> _withdrawalDialog;
  bool _sendGameDataAfterChange = false;
  std::optional<std::string> _heldSpin;
  engine::Connection _receiveConnection;
  engine::Connection _stateConnection;
  engine::Connection _reconnectConnection;
};

}  // namespace roulette
