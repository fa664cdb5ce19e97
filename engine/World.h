#pragma once
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/Clock.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "engine/Time.h"

namespace boost::asio {
class io_context;
}

namespace engine {

class TweenManager;
class TimerScheduler;

// One player instance: its scenes, objects, clocks, routines, timers, tweens, I/O and
// per-run values. Several worlds can live in one process (one per player in scenario tests);
// the one being stepped is Current().
class World {
 public:
  explicit World(Clock& clock, std::string name = "world");
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  static World& Current();
  static World* CurrentOrNull();
  // Makes a world current for the scope's life.
  class Scope {
   public:
    explicit Scope(World& w);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    World* _previous;
  };

  const std::string& Name() const { return _name; }
  Clock& clock() const { return _clock; }
  TimeState& time() { return _time; }
  double RealtimeSinceStartup() const { return _clock.Now() - _startClock; }
  const TimeState& time() const { return _time; }
  boost::asio::io_context& Io() { return *_io; }
  RoutineScheduler& Routines() { return *_routines; }
  TimerScheduler& Timers() { return *_timers; }
  TweenManager& Tweens() { return *_tweens; }

  // Loads the first scene at once. `beforeAwake` runs after its objects are built and before
  // any of them wakes (the load-time initialiser's moment).
  void Boot(const std::string& firstScene, const std::function<void()>& beforeAwake = {});
  // Runs one frame: scene operations and I/O, input, fixed steps, updates, routines, late
  // updates, tweens and timers, render, end of frame (deferred destruction).
  void Frame();
  // I/O: 0 polls; a positive slice lets real time pass for replies (scenario tests).
  void SetIoSlice(double seconds) { _ioSlice = seconds; }

  int TargetFrameRate() const { return _targetFrameRate; }
  void SetTargetFrameRate(int fps) { _targetFrameRate = fps; }

  // Scenes.
  AsyncOperationPtr LoadSceneAsync(const std::string& name,
                                   LoadSceneMode mode = LoadSceneMode::Additive);
  AsyncOperationPtr UnloadSceneAsync(const std::string& name);
  Scene* GetSceneByName(std::string_view name) const;
  Scene* ActiveScene() const { return _activeScene; }
  bool SetActiveScene(Scene* scene);
  std::vector<Scene*> LoadedScenes() const;
  bool MoveGameObjectToScene(GameObject* object, Scene* scene);
  // Moves a root object into the scene that is never unloaded.
  void DontDestroyOnLoad(GameObject* object);

  // First component of type T on an object active in the hierarchy, scenes in load order.
  template <class T>
  T* FindObjectOfType() const {
    for (Scene* s : LoadedScenesInOrder())
      for (GameObject* root : s->RootObjects())
        for (T* t : root->GetComponentsInChildren<T>(false))
          if (!t->IsDestroying() && !t->gameObject()->IsDestroying()) return t;
    return nullptr;
  }
  // Moves on whenever a component may have become findable (added, its object switched on, a
  // scene made): a search that found nothing holds while it has not moved.
  uint64_t FindGeneration() const { return _findGeneration; }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (Scene* s : LoadedScenesInOrder())
      for (GameObject* root : s->RootObjects())
        for (T* t : root->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
    return out;
  }

  // A per-world value of type T, created on first use (the run's "process-wide" values).
  template <class T>
  T& Service() {
    auto it = _services.find(typeid(T));
    if (it == _services.end()) it = _services.emplace(typeid(T), std::make_shared<T>()).first;
    return *std::static_pointer_cast<T>(it->second);
  }

  // Routines not owned by a component (static code).
  RoutineHandle StartRoutine(Routine routine);

  // Application pause and focus notices to every active component.
  void SendApplicationPause(bool paused);
  void SendApplicationFocus(bool focused);

  // Phase hooks for the presentation, physics and I/O layers.
  Event<>& OnInputPhase() { return _onInput; }
  Event<>& OnFixedStep() { return _onFixedStep; }
  Event<>& OnRenderPhase() { return _onRender; }
  Event<>& OnEndOfFrame() { return _onEndOfFrame; }

  // Build scopes hold back Awake/OnEnable of new objects until the outermost scope ends,
  // so a builder can set fields before the hooks run (as an editor-made scene would).
  class BuildScope {
   public:
    explicit BuildScope(World& w);
    ~BuildScope();
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;

   private:
    World& _w;
  };
  bool Building() const { return _buildDepth > 0; }

  size_t ObjectCount() const { return _objectCount; }
  // How many behaviours each per-frame hook visits: enabled ones that override it.
  struct HookCounts {
    size_t update = 0;
    size_t lateUpdate = 0;
    size_t fixedUpdate = 0;
  };
  HookCounts VisitedHooks() const;

 private:
  friend class GameObject;
  friend class Behaviour;
  friend void Destroy(Object*);
  friend void DestroyImmediate(Object*);

  struct SceneOp {
    enum class Kind { Load, Unload } kind;
    std::string name;
    LoadSceneMode mode;
    AsyncOperationPtr op;
    int stage = 0;
  };

  std::vector<Scene*> LoadedScenesInOrder() const;
  Scene* EnsureActiveScene();
  Scene* BuildScene(const std::string& name);
  void UnloadScene(Scene* scene);
  void ProcessSceneOps();
  void PollIo();
  void StartPending();
  void FlushDestroyQueue();
  void RegisterEnabled(Behaviour* b);
  void UnregisterEnabled(Behaviour* b);
  void QueueStart(Behaviour* b);
  void NoteBuilt(GameObject* o);
  void NoteBuiltComponent(Behaviour* b);
  void DestroyNow(Object* o);
  void RunDestroyHooks(GameObject* g);
  void NoteFindable() { ++_findGeneration; }

  std::string _name;
  Clock& _clock;
  TimeState _time;
  double _startClock = 0;
  double _lastClock = 0;
  double _fixedAccumulator = 0;
  bool _booted = false;
  double _ioSlice = 0;
  int _targetFrameRate = -1;

  std::unique_ptr<boost::asio::io_context> _io;
  std::unique_ptr<RoutineScheduler> _routines;
  std::unique_ptr<TimerScheduler> _timers;
  std::unique_ptr<TweenManager> _tweens;

  std::vector<std::unique_ptr<Scene>> _scenes;  // load order; DontDestroyOnLoad scene first
  Scene* _dontDestroyScene = nullptr;
  Scene* _activeScene = nullptr;
  Scene* _buildingScene = nullptr;  // roots created without a parent go here while it is built
  int _nextSceneHandle = 1;
  std::vector<SceneOp> _sceneOps;

  // Every enabled behaviour (pause and focus notices), and one list per frame hook in the order
  // they were enabled, holding only those that override it (or whose type could not tell: they
  // leave at their first visit). Nulls are compacted at the frame's end.
  std::vector<Behaviour*> _enabled;
  bool _enabledDirty = false;
  struct HookList {
    std::vector<Behaviour*> items;
    // Rows before this one are started and known to override the hook: the walk only calls
    // them. Rows are only ever added at the end, emptied, or compacted in order.
    size_t settled = 0;
    bool dirty = false;
  };
  HookList _hookLists[3];
  template <int Kind>
  void RunHook();
  void CompactHookLists();
  std::vector<Ref<Behaviour>> _pendingStart;
  std::vector<std::pair<Object*, std::shared_ptr<AliveToken>>> _destroyQueue;
  int _buildDepth = 0;
  std::vector<Ref<GameObject>> _built;
  std::vector<Ref<Behaviour>> _builtComponents;
  size_t _objectCount = 0;
  uint64_t _findGeneration = 0;

  std::unordered_map<std::type_index, std::shared_ptr<void>> _services;

  Event<> _onInput, _onFixedStep, _onRender, _onEndOfFrame;
};

}  // namespace engine
