#pragma once
// Base of a game's scene root. The scene builder registers the game's states on the state root
// and the root starts the first one:
//
//   auto* root = engine::GameObject::Create("BuzzerQuizScene", scene);
//   auto* stateRoot = engine::GameObject::Create("StateRoot", root);
//   root->AddComponent<BQMainScene>()->SetStateRoot(stateRoot);
//   BQMainScene::RegisterState<BQStateTitleLoading>(stateRoot, "BQStateTitleLoading");
//   BQMainScene::RegisterState<BQStateGameSync>(stateRoot, "BQStateGameSync", NoStateUi);
//
// and, in the root's Start, `initState(); ChangeState<BQStateTitleLoading>();`. A channel table
// (frame/ChannelTable.h) names the states pushes lead to as `&BQMainScene::Goto<BQStateX>`.
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "frame/scenes/SingletonMonoBehaviour.h"
#include "frame/states/StateManager.h"

// A state registered with this sorting order gets no canvas of its own.
inline constexpr int NoStateUi = -1;

// A full-screen canvas (with a canvas group) at the reference resolution, under `parent`: a
// state's UI root, or an overlay of a state's own.
engine::GameObject* MakeStateCanvas(engine::GameObject* parent, int sortingOrder,
                                    const std::string& name = "UI");

// Base of the root object of a game scene; T is the root's own class.
template <class T>
class MySceneBase : public SingletonMonoBehaviour<T> {
 public:
  // Adds a state object (off until the state machine enters it) under the state root, with its
  // own canvas as its one UI root unless sortingOrder is NoStateUi.
  template <class State>
  static State* RegisterState(engine::GameObject* stateRoot, const std::string& name,
                              int sortingOrder = 10) {
    auto* go = engine::GameObject::Create(name, stateRoot);
    go->SetActive(false);
    engine::GameObject* ui =
        sortingOrder == NoStateUi ? nullptr : MakeStateCanvas(go, sortingOrder);
    auto* state = go->AddComponent<State>();
    if (ui) state->SetUIRoots({ui});
    return state;
  }

  // Every state change of the games: no fades, pushed on root 0.
  template <class S>
  static S* ChangeState() {
    StateManager* states = StateManager::Instance();
    return states ? states->ChangeState<S>(StateManager::FadeColorType::None,
                                           StateManager::FadeColorType::None, true, 0)
                  : nullptr;
  }

  // The game's state change to S, for tables of function pointers.
  template <class S>
  static void Goto() {
    T::template ChangeState<S>();
  }

  engine::GameObject* StateRoot() const { return _stateRoot.Get(); }
  void SetStateRoot(engine::GameObject* stateRoot) { _stateRoot = stateRoot; }

  // Makes the scene's state root root 0 of the state machine, with every state's UI off (and,
  // with disableState, the states themselves).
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
