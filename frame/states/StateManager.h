#pragma once
#include <any>
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "frame/states/ChangeStateInfo.h"
#include "frame/scenes/FadeManager.h"
#include "frame/scenes/SceneType.h"
#include "frame/scenes/SingletonMonoBehaviour.h"
#include "frame/states/StateBase.h"

// Switches the screens of a game with a fixed choreography; changes asked for during a change
// are queued and start one per frame once it has finished.
class StateManager : public SingletonMonoBehaviour<StateManager> {
 public:
  using FadeColorType = FadeManager::FadeColorType;
  static constexpr int RootCount = 2;

  // Each callee gets the continuation and calls it exactly once.
  using PreChangeStateEvent = engine::Event<std::function<void()>>;

  template <class T>
  T* ChangeState(FadeColorType fadeOutType = FadeColorType::None,
                 FadeColorType fadeInType = FadeColorType::None, bool isPush = true,
                 int index = 0) {
    engine::Log::Info("changeState");
    engine::GameObject* root = Root(index);
    if (!root) {
      engine::Log::Info("changeState null");
      return nullptr;
    }
    T* state = root->GetComponentInChildren<T>(true);
    if (!state) {
      // A change to nothing would blank the screen and push an empty entry.
      engine::Log::Error("changeState: no state " + TypeName(typeid(T)) + " under the root");
      return nullptr;
    }
    ChangeStateCore(state, fadeOutType, fadeInType, isPush, index);
    return state;
  }
  void ChangeState(StateBase* state, FadeColorType fadeOutType = FadeColorType::None,
                   FadeColorType fadeInType = FadeColorType::None, bool isPush = true,
                   int index = 0);

  template <class T>
  void SetState(FadeColorType fadeInType = FadeColorType::None, bool isPush = true, int index = 0) {
    engine::GameObject* root = Root(index);
    SetStateCore(root ? root->GetComponentInChildren<T>(true) : nullptr, fadeInType, isPush, index);
  }
  void BackState(FadeColorType fadeOutType = FadeColorType::None,
                 FadeColorType fadeInType = FadeColorType::None, int index = 0);
  template <class T>
  void PushState(int index = 0) {
    if (!ValidIndex(index)) return;
    _stateStack[index].emplace_back(GetState<T>(index));
  }

  template <class T>
  T* GetState(int index = 0) const {
    engine::GameObject* root = Root(index);
    return root ? root->GetComponentInChildren<T>(true) : nullptr;
  }
  std::vector<StateBase*> GetStates(int index = 0) const;
  template <class T>
  T* GetCurrentState() const {
    return dynamic_cast<T*>(_currentState.Get());
  }

  void SetNextStateParams(std::vector<std::any> args) { _nextStateParams = std::move(args); }
  const std::optional<std::vector<std::any>>& GetStateParams() const { return _nextStateParams; }
  template <class T>
  T GetStateParam() const {
    if (!_nextStateParams || _nextStateParams->empty()) return T{};
    if (const T* value = std::any_cast<T>(&_nextStateParams->front())) return *value;
    return T{};
  }

  void InitState(engine::GameObject* root, bool disableUI = true, int index = 0,
                 bool clearStack = true, bool disableState = false);
  void SetStateRoot(engine::GameObject* root, int index = 0, bool clearStack = true);
  void ClearStateStack(int index = 0);
  void SyncState(int index = 0, bool executeOnEnable = false);
  void ActivateCurrentUI();
  void DeactivateCurrentUI();

  StateBase* CurrentState() const { return _currentState.Get(); }
  StateBase* NextState() const { return _nextState.Get(); }
  int StateStackCout() const { return static_cast<int>(_stateStack[0].size()); }
  const std::vector<engine::Ref<StateBase>>& StateStack(int index = 0) const {
    return _stateStack[index];
  }
  bool IsBusy() const { return _isBusy; }
  size_t QueuedChangeCount() const { return _stateQueue.size(); }
  engine::GameObject* Root(int index = 0) const {
    return ValidIndex(index) ? _stateRoot[index].Get() : nullptr;
  }
  PreChangeStateEvent& PreChangeStateListener() { return _preChangeStateListener; }
  engine::Event<>& PostChangeStateListener() { return _postChangeStateListener; }

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  static bool ValidIndex(int index) { return index >= 0 && index < RootCount; }
  static std::string TypeName(const std::type_info& type);
  static std::string TextOf(const StateBase* state);
  // Drops the change in progress on root `index` and the changes queued for it: their states
  // have gone with the scene whose root is replaced, and their animations may never complete.
  void AbandonChanges(int index);
  void ChangeStateCore(StateBase* state, FadeColorType fadeOutType, FadeColorType fadeInType,
                       bool isPush, int index);
  void SetStateCore(StateBase* state, FadeColorType fadeInType, bool isPush, int index);
  void RunPreChangeListeners(std::function<void()> then);
  // Each step goes on only while the machine runs the change of `generation`.
  void goNextState(uint64_t generation, engine::Ref<StateBase> state, FadeColorType fadeOutType,
                   FadeColorType fadeInType, std::function<void()> onComplete);
  // From the hand-over of parameters to the post-change listeners.
  void enterState(uint64_t generation, engine::Ref<StateBase> state, FadeColorType fadeInType,
                  std::function<void()> onComplete);
  void PlayEndAnimation(std::function<void()> onComplete);
  void preChangeSceneListener(SceneType scene, SceneType nextScene,
                              std::function<void()> onComplete);

  std::array<engine::Ref<engine::GameObject>, RootCount> _stateRoot;
  engine::Ref<StateBase> _currentState;
  engine::Ref<StateBase> _nextState;
  std::array<std::vector<engine::Ref<StateBase>>, RootCount> _stateStack;
  bool _isBusy = false;
  int _busyIndex = 0;  // the root of the change in progress
  // Counts abandoned changes: a step of an older change finds it moved on and stops.
  uint64_t _generation = 0;
  std::deque<ChangeStateInfo> _stateQueue;
  PreChangeStateEvent _preChangeStateListener;
  engine::Event<> _postChangeStateListener;
  std::optional<std::vector<std::any>> _nextStateParams;
  engine::Connection _sceneListenerConnection;
};
