#pragma once
#include <cstdint>
#include <string>

#include "engine/Disposable.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "frame/scenes/MySceneBase.h"
#include "frame/states/StateBase.h"
#include "games/memory_game/data/Constants.h"

namespace memorygame {

class MGGameDataManager;
class MGCardManager;

// The root of the memory game's scene: replays every pushed record (flips, the judge pause,
// pair flights, scores, the end), brings a client that reconnects back in step, and on the
// current player's client alone sends the "next" that ends a turn.
class MGMainScene : public MySceneBase<MGMainScene> {
 public:
  using NetworkDataType = Constants::NetworkDataType;
  static constexpr double JudgeSeconds = 1;
  // The current player's "next" goes out again this often until its push arrives.
  static constexpr double NextRepeatSeconds = 3;
  static constexpr const char* DebugTag = "memorygame";
  static constexpr const char* CardAquireVfx = "CardAquireVfx.prefab";
  static constexpr const char* CardsAtlas = "CardsAtlas";
  static constexpr float AcquireVfxDepth = 50;
  static constexpr float AcquireVfxDrop = 4;

  // The five states, set by the scene builder.
  engine::Ref<StateBase> _mgStateTitleLoading;
  engine::Ref<StateBase> _mgStateRuleSetting;
  engine::Ref<StateBase> _mgStateGameLoading;
  engine::Ref<StateBase> _mgStateGameMain;
  engine::Ref<StateBase> _mgStateGameResult;
  // The layer the play icons are made under, above the grid and below the states' views.
  engine::Ref<engine::GameObject> _iconLayer;

  static MGGameDataManager* GDMgr();
  static MGCardManager* CardMgr();
  static bool IsMyTurn();

  void ReceiveListener(NetworkDataType type, const std::string& message);
  // The reactions of the channel table, once the pushed record is merged.
  void OnReady();
  void OnCreate();
  void OnSelectCard();
  void OnNext();
  void OnUsersUpdated();
  // The reconnect (and resume) reaction: reads the record again and resynchronises.
  void GameUpate();
  // Brings the screen in line with the record; true when it changed the state itself.
  bool GameStateSync();
  // Every card is taken.
  bool EndJudge() const;
  void endGame();
  // Sends "next" now and again until the "MemoryGameNext" push arrives.
  void SendNext();
  bool IsNextRunning() const { return !_nextRepeat.IsDisposed(); }
  bool IsJudging() const { return !_obs.IsDisposed(); }

  // Every state change of the game: no fades, pushed on root 0.
  template <class T>
  static T* ChangeState() {
    StateManager* states = StateManager::Instance();
    return states ? states->ChangeState<T>(StateManager::FadeColorType::None,
                                           StateManager::FadeColorType::None, true, 0)
                  : nullptr;
  }
  static void ChangeState(StateBase* state);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void initCardManager(bool force);
  // The record's picks turn face up; with a second pick, the turn is judged after a pause.
  void SelectCardReaction();
  void NextReaction();
  void doAcquire(int32_t first, int32_t second, int32_t taker, int turn);
  void AddDebugItems();
  bool IsCurrent(const engine::Ref<StateBase>& state) const;

  engine::rx::Disposable _obs;
  engine::rx::Disposable _nextRepeat;
  engine::Connection _receiveConnection;
  engine::Connection _resyncConnection;
  // Counts "MemoryGameNext" pushes, so that a judge or flight of a turn that has moved on
  // sends nothing.
  int _turn = 0;
  bool _ending = false;
};

}  // namespace memorygame
