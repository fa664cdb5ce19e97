#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/Event.h"

namespace engine {
class Object;
class GameObject;
class Behaviour;
}  // namespace engine

namespace engine::rx {

class CompositeDisposable;

// A subscription handle; copies share it. Dispose() cancels what it stands for and a second
// call does nothing. Dropping a handle does not cancel: keep it, or tie it to an object.
class Disposable {
 public:
  struct State {
    bool disposed = false;
    std::function<void()> onDispose;
    std::vector<Connection> ties;  // to the objects whose destruction or disabling disposes it
  };

  Disposable() = default;
  explicit Disposable(std::shared_ptr<State> state) : _state(std::move(state)) {}
  // A disposable that runs `onDispose` once, when it is disposed.
  static Disposable Create(std::function<void()> onDispose);

  void Dispose() const;
  // True once disposed, after a one-shot subscription has fired, and for an empty handle.
  bool IsDisposed() const { return !_state || _state->disposed; }

  // Disposed when `owner` (a game object or a component) is destroyed.
  Disposable AddTo(GameObject* owner) const;
  Disposable AddTo(Behaviour* owner) const;
  Disposable AddTo(CompositeDisposable& group) const;
  // Disposed when `owner` is switched off (a component disabled, an object inactive in the
  // hierarchy) or destroyed; at once when it is off already.
  Disposable AddToDisable(GameObject* owner) const;
  Disposable AddToDisable(Behaviour* owner) const;

  const std::shared_ptr<State>& GetState() const { return _state; }
  bool operator==(const Disposable& o) const { return _state == o._state; }

 private:
  void TieTo(Object* owner, bool onDisable, bool isOff) const;
  std::shared_ptr<State> _state;
};

// A group of disposables disposed together; it also disposes them when it goes out of scope,
// so a member of a component ends the component's subscriptions with it.
class CompositeDisposable {
 public:
  CompositeDisposable() = default;
  CompositeDisposable(const CompositeDisposable&) = delete;
  CompositeDisposable& operator=(const CompositeDisposable&) = delete;
  ~CompositeDisposable() { Dispose(); }

  // Adds `d`; once the group is disposed, what is added is disposed at once.
  void Add(const Disposable& d);
  // Disposes every member; later additions are disposed at once.
  void Dispose();
  // Disposes every member and keeps the group usable.
  void Clear();
  bool IsDisposed() const { return _disposed; }
  size_t Count() const { return _items.size(); }

 private:
  std::vector<Disposable> _items;
  bool _disposed = false;
};

}  // namespace engine::rx
