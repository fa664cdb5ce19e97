#pragma once
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "frame/SingletonMonoBehaviour.h"
#include "frame/StateManager.h"

// Base of the root object of a game scene; T is the root's own class.
template <class T>
class MySceneBase : public SingletonMonoBehaviour<T> {
 public:
  engine::GameObject* StateRoot() const { return _stateRoot.Get(); }
  void SetStateRoot(engine::GameObject* stateRoot) { _stateRoot = stateRoot; }

  // Makes the scene's state root root 0 of the state machine, with every state's UI off (and,
  // with disableState, the states themselves).
  // A change to state S without fades, on root 0: how the games move between their states.
  template <class S>
  static S* ChangeStateWithoutFade() {
    StateManager* states = StateManager::Instance();
    return states ? states->ChangeState<S>(StateManager::FadeColorType::None,
                                           StateManager::FadeColorType::None, true, 0)
                  : nullptr;
  }

  void initState(bool disableState = false) {
    if (!_stateRoot) {
      engine::Log::Warning("_stateRoot is null");
      return;
    }
    if (StateManager* states = StateManager::Instance())
      states->InitState(_stateRoot.Get(), true, 0, true, disableState);
  }

 protected:
  engine::Ref<engine::GameObject> _stateRoot;
};
