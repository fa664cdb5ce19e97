#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/Transform.h"

namespace engine {

class Scene;
class World;

// A node of the scene hierarchy: a name, an active flag, a parent, ordered children and
// components. Objects are owned by their parent (or their scene when they are roots).
class GameObject : public Object {
 public:
  // Creates an object under `parent`, or as a root of the current world's active scene.
  static GameObject* Create(std::string name, GameObject* parent = nullptr);
  static GameObject* Create(std::string name, Scene& scene);
  ~GameObject() override;

  const std::string& Name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }
  std::string Tag;
  int Layer = 0;

  bool ActiveSelf() const { return _activeSelf; }
  bool ActiveInHierarchy() const { return _activeInHierarchy; }
  void SetActive(bool active);

  GameObject* Parent() const { return _parent; }
  // Moves the object under `parent` (nullptr: a root of its scene). Local values are kept.
  void SetParent(GameObject* parent);
  // With worldPositionStays the world position, rotation and (as far as the new parent's scale
  // allows) scale are kept; the local values change.
  void SetParent(GameObject* parent, bool worldPositionStays);
  size_t ChildCount() const { return _children.size(); }
  GameObject* Child(size_t i) const { return i < _children.size() ? _children[i].get() : nullptr; }
  std::vector<GameObject*> Children() const;
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling();
  // A direct child by name, or a path of names separated by '/'.
  GameObject* Find(std::string_view path) const;
  // Depth-first search below this object (self excluded) for a name.
  GameObject* FindDeep(std::string_view name) const;
  bool IsChildOf(const GameObject* ancestor) const;

  Scene* GetScene() const { return _scene; }
  World& world() const { return *_world; }
  Transform& transform() { return _transform; }
  const Transform& transform() const { return _transform; }

  template <class T, class... A>
  T* AddComponent(A&&... args) {
    auto c = std::make_unique<T>(std::forward<A>(args)...);
    T* raw = c.get();
    static_cast<Behaviour*>(raw)->_absentHooks = Behaviour::DefaultHooksOf<T>();
    AttachComponent(std::move(c));
    return raw;
  }
  template <class T>
  T* GetComponent() const {
    for (auto& c : _components)
      if (!c->_destroyed)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : _components)
      if (!c->_destroyed)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  // Self first, then the children depth first.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !_activeInHierarchy) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto& ch : _children)
      if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  // Self first, then up the parents.
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->_parent)
      if (auto* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Behaviour>>& Components() const { return _components; }

 private:
  friend class World;
  friend class Scene;
  friend class Behaviour;
  GameObject(std::string name, World& world);
  void AttachComponent(std::unique_ptr<Behaviour> c);
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !_activeInHierarchy) return;
    for (auto& c : _components)
      if (!c->_destroyed)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (auto& ch : _children) ch->CollectInChildren<T>(out, includeInactive);
  }
  bool ParentActive() const;
  bool PendingBuild() const;
  // Activation runs in two passes, as in the usual engine: the whole subtree reads as active
  // before the first Awake/OnEnable runs, and as inactive before the first OnDisable.
  void Activate();    // subtree becomes active in hierarchy
  void Deactivate();  // subtree becomes inactive in hierarchy
  bool MarkActiveTree();
  void RunActivationHooks();
  void MarkInactiveTree();
  void RunDeactivationHooks();
  void SetSceneRecursive(Scene* scene);
  std::unique_ptr<GameObject> Detach();

  std::string _name;
  World* _world;
  Scene* _scene = nullptr;
  GameObject* _parent = nullptr;
  std::vector<std::unique_ptr<GameObject>> _children;
  std::vector<std::unique_ptr<Behaviour>> _components;
  Transform _transform{this};
  bool _activeSelf = true;
  bool _activeInHierarchy = false;
  bool _pendingBuild = false;    // created in a build scope that has not ended
  bool _disablePending = false;  // marked inactive, OnDisable hooks not run yet
};

template <class T>
T* Behaviour::GetComponent() const {
  return _gameObject->GetComponent<T>();
}
template <class T>
T* Behaviour::GetComponentInChildren(bool includeInactive) const {
  return _gameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Behaviour::GetComponentInParent() const {
  return _gameObject->GetComponentInParent<T>();
}

// Destruction is deferred to the end of the frame (the hooks OnDisable and OnDestroy run then).
void Destroy(Object* object);
// Destroys at once; for tear-down code that cannot wait for the frame's end.
void DestroyImmediate(Object* object);

}  // namespace engine
