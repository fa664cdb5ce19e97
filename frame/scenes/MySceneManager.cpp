/*
 * Moves the player between content scenes, one change at a time. ChangeScene and BackPreviousScene
 * pass through the same chain of callbacks: fade out, pre-change listeners, background, and then a
 * routine that unloads the old scene, loads the new one and calls the completion. Requests made
 * while _isChanging is set wait in a queue, which the callback from finishChange works off.
 * _sceneStack records the scenes entered and so gives the way back. The callbacks hold a reference
 * to the manager and test it, since it may be gone by the time they run.
 */
#include "frame/scenes/MySceneManager.h"

#include <memory>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Timers.h"
#include "engine/World.h"
#include "frame/scenes/BackgroundManager.h"

namespace {

SceneData Row(const char* unitySceneName) {
  SceneData data;
  data.unitySceneName = unitySceneName;
  return data;
}

// A local static is built on first use, so AddSceneRow also works during the static initialisation
// of other files.
std::map<SceneType, SceneData>& AddedRows() {
  static std::map<SceneType, SceneData> rows;
  return rows;
}

}  // namespace

// Call this before the manager is constructed, because it takes its copy of the table then. A
// second row for the same type is ignored.
void MySceneManager::AddSceneRow(SceneType scene, const std::string& sceneName) {
  AddedRows().emplace(scene, Row(sceneName.c_str()));
}

std::map<SceneType, SceneData> MySceneManager::DefaultSceneTable() {
  std::map<SceneType, SceneData> table;
  table[SceneType::Entry] = Row("EntryScene");
  table[SceneType::KestronaDummy] = Row("KestronaDummyScene");
  table[SceneType::Game] = Row("GameScene");
  table[SceneType::Whiteboard] = Row("WhiteboardScene");
  table[SceneType::MemoryGame] = Row("MemoryGameScene");
  table[SceneType::Speed] = Row("SpeedScene");
  table[SceneType::Roulette] = Row("RouletteScene");
  table[SceneType::Zorbek] = Row("ZorbekScene");
  table[SceneType::BuzzerQuiz] = Row("BuzzerQuizScene");
  table[SceneType::DrawingQuiz] = Row("DrawingQuizScene");
  table[SceneType::Martial] = Row("MartialScene");
  table[SceneType::Quorvel] = Row("QuorvelScene");
  table[SceneType::WorkTimer] = Row("WorkTimerScene");
  table[SceneType::MartialRoomMatchingDev] = Row("MartialRoomMatchingDevScene");
  table[SceneType::SpeedSandbox] = Row("SpeedSceneSandbox");
  table[SceneType::DrawingQuizSandbox] = Row("DrawingQuizSandboxScene");
  // emplace keeps an existing entry, so an added row cannot replace a built-in one.
  for (const auto& [type, data] : AddedRows()) table.emplace(type, data);
  return table;
}

MySceneManager::MySceneManager() : _sceneDataDict(DefaultSceneTable()) {}

void MySceneManager::Awake() {
  SingletonMonoBehaviour<MySceneManager>::Awake();
  _currentScene = SceneType::Entry;
}

const SceneData* MySceneManager::GetSceneData(SceneType scene) const {
  auto it = _sceneDataDict.find(scene);
  return it == _sceneDataDict.end() ? nullptr : &it->second;
}

// The top of the stack is the current scene, so the previous one lies just below: [Game, Speed]
// gives Game. Awake makes Entry current without pushing it, so after the first change there is
// still no previous scene.
SceneType MySceneManager::PreviousSceneType() const {
  if (_sceneStack.size() < 2) return SceneType::None;
  return _sceneStack[_sceneStack.size() - 2];
}

engine::Scene* MySceneManager::CurrentScene() const { return world().ActiveScene(); }

std::string MySceneManager::GetCurrentSceneBGMName() const {
  const SceneData* data = GetSceneData(_currentScene);
  return data ? data->bgmName : std::string();
}

// Returns true when the change was queued; the caller must then return at once. The queued call
// later runs the whole request again, so its checks see the state of that moment.
bool MySceneManager::waitForRunningChange(std::function<void()> change) {
  if (!_isChanging) return false;
  engine::Log::Info("ChangeScene: waits for the change in progress");
  _waitingChanges.push_back(std::move(change));
  return true;
}

// Wraps the caller's callback so that the end of a change releases the manager. Waiting changes
// get their turn before onComplete, so a change requested by onComplete queues behind one that has
// just started.
std::function<void()> MySceneManager::finishChange(std::function<void()> onComplete) {
  engine::Ref<MySceneManager> self(this);
  return [self, onComplete = std::move(onComplete)] {
    if (self) {
      self->_isChanging = false;
      // A waiting change with nothing to load does not run: the one after it may start.
      while (self && !self->_isChanging && !self->_waitingChanges.empty()) {
        // Taken off the queue before it runs, because the call can add to the queue or reach this
        // loop again.
        std::function<void()> next = std::move(self->_waitingChanges.front());
        self->_waitingChanges.pop_front();
        next();
      }
    }
    if (onComplete) onComplete();
  };
}

void MySceneManager::ChangeScene(SceneType scene, std::function<void()> onComplete, bool force,
                                 FadeManager::FadeColorType fadeType) {
  engine::Ref<MySceneManager> self(this);
  if (waitForRunningChange([self, scene, onComplete, force, fadeType]() mutable {
        if (self) self->ChangeScene(scene, std::move(onComplete), force, fadeType);
      }))
    return;
  // The target may have become current while the request waited. The callback still comes, but a
  // frame later rather than inside this call.
  if (scene == _currentScene && !force) {
    engine::rx::NextFrame([onComplete = std::move(onComplete)] {
      if (onComplete) onComplete();
    }).AddTo(this);
    return;
  }
  const SceneData* row = GetSceneData(scene);
  if (!row) {
    engine::Log::Error("ChangeScene: no scene of type " + std::to_string(static_cast<int>(scene)));
    return;
  }
  bool single = row->loadSceneMode == engine::LoadSceneMode::Single;
  // Set after the last early return, because it is the callback made on the next line that clears
  // it.
  _isChanging = true;
  onComplete = finishChange(std::move(onComplete));
  fadeOut(fadeType, [self, scene, single, force, onComplete = std::move(onComplete)]() mutable {
    if (!self) return;
    self->_isBackScene = false;
    auto then = [self, scene, force, onComplete = std::move(onComplete)]() mutable {
      if (self) self->afterPreChange(scene, std::move(onComplete), force, false);
    };
    // On the way forward just a Single load is announced to the listeners; BackPreviousScene calls
    // them for either load mode.
    if (single && !self->_preChangeSceneListener.Empty())
      self->callPreChangeListeners(self->_currentScene, scene, std::move(then));
    else
      then();
  });
}

void MySceneManager::BackPreviousScene(std::function<void()> onComplete,
                                       FadeManager::FadeColorType fadeType) {
  engine::Ref<MySceneManager> self(this);
  if (waitForRunningChange([self, onComplete, fadeType]() mutable {
        if (self) self->BackPreviousScene(std::move(onComplete), fadeType);
      }))
    return;
  // A single entry is the current scene itself, so there is nothing to go back to.
  if (_sceneStack.size() <= 1) {
    engine::rx::NextFrame([onComplete = std::move(onComplete)] {
      if (onComplete) onComplete();
    }).AddTo(this);
    return;
  }
  _isChanging = true;
  onComplete = finishChange(std::move(onComplete));
  fadeOut(fadeType, [self, onComplete = std::move(onComplete)]() mutable {
    if (!self) return;
    self->_isBackScene = true;
    // Read while the scene being left is still on top of the stack; it is popped once the target
    // has loaded.
    SceneType target = self->PreviousSceneType();
    self->callPreChangeListeners(
        self->_currentScene, target, [self, target, onComplete = std::move(onComplete)]() mutable {
          if (self) self->afterPreChange(target, std::move(onComplete), false, true);
        });
  });
}

void MySceneManager::fadeOut(FadeManager::FadeColorType fadeType, std::function<void()> then) {
  FadeManager* fade = FadeManager::Instance();
  if (fadeType == FadeManager::FadeColorType::None || !fade) {
    then();
    return;
  }
  fade->FadeOut(fadeType, FadeManager::DefaultDuration, std::move(then));
}

// Holds the change until the listeners have continued. With three of them the counter goes 3, 2,
// 1, 0, and the third call runs then. A listener that does not continue keeps the change waiting.
void MySceneManager::callPreChangeListeners(SceneType current, SceneType next,
                                            std::function<void()> then) {
  size_t callees = _preChangeSceneListener.Count();
  if (callees == 0) {
    then();
    return;
  }
  // Shared ownership keeps the counter and the continuation alive for listeners that continue
  // after this function has returned.
  auto remaining = std::make_shared<size_t>(callees);
  auto go = std::make_shared<std::function<void()>>(std::move(then));
  _preChangeSceneListener.Invoke(current, next, [remaining, go] {
    if (*remaining == 0) return;  // a callee that continues twice counts once
    if (--*remaining == 0) (*go)();
  });
}

void MySceneManager::afterPreChange(SceneType scene, std::function<void()> onComplete, bool force,
                                    bool isBack) {
  const SceneData* row = GetSceneData(scene);
  if (!row) return;
  // Copied, because the background and the load go on after this function has returned.
  SceneData data = *row;
  engine::Ref<MySceneManager> self(this);
  showSceneBackground(
      data, [self, scene, data, force, isBack, onComplete = std::move(onComplete)]() mutable {
        if (!self) return;
        // From here on the target counts as current although it is not loaded yet. A forward
        // change is pushed now; a step back pushes nothing.
        self->_currentScene = scene;
        if (!isBack) self->_sceneStack.push_back(scene);
        if (!data.bgmName.empty()) self->_playBgmListener.Invoke(data.bgmName, true, -1.0f, 0.0f);
        self->StartRoutine(self->loadSceneRoutine(data, std::move(onComplete), isBack, force));
      });
}

// An empty background name hides the present background instead of keeping it. Without a name or a
// manager, next runs at once; otherwise ShowBackground receives it as its completion.
void MySceneManager::showSceneBackground(const SceneData& data, std::function<void()> next) {
  BackgroundManager* background = BackgroundManager::Instance();
  if (data.backgroundName.empty()) {
    if (background) background->HideBackground();
    next();
    return;
  }
  if (!background) {
    next();
    return;
  }
  background->ShowBackground(data.backgroundName, false, std::move(next));
}

void MySceneManager::UpdateBackground(std::function<void()> onComplete) {
  UpdateBackground(_currentScene, std::move(onComplete));
}

void MySceneManager::UpdateBackground(SceneType scene, std::function<void()> onComplete) {
  const SceneData* row = GetSceneData(scene);
  if (!row) return;
  showSceneBackground(*row, [onComplete = std::move(onComplete)] {
    if (onComplete) onComplete();
  });
}

// The operation is returned already finished, so the wait at the start of loadSceneRoutine costs
// no frame.
engine::AsyncOperationPtr MySceneManager::UnloadUnusedAssets() {
  auto op = std::make_shared<engine::AsyncOperation>();
  op->progress = 1;
  op->isDone = true;
  return op;
}

// The parameters are taken by value because the coroutine outlives its caller across each
// co_await.
engine::Routine MySceneManager::loadSceneRoutine(SceneData data, std::function<void()> onComplete,
                                                 bool isBack, bool force) {
  engine::AsyncOperationPtr release = UnloadUnusedAssets();
  while (release->progress < 0.9f) co_await engine::NextFrame{};

  engine::World& w = world();
  engine::Scene* active = w.ActiveScene();
  std::string activeName = active ? active->Name() : std::string();

  // Going forward, this becomes the active scene, unless that scene holds this manager. Going
  // back, it is set just for a scene that was loaded additively.
  std::string leaving;
  if (!isBack) {
    // The scene that holds the resident managers is never unloaded.
    if (active && active != gameObject()->GetScene()) leaving = activeName;
  } else if (!_sceneStack.empty()) {
    // The stack still has the scene being left on top, whereas _currentScene already names the
    // target.
    const SceneData* left = GetSceneData(_sceneStack.back());
    if (left && left->loadSceneMode == engine::LoadSceneMode::Additive)
      leaving = left->unitySceneName;
  }
  // The unload finishes before the load starts, so that a forced reload does not find the old copy
  // under the same name further down.
  if (!leaving.empty() && w.GetSceneByName(leaving)) {
    engine::AsyncOperationPtr unload = w.UnloadSceneAsync(leaving);
    while (unload && !unload->isDone) co_await engine::NextFrame{};
  }

  engine::AsyncOperationPtr load = w.LoadSceneAsync(data.unitySceneName, data.loadSceneMode);
  // Activation is held back so that _changeSceneListener runs once loading has reached 0.9 but
  // before the scene activates.
  load->allowSceneActivation = false;
  while (load->progress < 0.9f) co_await engine::NextFrame{};

  if (_changeSceneListener) _changeSceneListener(_currentScene);

  load->allowSceneActivation = true;
  while (!load->isDone) co_await engine::NextFrame{};

  // The next forward change unloads the active scene, so the new one has to be made active here.
  w.SetActiveScene(w.GetSceneByName(data.unitySceneName));
  // Popped before onComplete, which can start a waiting change that reads the stack: [Game, Speed]
  // is [Game] by then.
  if (isBack && !_sceneStack.empty()) _sceneStack.pop_back();
  if (onComplete) onComplete();
}
