#pragma once
#include <memory>
#include <string>
#include <type_traits>

#include "engine/Event.h"

namespace engine {

class Object;
void Destroy(Object* object);
void DestroyImmediate(Object* object);

// Shared between an object and its handles; cleared when the object is destroyed.
struct AliveToken {
  bool alive = true;
};

// Base of game objects and components: anything that can be destroyed and referred to by Ref.
class Object {
 public:
  Object() : _token(std::make_shared<AliveToken>()) {}
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() {
    _token->alive = false;
    NotifyDestroyed();  // objects that went without their hooks
  }

  const std::shared_ptr<AliveToken>& Token() const { return _token; }
  // True once Destroy() was requested; the object itself goes at the end of the frame.
  bool IsDestroying() const { return _destroying; }

  // Runs `fn` once when the object is destroyed, right after its OnDestroy hooks (at once when
  // that has happened already). Life-bound timers and subscriptions hang on this.
  [[nodiscard]] Connection OnDestroyed(std::function<void()> fn) {
    if (_destroyNotified) {
      fn();
      return {};
    }
    return Listeners().destroyed.Connect(std::move(fn));
  }
  // Runs `fn` each time the object is switched off: a component's OnDisable, or a game object
  // becoming inactive in the hierarchy.
  [[nodiscard]] Connection OnDisabled(std::function<void()> fn) {
    return Listeners().disabled.Connect(std::move(fn));
  }

 protected:
  friend class GameObject;
  friend class Behaviour;
  friend class World;
  friend void Destroy(Object*);
  friend void DestroyImmediate(Object*);

  void NotifyDestroyed() {
    if (_destroyNotified) return;
    _destroyNotified = true;
    if (_listeners) {
      auto listeners = std::move(_listeners);
      listeners->destroyed();
    }
  }
  void NotifyDisabled() {
    if (_listeners) _listeners->disabled();
  }

  std::shared_ptr<AliveToken> _token;
  bool _destroying = false;

 private:
  // Allocated on first use: most objects never have a listener.
  struct ObjectListeners {
    Event<> destroyed;
    Event<> disabled;
  };
  ObjectListeners& Listeners() {
    if (!_listeners) _listeners = std::make_unique<ObjectListeners>();
    return *_listeners;
  }
  std::unique_ptr<ObjectListeners> _listeners;
  bool _destroyNotified = false;
};

// A checked handle: reads as none once its target has been destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : _ptr(p) {
    if (p) _token = static_cast<const Object*>(p)->Token();
  }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& o) : Ref(o.Get()) {}

  T* Get() const { return (_token && _token->alive) ? _ptr : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& o) const { return Get() == o.Get(); }
  bool operator==(const T* p) const { return Get() == p; }
  void Reset() {
    _ptr = nullptr;
    _token.reset();
  }
  // Hints the cache to fetch what Get() reads (for loops over many handles).
  void Prefetch() const { __builtin_prefetch(_token.get()); }
  // What Get() checks, for loops that hold it while the handle lives.
  const AliveToken* Token() const { return _token.get(); }

 private:
  T* _ptr = nullptr;
  std::shared_ptr<AliveToken> _token;
};

// True when the handle's target lives and has not been asked to be destroyed.
template <class T>
bool IsAlive(const Ref<T>& r) {
  T* p = r.Get();
  return p && !static_cast<const Object*>(p)->IsDestroying();
}

}  // namespace engine
