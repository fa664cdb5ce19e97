#pragma once
#include <any>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "frame/scenes/FadeManager.h"
#include "frame/util/ObjectExtension.h"
#include "frame/scenes/SceneData.h"
#include "frame/scenes/SceneType.h"
#include "frame/scenes/SingletonMonoBehaviour.h"

// Owns the table of content scenes and carries out every change from one to the next.
class MySceneManager : public SingletonMonoBehaviour<MySceneManager> {
 public:
  // Each callee gets the continuation and calls it exactly once when it is ready.
  using PreChangeSceneEvent = engine::Event<SceneType, SceneType, std::function<void()>>;
  // Music requests: name, loop, volume (-1: the default), delay in seconds. The audio manager
  // listens here.
  using PlayBgmEvent = engine::Event<const std::string&, bool, float, float>;

  MySceneManager();

  // The content scenes, in table order; every row additive, with no label, picture or music.
  static std::map<SceneType, SceneData> DefaultSceneTable();
  // Adds a game's scene to the table of every scene manager made from now on (the game
  // catalogue does, for games the table does not name yet); a type it has already is kept.
  static void AddSceneRow(SceneType scene, const std::string& sceneName);

  // A change asked for while another runs waits for it and then replaces its result, so that
  // one content scene is loaded at the end.
  void ChangeScene(SceneType scene, std::function<void()> onComplete = {}, bool force = false,
                   FadeManager::FadeColorType fadeType = FadeManager::FadeColorType::None);
  void BackPreviousScene(std::function<void()> onComplete = {},
                         FadeManager::FadeColorType fadeType = FadeManager::FadeColorType::None);
  void UpdateBackground(std::function<void()> onComplete = {});
  void UpdateBackground(SceneType scene, std::function<void()> onComplete = {});

  void SetNextSceneParams(std::vector<std::any> args) { _nextSceneParams = std::move(args); }
  const std::vector<std::any>& GetSceneParams() const { return _nextSceneParams; }
  template <class T>
  T GetSceneParam() const {
    if (_nextSceneParams.empty()) return T{};
    if (const T* value = std::any_cast<T>(&_nextSceneParams.front())) return *value;
    return T{};
  }
  template <class T>
  T CopySceneParam(bool deleteParams = false) {
    T copy{};
    if (!_nextSceneParams.empty())
      if (const T* value = std::any_cast<T>(&_nextSceneParams.front()))
        copy = ObjectExtension::DeepClone(*value);
    if (deleteParams) _nextSceneParams.clear();
    return copy;
  }

  SceneType CurrentSceneType() const { return _currentScene; }
  SceneType PreviousSceneType() const;
  engine::Scene* CurrentScene() const;
  bool IsBackScene() const { return _isBackScene; }
  void SetIsBackScene(bool isBackScene) { _isBackScene = isBackScene; }
  PreChangeSceneEvent& PreChangeSceneListener() { return _preChangeSceneListener; }
  const std::function<void(SceneType)>& ChangeSceneListener() const { return _changeSceneListener; }
  void SetChangeSceneListener(std::function<void(SceneType)> listener) {
    _changeSceneListener = std::move(listener);
  }
  PlayBgmEvent& PlayBgmListener() { return _playBgmListener; }

  std::string GetCurrentSceneBGMName() const;
  // The table's row of a scene; null for a value without one.
  const SceneData* GetSceneData(SceneType scene) const;
  const std::map<SceneType, SceneData>& SceneDataDict() const { return _sceneDataDict; }
  const std::vector<SceneType>& SceneStack() const { return _sceneStack; }
  bool IsChanging() const { return _isChanging; }

 protected:
  void Awake() override;
  // For harness subclasses that stand in scenes of their own.
  std::map<SceneType, SceneData>& MutableSceneDataDict() { return _sceneDataDict; }

 private:
  // Holds `change` back while another change runs; false when it may start now.
  bool waitForRunningChange(std::function<void()> change);
  // Ends the running change: the next waiting change starts, then `onComplete` runs.
  std::function<void()> finishChange(std::function<void()> onComplete);
  void afterPreChange(SceneType scene, std::function<void()> onComplete, bool force, bool isBack);
  void showSceneBackground(const SceneData& data, std::function<void()> next);
  void callPreChangeListeners(SceneType current, SceneType next, std::function<void()> then);
  void fadeOut(FadeManager::FadeColorType fadeType, std::function<void()> then);
  engine::Routine loadSceneRoutine(SceneData data, std::function<void()> onComplete, bool isBack,
                                   bool force);
  // Releasing the assets nothing uses: our content stays loaded for the run, so it is done.
  static engine::AsyncOperationPtr UnloadUnusedAssets();

  std::map<SceneType, SceneData> _sceneDataDict;
  SceneType _currentScene = SceneType::Entry;
  std::vector<SceneType> _sceneStack;
  bool _isBackScene = false;
  bool _isChanging = false;
  std::deque<std::function<void()>> _waitingChanges;
  PreChangeSceneEvent _preChangeSceneListener;
  std::function<void(SceneType)> _changeSceneListener;
  std::vector<std::any> _nextSceneParams;
  PlayBgmEvent _playBgmListener;
};
