/*
 * Moves a game from one screen to the next. A change runs the pre-change listeners, the leave
 * animation, the optional fade-out, the swap, the new state's activation and its entrance, each
 * step starting the next through a continuation. Requests made through ChangeState meanwhile wait
 * in a queue that Update drains. Each change remembers the generation it began with, and its
 * continuations stop once AbandonChanges has raised that number.
 */
#include "frame/states/StateManager.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/Timers.h"
#include "frame/scenes/MySceneManager.h"

namespace {

void NextFrameThen(std::function<void()> fn) {
  engine::rx::NextFrame([fn = std::move(fn)] {
    if (fn) fn();
  });
}

}  // namespace

std::string StateManager::TypeName(const std::type_info& type) {
  int status = 0;
  char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  // The text is copied before the buffer, which the demangler allocated with malloc, is freed.
  // Freeing null after a failure does nothing.
  std::string out = status == 0 && name ? name : type.name();
  std::free(name);
  return out;
}

std::string StateManager::TextOf(const StateBase* state) {
  if (!state) return "null";
  return state->gameObject()->Name() + " (" + TypeName(typeid(*state)) + ")";
}

void StateManager::Start() {
  if (MySceneManager* scenes = MySceneManager::Instance()) {
    engine::Ref<StateManager> self(this);
    // A scene change thereby waits for the current state's leave animation, whose end calls the
    // continuation.
    _sceneListenerConnection = scenes->PreChangeSceneListener().Connect(
        [self](SceneType scene, SceneType nextScene, std::function<void()> onComplete) {
          if (self) self->preChangeSceneListener(scene, nextScene, std::move(onComplete));
        });
  }
}

// A listener left connected would swallow the continuation, because the lambda does nothing once
// this manager has gone.
void StateManager::OnDestroy() { _sceneListenerConnection.Disconnect(); }

void StateManager::Update() {
  // At most one queued change is taken per frame, in the order of the requests.
  if (_isBusy || _stateQueue.empty()) return;
  ChangeStateInfo info = std::move(_stateQueue.front());
  _stateQueue.pop_front();
  // The state was destroyed while it waited. The following entry gets its turn at the next Update.
  if (!info.state) {
    engine::Log::Warning("changeState: a queued state has gone");
    return;
  }
  ChangeStateCore(info.state.Get(), info.fadeOutType, info.fadeInType, info.isPush, info.index);
}

void StateManager::ChangeState(StateBase* state, FadeColorType fadeOutType,
                               FadeColorType fadeInType, bool isPush, int index) {
  if (!state) {
    engine::Log::Error("changeState: no state given");
    return;
  }
  ChangeStateCore(state, fadeOutType, fadeInType, isPush, index);
}

// Drops the queued changes of one index, and the running one if it belongs to that index. Changes
// of other indexes are kept.
void StateManager::AbandonChanges(int index) {
  std::erase_if(_stateQueue, [index](const ChangeStateInfo& info) { return info.index == index; });
  if (!_isBusy || _busyIndex != index) return;
  engine::Log::Warning("changeState: the change to " + TextOf(_nextState.Get()) +
                       " is dropped with its state root");
  // Makes pending continuations stale: a change begun at generation 4 finds 5 at its next check
  // and stops, so a late animation or fade cannot swap in a state of the old root.
  ++_generation;
  _isBusy = false;
  _nextState.Reset();
}

void StateManager::ChangeStateCore(StateBase* state, FadeColorType fadeOutType,
                                   FadeColorType fadeInType, bool isPush, int index) {
  engine::Log::Info("changeState Core");
  if (!ValidIndex(index)) return;
  if (_isBusy) {
    engine::Log::Info("changeState Core busy");
    // Queued before the stack is touched; the push happens when the change really starts.
    _stateQueue.push_back(
        ChangeStateInfo{engine::Ref<StateBase>(state), fadeOutType, fadeInType, isPush, index});
    engine::Log::Info("State Enque:" + TextOf(state));
    return;
  }
  _isBusy = true;
  _busyIndex = index;
  if (isPush) _stateStack[index].emplace_back(state);
  _nextState = state;
  engine::Ref<StateBase> target(state);
  engine::Ref<StateManager> self(this);
  uint64_t generation = _generation;
  RunPreChangeListeners([self, generation, target, fadeOutType, fadeInType] {
    if (!self || self->_generation != generation) return;
    // The machine stays busy until the entrance has finished. Checking the generation again keeps
    // a dropped change from freeing the machine while a newer one runs.
    self->goNextState(generation, target, fadeOutType, fadeInType, [self, generation] {
      if (self && self->_generation == generation) self->_isBusy = false;
    });
  });
}

void StateManager::RunPreChangeListeners(std::function<void()> then) {
  // Counts the callees before invoking them, as each has to continue once: with three, the third
  // continuation goes on. With none, nobody would call back, so the change proceeds at once.
  size_t callees = _preChangeStateListener.Count();
  if (callees == 0) {
    then();
    return;
  }
  auto remaining = std::make_shared<size_t>(callees);
  auto go = std::make_shared<std::function<void()>>(std::move(then));
  _preChangeStateListener.Invoke([remaining, go] {
    if (*remaining == 0) return;  // a callee that continues twice counts once
    if (--*remaining == 0) (*go)();
  });
}

void StateManager::PlayEndAnimation(std::function<void()> onComplete) {
  if (StateBase* current = _currentState.Get()) {
    engine::Log::Info("Statemanage の PlayEndAnimation");
    current->PlayEndAnimation(std::move(onComplete));
    return;
  }
  // Without a current state there is nothing to animate, but the continuation still arrives later
  // rather than inside this call.
  NextFrameThen(std::move(onComplete));
}

void StateManager::preChangeSceneListener(SceneType, SceneType, std::function<void()> onComplete) {
  PlayEndAnimation(std::move(onComplete));
}

void StateManager::goNextState(uint64_t generation, engine::Ref<StateBase> state,
                               FadeColorType fadeOutType, FadeColorType fadeInType,
                               std::function<void()> onComplete) {
  engine::Ref<StateManager> self(this);
  auto current = [self, generation] { return self && self->_generation == generation; };
  PlayEndAnimation([self, current, generation, state, fadeOutType, fadeInType,
                    onComplete = std::move(onComplete)]() mutable {
    if (!current()) return;
    auto swap = [self, current, generation, state, fadeInType,
                 onComplete = std::move(onComplete)]() mutable {
      if (!current()) return;
      // The old object goes off before the new one comes on. Changing to the same state therefore
      // turns it off and on again, which reruns its enable hooks. The local pointer hides the
      // lambda of the same name.
      if (StateBase* current = self->_currentState.Get()) current->gameObject()->SetActive(false);
      self->_currentState = state;
      self->_nextState.Reset();
      // The target was destroyed on the way. Completing here, with no current state, lets the next
      // change start.
      if (!state) {
        if (onComplete) onComplete();
        return;
      }
      self->enterState(generation, state, fadeInType, std::move(onComplete));
    };
    FadeManager* fade = FadeManager::Instance();
    if (fadeOutType == FadeColorType::None || !fade)
      swap();
    else
      fade->FadeOut(fadeOutType, FadeManager::DefaultDuration, std::move(swap));
  });
}

void StateManager::enterState(uint64_t generation, engine::Ref<StateBase> state,
                              FadeColorType fadeInType, std::function<void()> onComplete) {
  // The parameters are in place before the state's enable hooks run.
  if (_nextStateParams) {
    // Taken out before the call, so the parameters reach one state only and SetParams may already
    // store new ones for the next.
    std::vector<std::any> params = std::move(*_nextStateParams);
    _nextStateParams.reset();
    state->SetParams(params);
  }
  state->gameObject()->SetActive(true);
  engine::Ref<StateManager> self(this);
  auto current = [self, generation] { return self && self->_generation == generation; };
  state->PreFadeIn(
      [self, current, state, fadeInType, onComplete = std::move(onComplete)]() mutable {
        if (!current()) return;
        auto enter = [self, current, state, onComplete = std::move(onComplete)]() mutable {
          if (!current()) return;
          auto finish = [self, current, onComplete = std::move(onComplete)] {
            if (!current()) return;
            // In a queued or direct change the machine is still busy here, so a listener that asks
            // for another change has it queued.
            self->_postChangeStateListener.Invoke();
            if (onComplete) onComplete();
          };
          if (!state) {
            finish();  // gone with its scene: the machine must not stay busy
          } else if (!state->IsDisableStartAnimation()) {
            state->PlayStartAnimation(std::move(finish));
          } else {
            // With the start animation disabled, the UI is placed at the animation's starting
            // position and the change completes without waiting.
            state->SetBeforeAnimationPosition();
            finish();
          }
        };
        FadeManager* fade = FadeManager::Instance();
        if (fadeInType == FadeColorType::None || !fade) {
          // No fade-in will clear what an earlier fade-out left on screen, so it is hidden
          // directly.
          if (fade) fade->HideFade();
          enter();
        } else {
          fade->FadeIn(fadeInType, FadeManager::DefaultDuration, std::move(enter));
        }
      });
}

// Sets the state directly, without pre-change listeners, leave animation or fade-out, and leaves
// the previous state's object as it is. A null state just clears the current one.
void StateManager::SetStateCore(StateBase* state, FadeColorType fadeInType, bool isPush,
                                int index) {
  if (!ValidIndex(index)) return;
  if (isPush) _stateStack[index].emplace_back(state);
  _currentState = state;
  _nextState.Reset();
  if (!state) return;
  enterState(_generation, engine::Ref<StateBase>(state), fadeInType, {});
}

// Returns to the state below the top: with A, B, C on the stack, C is removed and B becomes the
// target. B is not pushed again because it is already there. A stack of one or none is left alone.
void StateManager::BackState(FadeColorType fadeOutType, FadeColorType fadeInType, int index) {
  if (!ValidIndex(index) || _stateStack[index].size() <= 1) return;
  _stateStack[index].pop_back();
  engine::Ref<StateBase> target = _stateStack[index].back();
  engine::Ref<StateManager> self(this);
  uint64_t generation = _generation;
  RunPreChangeListeners([self, generation, target, fadeOutType, fadeInType] {
    if (self && self->_generation == generation)
      self->goNextState(generation, target, fadeOutType, fadeInType, {});
  });
}

std::vector<StateBase*> StateManager::GetStates(int index) const {
  engine::GameObject* root = Root(index);
  if (!root) return {};
  // Inactive children are included, since states that are not showing have their objects switched
  // off.
  return root->GetComponentsInChildren<StateBase>(true);
}

void StateManager::InitState(engine::GameObject* root, bool disableUI, int index, bool clearStack,
                             bool disableState) {
  SetStateRoot(root, index, clearStack);
  // The root is set in any case; the flag only decides whether its states are hidden too.
  if (!disableUI || !root) return;
  for (StateBase* state : root->GetComponentsInChildren<StateBase>(true)) {
    state->DeactivateUI();
    if (disableState) state->gameObject()->SetActive(false);
  }
}

void StateManager::SetStateRoot(engine::GameObject* root, int index, bool clearStack) {
  if (!ValidIndex(index)) return;
  // A new scene's root starts a machine that is free, whatever its last scene left running.
  if (_stateRoot[index].Get() != root) AbandonChanges(index);
  _stateRoot[index] = root;
  if (clearStack) _stateStack[index].clear();
}

void StateManager::ClearStateStack(int index) {
  if (ValidIndex(index)) _stateStack[index].clear();
}

// Adopts the first state under the root whose object is already on, leaving the stack untouched.
// Switching it off and on reruns its enable hooks, now with the current state set.
void StateManager::SyncState(int index, bool executeOnEnable) {
  for (StateBase* state : GetStates(index)) {
    if (!state->gameObject()->ActiveSelf()) continue;
    _currentState = state;
    if (executeOnEnable) {
      state->gameObject()->SetActive(false);
      state->gameObject()->SetActive(true);
    }
    return;
  }
}

void StateManager::ActivateCurrentUI() {
  if (StateBase* current = _currentState.Get()) current->ActivateUI();
}

void StateManager::DeactivateCurrentUI() {
  if (StateBase* current = _currentState.Get()) current->DeactivateUI();
}
