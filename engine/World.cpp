/*
 * Steps a self-contained world: builds and unloads scenes, wakes, starts, updates and destroys
 * their objects, and advances time. Frame drives this in a fixed order: queued scene operations
 * and I/O, input, fixed steps, updates, routines, late updates, tweens and timers, then rendering,
 * deferred destruction and list compaction. Hooks can create, disable or destroy objects along the
 * way, so many lists are walked by index or moved aside first, disabled rows are nulled until the
 * frame ends, and Ref handles are tested again after calls. Boot, Frame and the destructor open a
 * Scope so that hooks find this world as the current one.
 */
#include "engine/World.h"

#include <boost/asio/io_context.hpp>
#include <chrono>

#include "engine/Log.h"
#include "engine/Timers.h"
#include "engine/Tween.h"

namespace engine {

namespace {
World* g_current = nullptr;
constexpr const char* kDontDestroyOnLoad = "DontDestroyOnLoad";
}  // namespace

World::World(Clock& clock, std::string name)
    : _name(std::move(name)),
      _clock(clock),
      _io(std::make_unique<boost::asio::io_context>()),
      _routines(std::make_unique<RoutineScheduler>(*this)),
      _timers(std::make_unique<TimerScheduler>(*this)),
      _tweens(std::make_unique<TweenManager>(*this)) {
  _startClock = _lastClock = clock.Now();
  // The first world stays current outside any Scope; a later one becomes current only through a
  // Scope while the first is there.
  if (!g_current) g_current = this;
}

World::~World() {
  {
    // Destroy hooks run during teardown and may ask for the current world, so it has to be this
    // one until the services and I/O are gone.
    Scope scope(*this);
    // Tear down in reverse load order with the usual disable and destroy hooks.
    while (!_scenes.empty()) UnloadScene(_scenes.back().get());
    _tweens.reset();
    _timers.reset();
    _routines.reset();
    _services.clear();
    _io.reset();
  }
  // The Scope has just put back the previous world, which can be this one; clearing it keeps a
  // dangling pointer out of g_current.
  if (g_current == this) g_current = nullptr;
}

// Needs a current world, since the pointer is not checked; CurrentOrNull suits callers that may
// run without one.
World& World::Current() { return *g_current; }
World* World::CurrentOrNull() { return g_current; }

World::Scope::Scope(World& w) : _previous(g_current) { g_current = &w; }
World::Scope::~Scope() { g_current = _previous; }

World::BuildScope::BuildScope(World& w) : _w(w) { ++_w._buildDepth; }

World::BuildScope::~BuildScope() {
  // Only the outermost scope wakes objects. In Boot the depth goes 1, then 2 inside BuildScene,
  // and back to 1, so beforeAwake still runs ahead of every held-back Awake.
  if (--_w._buildDepth > 0) return;
  // The lists are taken over before any hook runs. The depth is already 0, so an Awake that opens
  // a build scope fills and flushes fresh lists of its own.
  auto built = std::move(_w._built);
  auto components = std::move(_w._builtComponents);
  _w._built.clear();
  _w._builtComponents.clear();
  for (auto& r : built)
    if (auto* o = r.Get()) o->_pendingBuild = false;
  // Everything built reads as active before the first Awake runs, as in a loaded scene.
  std::vector<Ref<GameObject>> marked;
  for (auto& r : built) {
    GameObject* o = r.Get();
    if (o && o->ParentActive() && !o->PendingBuild() && o->MarkActiveTree()) marked.push_back(r);
  }
  // Checked again because a hook of an earlier object may have destroyed this one or switched it
  // off.
  for (auto& r : marked)
    if (GameObject* o = r.Get(); o && o->_activeInHierarchy) o->RunActivationHooks();
  for (auto& r : components) {
    Behaviour* b = r.Get();
    if (!b || !b->gameObject()->ActiveInHierarchy()) continue;
    b->RunAwake();
    // Awake may have deactivated its own object, so the active state is read again before
    // enabling.
    if (b->gameObject()->ActiveInHierarchy() && b->Enabled()) b->RunEnable();
  }
}

void World::NoteBuilt(GameObject* o) {
  o->_pendingBuild = true;
  _built.emplace_back(o);
}
void World::NoteBuiltComponent(Behaviour* b) { _builtComponents.emplace_back(b); }

void World::Boot(const std::string& firstScene, const std::function<void()>& beforeAwake) {
  Scope scope(*this);
  _booted = true;
  // Restarts the clock so that setup time is not counted as a frame: constructed at 10, booted at
  // 12 and first stepped at 12.5, the first raw delta is 0.5, not 2.5.
  _startClock = _lastClock = _clock.Now();
  BuildScope build(*this);
  BuildScene(firstScene);
  if (beforeAwake) beforeAwake();
}

// Gives back the active scene, making an empty loaded one on demand so that there is always a
// scene to return.
Scene* World::EnsureActiveScene() {
  if (_activeScene) return _activeScene;
  auto scene = std::make_unique<Scene>(*this, "Untitled", _nextSceneHandle++);
  scene->_loaded = true;
  NoteFindable();
  _activeScene = scene.get();
  _scenes.push_back(std::move(scene));
  return _activeScene;
}

Scene* World::BuildScene(const std::string& name) {
  const SceneRegistry::Builder* builder = SceneRegistry::Find(name);
  if (!builder) {
    Log::Error("Scene '" + name + "' couldn't be loaded: no builder is registered");
    return nullptr;
  }
  auto scene = std::make_unique<Scene>(*this, name, _nextSceneHandle++);
  Scene* raw = scene.get();
  _scenes.push_back(std::move(scene));
  raw->_loaded = true;
  NoteFindable();
  if (!_activeScene) _activeScene = raw;
  // Ends at the return, after _buildingScene is back to its outer value, so when this is the
  // outermost scope, the Awake hooks run with this scene no longer marked as being built.
  BuildScope build(*this);
  Scene* outer = std::exchange(_buildingScene, raw);
  SceneRegistry::Builder run = *builder;  // a builder may register scenes itself
  run(*raw);
  _buildingScene = outer;
  return raw;
}

// Marks and notifies the whole subtree but frees nothing; the callers release ownership
// afterwards, so parents and children still exist while these hooks run.
void World::RunDestroyHooks(GameObject* g) {
  g->_destroying = true;
  for (size_t i = 0; i < g->_components.size(); ++i) {
    Behaviour* c = g->_components[i].get();
    c->_destroying = true;
    c->RunDestroy();
  }
  g->NotifyDestroyed();
  // Parents before children; index loops because hooks may change the lists.
  for (size_t i = 0; i < g->_children.size(); ++i) RunDestroyHooks(g->_children[i].get());
}

void World::UnloadScene(Scene* scene) {
  if (!scene) return;
  scene->_unloading = true;
  // All roots are deactivated before the first destroy hook runs, so disabling is finished across
  // the scene by then.
  for (size_t i = 0; i < scene->_roots.size(); ++i) scene->_roots[i]->Deactivate();
  for (size_t i = 0; i < scene->_roots.size(); ++i) RunDestroyHooks(scene->_roots[i].get());
  scene->_loaded = false;
  if (_activeScene == scene) _activeScene = nullptr;
  if (_dontDestroyScene == scene) _dontDestroyScene = nullptr;
  if (_buildingScene == scene) _buildingScene = nullptr;
  for (size_t i = 0; i < _scenes.size(); ++i)
    if (_scenes[i].get() == scene) {
      // Ownership leaves the vector before the scene is freed, so code reached from its destructor
      // sees a list without it.
      auto owned = std::move(_scenes[i]);
      _scenes.erase(_scenes.begin() + i);
      owned.reset();
      break;
    }
  // Falls back to the earliest loaded scene other than the persistent one; with none left, the
  // active scene stays null.
  if (!_activeScene)
    for (auto& s : _scenes)
      if (s.get() != _dontDestroyScene && s->_loaded) {
        _activeScene = s.get();
        break;
      }
}

// Only queues the load; ProcessSceneOps does it at the start of a frame. An unknown name gives an
// operation that is already done and whose completed event is not raised, so callers need to look
// at isDone.
AsyncOperationPtr World::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
  auto op = std::make_shared<AsyncOperation>();
  if (!SceneRegistry::Has(name)) {
    Log::Error("Scene '" + name + "' couldn't be loaded: no builder is registered");
    op->isDone = true;
    op->progress = 1;
    return op;
  }
  _sceneOps.push_back(SceneOp{SceneOp::Kind::Load, name, mode, op, 0});
  return op;
}

// The name is looked up when the operation is processed, so a load and then an unload of the same
// scene can be queued together.
AsyncOperationPtr World::UnloadSceneAsync(const std::string& name) {
  auto op = std::make_shared<AsyncOperation>();
  _sceneOps.push_back(SceneOp{SceneOp::Kind::Unload, name, LoadSceneMode::Additive, op, 0});
  return op;
}

void World::ProcessSceneOps() {
  // The count is fixed on entry: operations queued by hooks or completed handlers wait for the
  // next frame. Finished entries are erased, so i stays at 0.
  size_t n = _sceneOps.size();
  size_t i = 0;
  while (i < n && i < _sceneOps.size()) {
    SceneOp& cur = _sceneOps[i];
    AsyncOperationPtr op = cur.op;
    if (cur.kind == SceneOp::Kind::Unload) {
      Scene* s = GetSceneByName(cur.name);
      // The name is copied because the erase below invalidates cur. The entry goes before the
      // unload, whose hooks may append to the queue.
      std::string name = cur.name;
      _sceneOps.erase(_sceneOps.begin() + i);
      --n;
      if (s && s == _dontDestroyScene) {
        Log::Error("Scene '" + name +
                   "' holds the objects that outlive scene changes and is never unloaded");
      } else if (s) {
        UnloadScene(s);
      } else {
        Log::Warning("Scene '" + name + "' couldn't be unloaded: it is not loaded");
      }
      op->progress = 1;
      op->isDone = true;
      op->completed();
      continue;
    }
    op->progress = 0.9f;
    if (!op->allowSceneActivation) return;  // held: later operations wait behind it
    std::string name = cur.name;
    LoadSceneMode mode = cur.mode;
    _sceneOps.erase(_sceneOps.begin() + i);
    --n;
    if (mode == LoadSceneMode::Single) {
      // UnloadScene erases from _scenes, so the scenes to drop are collected first. They go before
      // the new one is built, and the persistent scene stays.
      std::vector<Scene*> old;
      for (auto& s : _scenes)
        if (s.get() != _dontDestroyScene) old.push_back(s.get());
      for (Scene* s : old) UnloadScene(s);
    }
    Scene* built = BuildScene(name);
    if (built && mode == LoadSceneMode::Single) _activeScene = built;
    op->progress = 1;
    op->isDone = true;
    op->completed();
  }
}

Scene* World::GetSceneByName(std::string_view name) const {
  for (auto& s : _scenes)
    if (s->_loaded && s->Name() == name) return s.get();
  return nullptr;
}

bool World::SetActiveScene(Scene* scene) {
  if (!scene || !scene->_loaded || scene == _dontDestroyScene) return false;
  _activeScene = scene;
  return true;
}

std::vector<Scene*> World::LoadedScenes() const { return LoadedScenesInOrder(); }

std::vector<Scene*> World::LoadedScenesInOrder() const {
  std::vector<Scene*> out;
  for (auto& s : _scenes)
    if (s->_loaded) out.push_back(s.get());
  return out;
}

bool World::MoveGameObjectToScene(GameObject* object, Scene* scene) {
  // Null arguments and a move to the same scene return false quietly; the refusals below are
  // logged.
  if (!object || !scene || object->GetScene() == scene) return false;
  if (object->Parent() || &scene->world() != this || !scene->_loaded || scene->_unloading) {
    Log::Error(
        "MoveGameObjectToScene: only a root object can move, into a loaded scene of its own world");
    return false;
  }
  auto self = object->Detach();
  if (!self) return false;
  object->SetSceneRecursive(scene);
  scene->_roots.push_back(std::move(self));
  NoteFindable();
  return true;
}

void World::DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  while (object->Parent()) object = object->Parent();
  if (!_dontDestroyScene) {
    auto scene = std::make_unique<Scene>(*this, kDontDestroyOnLoad, _nextSceneHandle++);
    scene->_loaded = true;
    NoteFindable();
    _dontDestroyScene = scene.get();
    // At the front it is visited first by searches, and the destructor, which unloads from the
    // back, reaches it last.
    _scenes.insert(_scenes.begin(), std::move(scene));
  }
  MoveGameObjectToScene(object, _dontDestroyScene);
}

RoutineHandle World::StartRoutine(Routine routine) {
  Scope scope(*this);
  return _routines->Start(std::move(routine), nullptr);
}

namespace {
constexpr uint8_t HookBit(int kind) { return static_cast<uint8_t>(1u << kind); }
constexpr size_t kHookPrefetchAhead = 16;
}  // namespace

void World::RegisterEnabled(Behaviour* b) {
  // Each behaviour remembers its row in every list, so that disabling it needs no search.
  b->_registryIndex = static_cast<int32_t>(_enabled.size());
  _enabled.push_back(b);
  for (int k = 0; k < Behaviour::kHookKinds; ++k) {
    // A set bit means the type is known not to override that hook: for kind 2 the bit is 4, and
    // the behaviour stays out of the FixedUpdate list.
    if (b->_absentHooks & HookBit(k)) continue;
    auto& items = _hookLists[k].items;
    b->_hookIndex[k] = static_cast<int32_t>(items.size());
    items.push_back(b);
  }
}

// Rows are nulled, not erased, because this can happen while RunHook walks the list and the other
// rows' stored indices must stay right. CompactHookLists closes the gaps later.
void World::UnregisterEnabled(Behaviour* b) {
  if (b->_registryIndex >= 0 && b->_registryIndex < static_cast<int32_t>(_enabled.size()) &&
      _enabled[b->_registryIndex] == b)
    _enabled[b->_registryIndex] = nullptr;
  b->_registryIndex = -1;
  _enabledDirty = true;
  for (int k = 0; k < Behaviour::kHookKinds; ++k) {
    int32_t i = b->_hookIndex[k];
    auto& list = _hookLists[k];
    if (i >= 0 && i < static_cast<int32_t>(list.items.size()) && list.items[i] == b) {
      list.items[i] = nullptr;
      list.dirty = true;
    }
    b->_hookIndex[k] = -1;
  }
}

// Kind 0 is Update, 1 LateUpdate, 2 FixedUpdate, as the hook bits. Behaviours enabled during
// the pass wait for the next one.
template <int Kind>
void World::RunHook() {
  constexpr uint8_t bit = HookBit(Kind);
  const auto call = [](Behaviour* b) {
    if constexpr (Kind == 0) b->Update();
    if constexpr (Kind == 1) b->LateUpdate();
    if constexpr (Kind == 2) b->FixedUpdate();
  };
  auto& list = _hookLists[Kind];
  // Rows are read through the list by index each time, since a hook that enables a behaviour can
  // make the vector reallocate.
  const size_t n = list.items.size();
  const size_t settled = std::min(list.settled, n);
  size_t i = 0;
  // The rows of every frame: a call each, nothing read after it.
  for (; i < settled; ++i) {
    // Behaviours live apart on the heap: fetch a few ahead, the line of the vtable pointer and
    // the one where a derived type's own fields begin, so that the walk is not a miss each.
    if (i + kHookPrefetchAhead < n)
      if (const Behaviour* ahead = list.items[i + kHookPrefetchAhead]) {
        __builtin_prefetch(ahead);
        __builtin_prefetch(reinterpret_cast<const char*>(ahead) + sizeof(Behaviour));
      }
    if (Behaviour* b = list.items[i]) call(b);
  }
  // Rows enabled since: not started yet, or maybe the empty default. The settled part grows
  // over every row from its end that has passed both.
  bool settling = true;
  for (; i < n; ++i) {
    Behaviour* b = list.items[i];
    if (b) {
      if (!b->_started) {
        // An unstarted row stops the settled part from growing, though later rows are still
        // called. With 4 settled, row 4 started, row 5 not and row 6 started, rows 4 and 6 are
        // called and settled becomes 5.
        settling = false;
        continue;
      }
      call(b);
      // An empty default cannot have destroyed its behaviour; a destroyed one reads null here.
      if (list.items[i] == b && (b->_absentHooks & bit)) {
        list.items[i] = nullptr;
        b->_hookIndex[Kind] = -1;
        list.dirty = true;
      }
    }
    if (settling) list.settled = i + 1;
  }
}

World::HookCounts World::VisitedHooks() const {
  size_t counts[Behaviour::kHookKinds] = {};
  for (int k = 0; k < Behaviour::kHookKinds; ++k)
    for (const Behaviour* b : _hookLists[k].items) counts[k] += b ? 1 : 0;
  return {counts[0], counts[1], counts[2]};
}

// Closes the gaps in order and rewrites the stored indices. It moves rows, so it must not run
// during a RunHook pass.
void World::CompactHookLists() {
  if (_enabledDirty) {
    size_t w = 0;
    for (size_t r = 0; r < _enabled.size(); ++r)
      if (Behaviour* b = _enabled[r]) {
        b->_registryIndex = static_cast<int32_t>(w);
        _enabled[w++] = b;
      }
    _enabled.resize(w);
    _enabledDirty = false;
  }
  for (int k = 0; k < Behaviour::kHookKinds; ++k) {
    auto& list = _hookLists[k];
    if (!list.dirty) continue;
    size_t w = 0;
    size_t settled = 0;
    for (size_t r = 0; r < list.items.size(); ++r)
      if (Behaviour* b = list.items[r]) {
        b->_hookIndex[k] = static_cast<int32_t>(w);
        list.items[w++] = b;
        // Settled shrinks by the nulls before it: for A, null, B, C with 3 settled, the result is
        // A, B, C with 2 settled.
        if (r < list.settled) settled = w;
      }
    list.items.resize(w);
    list.settled = settled;
    list.dirty = false;
  }
}

void World::QueueStart(Behaviour* b) {
  if (b->_startQueued) return;
  b->_startQueued = true;
  _pendingStart.emplace_back(b);
}

void World::StartPending() {
  // A Start may enable further behaviours, which queue themselves; the loop goes on until none are
  // left, so they start in this same call.
  while (!_pendingStart.empty()) {
    auto pending = std::move(_pendingStart);
    _pendingStart.clear();
    for (auto& r : pending) {
      Behaviour* b = r.Get();
      if (!b) continue;
      // Cleared before the checks, so that a behaviour skipped as inactive can be queued again.
      b->_startQueued = false;
      if (b->_started) continue;
      if (!b->IsActiveAndEnabled()) {
        continue;  // queued again when it is next enabled
      }
      // Set before the call, so a Start that gets its behaviour queued again does not run twice.
      b->_started = true;
      b->Start();
    }
  }
}

void World::PollIo() {
  // An io_context that ran out of work is stopped, and would return at once from later polls
  // without this.
  _io->restart();
  if (_ioSlice > 0)
    _io->run_for(std::chrono::microseconds(static_cast<int64_t>(_ioSlice * 1e6)));
  else
    _io->poll();
}

void World::FlushDestroyQueue() {
  for (size_t i = 0; i < _destroyQueue.size(); ++i) {
    // The pair is copied because destroying can append to the queue and reallocate it; such
    // additions are handled in this same pass. The token shows whether the object is already gone,
    // for instance along with its parent.
    auto [obj, token] = _destroyQueue[i];
    if (token->alive) DestroyNow(obj);
  }
  _destroyQueue.clear();
}

void World::DestroyNow(Object* o) {
  if (auto* g = dynamic_cast<GameObject*>(o)) {
    Ref<GameObject> alive(g);
    g->_destroying = true;
    g->Deactivate();
    // A hook may have destroyed the object already, so the handle is tested after each step that
    // runs hooks.
    if (!alive) return;
    RunDestroyHooks(g);
    if (!alive) return;
    auto self = g->Detach();
    self.reset();
  } else if (auto* b = dynamic_cast<Behaviour*>(o)) {
    Ref<Behaviour> alive(b);
    b->_destroying = true;
    b->RunDestroy();
    if (!alive) return;
    auto& list = b->gameObject()->_components;
    for (size_t i = 0; i < list.size(); ++i)
      if (list[i].get() == b) {
        // Held until the erase is done, so the component's destructor runs when the list no longer
        // contains it.
        auto owned = std::move(list[i]);
        list.erase(list.begin() + i);
        break;
      }
  }
}

void World::SendApplicationPause(bool paused) {
  Scope scope(*this);
  auto snapshot = _enabled;
  for (Behaviour* b : snapshot)
    if (b && b->IsActiveAndEnabled()) b->OnApplicationPause(paused);
}

void World::SendApplicationFocus(bool focused) {
  Scope scope(*this);
  auto snapshot = _enabled;
  for (Behaviour* b : snapshot)
    if (b && b->IsActiveAndEnabled()) b->OnApplicationFocus(focused);
}

void World::Frame() {
  Scope scope(*this);
  double now = _clock.Now();
  double raw = now - _lastClock;
  // A clock that steps backwards counts as no time passed.
  if (raw < 0) raw = 0;
  _lastClock = now;
  _time.realtimeSinceStartup = now - _startClock;
  _time.unscaledDeltaTime = raw;
  _time.unscaledTime += raw;
  // The cap applies before scaling, and unscaled time is not capped: a raw 0.5 with a maximum of
  // 0.1 and a scale of 2 gives 0.2.
  _time.deltaTime = std::min(raw, _time.maximumDeltaTime) * _time.timeScale;
  _time.time += _time.deltaTime;
  ++_time.frameCount;

  ProcessSceneOps();
  PollIo();
  _onInput();

  // The remainder carries over to later frames: 0.05 with steps of 0.02 runs two steps and keeps
  // 0.01. The test for a positive step below prevents an endless loop.
  _fixedAccumulator += _time.deltaTime;
  // The epsilon lets thirty steps of 1/30 s make fifty fixed steps of 0.02 s, as sixty would.
  while (_fixedAccumulator + kTimeEpsilon >= _time.fixedDeltaTime && _time.fixedDeltaTime > 0) {
    // Repeated for each step, since RunHook skips unstarted behaviours and the previous step may
    // have enabled some.
    StartPending();
    _time.inFixedStep = true;
    RunHook<2>();
    _onFixedStep();
    _time.fixedTime += _time.fixedDeltaTime;
    _fixedAccumulator -= _time.fixedDeltaTime;
    _time.inFixedStep = false;
  }

  StartPending();
  RunHook<0>();
  _routines->Update();
  RunHook<1>();
  _tweens->Update();
  _timers->Update();
  _onRender();
  // Queued objects last through routines, tweens, timers and rendering. Destroying them can null
  // hook rows, which the compaction below then removes.
  FlushDestroyQueue();
  _onEndOfFrame();
  CompactHookLists();
}

}  // namespace engine
