#pragma once
#include <cstdint>
#include <string>

#include "engine/Disposable.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "frame/scenes/MySceneBase.h"
#include "frame/states/StateBase.h"
#include "games/speed/data/Constants.h"
#include "games/speed/data/SPDGameData.h"

namespace speed {

// The root of the Speed scene: starts the states, turns every accepted play into the card's
// flight and then the finish, the re-deal or a plain refresh, and brings a device that
// reconnects, joins late or only watches in line with the server's record.
class SPDMainScene : public MySceneBase<SPDMainScene> {
 public:
  using NetworkDataType = Constants::NetworkDataType;
  static constexpr const char* DebugTag = "speed";
  static constexpr const char* GameDataManagerTemplate = "Resident/GameData/SPDGameDataManager";
  static constexpr double ResultDelaySeconds = 2;
  // A re-deal puts the next poll this far ahead, whatever the master's interval.
  static constexpr double DealtPollSeconds = 5;
  static constexpr float DealSettleSeconds = 0.2f;

  engine::Ref<StateBase> _spdStateTitleLoading;
  engine::Ref<StateBase> _spdStateRuleSetting;
  engine::Ref<StateBase> _spdStateMain;
  engine::Ref<StateBase> _spdStateGameResult;
  // The card table with its HUD, shown only while the game is played.
  engine::Ref<engine::GameObject> _table;
  static void ShowTable(bool shown);

  void ReceiveListener(NetworkDataType type, const std::string& message);
  // The channel table's steps, once the record is merged.
  void OnReady();
  void OnCreate();
  void OnPlay();
  void OnUsersUpdated();
  // Read the record again (after a reconnect) and follow it.
  void GameUpate();
  // Brings the screen in line with the record; true when it changed the state.
  bool GameStateSync();
  void InitCardManager(bool forceInit);
  // The result, ResultDelaySeconds from now.
  void ChangeStateResult();
  // Fields, hands and HUD from the held record (no deal movement).
  static void RefreshViews();

  static void ChangeState(StateBase* state);
  bool IsCurrent(const engine::Ref<StateBase>& state) const;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void PlaySteps();
  void AfterPlay(const SPDGameData& d, const SPDGameData& b, bool hasBefore);
  void AddDebugItems();

  engine::Connection _receiveConnection;
  engine::Connection _resyncConnection;
  engine::rx::Disposable _resultTimer;
  bool _lastApplied = false;
};

}  // namespace speed
