/*
 * Keeps a tree of objects owned through unique_ptr lists: a node sits in its parent's child list
 * or, as a root, in its scene's root list. Creating, moving and switching nodes lead to the same
 * two passes, one that marks the whole subtree and one that runs component hooks, so a hook sees
 * the subtree already marked. While the world is building, new objects and components are reported
 * to it instead of running hooks here. Destroy marks a subtree at once and queues its top object,
 * whereas DestroyImmediate hands the object straight to the world.
 */
#include "engine/GameObject.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/World.h"

namespace engine {

GameObject::GameObject(std::string name, World& world) : _name(std::move(name)), _world(&world) {
  ++_world->_objectCount;
}

GameObject::~GameObject() {
  // Children and components go first so that their handles die before ours.
  _children.clear();
  _components.clear();
  // The world is still written to here, so it must outlive the objects it counts.
  --_world->_objectCount;
}

GameObject* GameObject::Create(std::string name, GameObject* parent) {
  if (!parent) {
    World& w = World::Current();
    // A builder's roots go to the scene being built, other roots to the active scene.
    Scene* s = w._buildingScene ? w._buildingScene : w.EnsureActiveScene();
    return Create(std::move(name), *s);
  }
  World& w = parent->world();
  auto obj = std::unique_ptr<GameObject>(new GameObject(std::move(name), w));
  GameObject* raw = obj.get();
  raw->_parent = parent;
  raw->_scene = parent->_scene;
  // The parent owns the object before any hook runs, so a hook that walks the tree finds it in
  // place.
  parent->_children.push_back(std::move(obj));
  if (w.Building())
    w.NoteBuilt(raw);
  else if (raw->ParentActive())
    raw->Activate();
  return raw;
}

GameObject* GameObject::Create(std::string name, Scene& scene) {
  World& w = scene.world();
  auto obj = std::unique_ptr<GameObject>(new GameObject(std::move(name), w));
  GameObject* raw = obj.get();
  raw->_scene = &scene;
  scene._roots.push_back(std::move(obj));
  if (w.Building())
    w.NoteBuilt(raw);
  else if (raw->ParentActive())
    raw->Activate();
  return raw;
}

bool GameObject::ParentActive() const {
  if (_parent) return _parent->_activeInHierarchy;
  // A root has no parent to ask, so its scene stands in: the root can be active only while that
  // scene is loaded and not unloading.
  return _scene && _scene->_loaded && !_scene->_unloading;
}

// An unfinished build anywhere above also holds activation back, so the check climbs to the root.
bool GameObject::PendingBuild() const {
  for (const GameObject* o = this; o; o = o->_parent)
    if (o->_pendingBuild) return true;
  return false;
}

void GameObject::SetActive(bool active) {
  if (_activeSelf == active) return;
  _activeSelf = active;
  if (active) {
    // Under an inactive parent only the flag changes; the object is switched on later, when the
    // parent's MarkActiveTree reaches it.
    if (ParentActive() && !PendingBuild()) Activate();
  } else {
    Deactivate();
  }
}

void GameObject::Activate() {
  if (MarkActiveTree()) RunActivationHooks();
}

bool GameObject::MarkActiveTree() {
  // Stopping here also skips the children, so an object with its own flag off keeps its whole
  // branch inactive. An object that is already active returns false, which keeps Activate from
  // running the hooks twice.
  if (!_activeSelf || _activeInHierarchy || _destroying || _pendingBuild) return false;
  _activeInHierarchy = true;
  _world->NoteFindable();
  for (auto& c : _children) c->MarkActiveTree();
  return true;
}

void GameObject::RunActivationHooks() {
  // Index loops throughout: hooks may add components and children, or switch us off again.
  for (size_t i = 0; i < _components.size(); ++i) {
    if (!_activeInHierarchy) return;
    Behaviour* c = _components[i].get();
    if (c->_destroyed) continue;
    c->RunAwake();
    // Awake runs even for a disabled component, and only the enable step looks at the flags. They
    // are read after Awake because that hook may have changed them.
    if (_activeInHierarchy && c->_enabled) c->RunEnable();
  }
  for (size_t i = 0; i < _children.size(); ++i) {
    if (!_activeInHierarchy) return;
    // Children that the marking pass skipped still read as inactive and are passed over.
    if (_children[i]->_activeInHierarchy) _children[i]->RunActivationHooks();
  }
}

void GameObject::Deactivate() {
  if (!_activeInHierarchy) return;
  MarkInactiveTree();
  RunDeactivationHooks();
}

void GameObject::MarkInactiveTree() {
  if (!_activeInHierarchy) return;
  _activeInHierarchy = false;
  // Records which nodes really were active. With child A on and child B off, only the parent and A
  // are marked, so B gets no second disable.
  _disablePending = true;
  for (auto& c : _children) c->MarkInactiveTree();
}

void GameObject::RunDeactivationHooks() {
  if (!_disablePending) return;
  // Cleared before the hooks run, so a nested call finds nothing to do unless the object has been
  // marked anew.
  _disablePending = false;
  if (!_activeInHierarchy) {  // else switched on again by an earlier hook
    for (size_t i = 0; i < _components.size(); ++i) _components[i]->RunDisable();
    NotifyDisabled();
  }
  // Children are visited even when this object is on again, so that their pending flags are
  // cleared too.
  for (size_t i = 0; i < _children.size(); ++i) _children[i]->RunDeactivationHooks();
}

void GameObject::AttachComponent(std::unique_ptr<Behaviour> c) {
  Behaviour* raw = c.get();
  raw->_gameObject = this;
  _components.push_back(std::move(c));
  _world->NoteFindable();
  // On an inactive object the component waits for the next RunActivationHooks.
  if (!_activeInHierarchy) return;
  if (_world->Building()) {
    _world->NoteBuiltComponent(raw);
    return;
  }
  raw->RunAwake();
  if (_activeInHierarchy && raw->_enabled) raw->RunEnable();
}

// Returns a snapshot, so the caller may move children while looping over it. The pointers do not
// keep the children alive.
std::vector<GameObject*> GameObject::Children() const {
  std::vector<GameObject*> out;
  out.reserve(_children.size());
  for (auto& c : _children) out.push_back(c.get());
  return out;
}

int GameObject::SiblingIndex() const {
  const auto& list = _parent ? _parent->_children : _scene->_roots;
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return static_cast<int>(i);
  return -1;
}

void GameObject::SetSiblingIndex(int index) {
  auto& list = _parent ? _parent->_children : _scene->_roots;
  int cur = SiblingIndex();
  if (cur < 0) return;
  // A found index means the list is not empty, so the upper bound is at least 0, as std::clamp
  // requires. With four siblings, 9 becomes 3 and -2 becomes 0.
  index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
  if (index == cur) return;
  auto self = std::move(list[cur]);
  list.erase(list.begin() + cur);
  // The index counts positions after the removal: in A, B, C, D, moving A to 2 gives B, C, A, D.
  list.insert(list.begin() + index, std::move(self));
}

// Relies on the clamp in SetSiblingIndex to bring the huge index down to the last position.
void GameObject::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void GameObject::SetAsFirstSibling() { SetSiblingIndex(0); }

// Takes one name per round: "arm/hand" looks up "arm" here, then "hand" below it. The first child
// with a matching name is taken, without going back to try a namesake. An empty path gives
// nullptr.
GameObject* GameObject::Find(std::string_view path) const {
  const GameObject* cur = this;
  while (!path.empty() && cur) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const GameObject* next = nullptr;
    for (auto& c : cur->_children)
      if (c->_name == part) {
        next = c.get();
        break;
      }
    cur = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return cur == this ? nullptr : const_cast<GameObject*>(cur);
}

GameObject* GameObject::FindDeep(std::string_view name) const {
  for (auto& c : _children) {
    if (c->_name == name) return c.get();
    // A branch is searched to its end before the next sibling, so a deep match under the first
    // child wins over the second child itself.
    if (auto* f = c->FindDeep(name)) return f;
  }
  return nullptr;
}

// An object counts as a child of itself, which SetParent needs to refuse the object as its own
// parent.
bool GameObject::IsChildOf(const GameObject* ancestor) const {
  for (const GameObject* o = this; o; o = o->_parent)
    if (o == ancestor) return true;
  return false;
}

void GameObject::SetSceneRecursive(Scene* scene) {
  _scene = scene;
  for (auto& c : _children) c->SetSceneRecursive(scene);
}

// Leaves _parent and _scene as they were. The caller must put the returned pointer into a list, or
// the object dies with it.
std::unique_ptr<GameObject> GameObject::Detach() {
  auto& list = _parent ? _parent->_children : _scene->_roots;
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) {
      auto self = std::move(list[i]);
      list.erase(list.begin() + i);
      return self;
    }
  return nullptr;
}

void GameObject::SetParent(GameObject* parent) {
  if (parent == _parent) return;
  // Hanging an object below its own descendant would make a ring of owners cut off from the scene.
  if (parent && (parent->IsChildOf(this) || parent->_world != _world)) {
    Log::Error(
        "SetParent: a parent cannot be the object itself, its descendant or in another world");
    return;
  }
  bool wasActive = _activeInHierarchy;
  auto self = Detach();
  if (!self) return;
  // Changed only after Detach, which uses the old parent to find the list that holds the object.
  _parent = parent;
  if (parent) {
    SetSceneRecursive(parent->_scene);
    parent->_children.push_back(std::move(self));
  } else {
    _scene->_roots.push_back(std::move(self));
  }
  // Hooks run only when the state changes, so a move between two active parents triggers none.
  bool shouldBeActive = _activeSelf && ParentActive() && !PendingBuild();
  if (wasActive && !shouldBeActive)
    Deactivate();
  else if (!wasActive && shouldBeActive)
    Activate();
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
  if (!worldPositionStays) return SetParent(parent);
  const Mat4 world = _transform.LocalToWorld();
  const Quat rotation = _transform.Rotation();
  SetParent(parent);
  if (_parent != parent) return;  // refused
  // Undoes the new parent's transform: with an unrotated, unscaled parent at x = 10, an object at
  // world x = 12 gets local x = 2.
  const Mat4 local = parent ? parent->transform().WorldToLocal() * world : world;
  _transform.SetLocalPosition(local.MultiplyPoint({0, 0, 0}));
  // Must come before the scale, which is measured along the local rotation that results from this
  // call.
  _transform.SetRotation(rotation);
  // Each axis's scale is the local matrix's column along the new local rotation's axis.
  const Quat r = _transform.LocalRotation();
  const Vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  float s[3];
  // The dot product keeps only the part along the axis, so skew is dropped. Under a parent scaled
  // by 2, an object of world scale 1 gets 0.5.
  for (int i = 0; i < 3; ++i) s[i] = Vec3::Dot(local.MultiplyVector(axes[i]), r * axes[i]);
  _transform.SetLocalScale({s[0], s[1], s[2]});
}

namespace {
World* WorldOf(Object* o) {
  if (auto* g = dynamic_cast<GameObject*>(o)) return &g->world();
  // A component that is not attached has no world, so both destroy functions leave it alone.
  if (auto* b = dynamic_cast<Behaviour*>(o)) return b->gameObject() ? &b->world() : nullptr;
  return nullptr;
}
}  // namespace

void Destroy(Object* object) {
  if (!object || object->IsDestroying()) return;
  World* w = WorldOf(object);
  if (!w) return;
  object->_destroying = true;
  if (auto* g = dynamic_cast<GameObject*>(object)) {
    std::vector<GameObject*> stack{g};
    while (!stack.empty()) {
      GameObject* cur = stack.back();
      stack.pop_back();
      // MarkActiveTree refuses marked objects, so nothing in this subtree can be switched on again
      // while it waits.
      cur->_destroying = true;
      for (auto& c : cur->Components()) c->_destroying = true;
      for (size_t i = 0; i < cur->ChildCount(); ++i) stack.push_back(cur->Child(i));
    }
  }
  // Only the top object is queued; its descendants are marked but get no entries of their own.
  w->_destroyQueue.emplace_back(object, object->Token());
}

void DestroyImmediate(Object* object) {
  if (!object) return;
  World* w = WorldOf(object);
  if (!w) return;
  w->DestroyNow(object);
}

}  // namespace engine
