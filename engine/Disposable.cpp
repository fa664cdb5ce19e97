/*
 * Implements cancellable handles, their ties to owners, and groups of them. Copies of a handle
 * share one State, so disposing any copy disposes all. An owner's destroyed or disabled event ends
 * in the same Dispose as a direct call.
 */
#include "engine/Disposable.h"

#include "engine/GameObject.h"

namespace engine::rx {

Disposable Disposable::Create(std::function<void()> onDispose) {
  auto s = std::make_shared<State>();
  s->onDispose = std::move(onDispose);
  return Disposable(std::move(s));
}

void Disposable::Dispose() const {
  if (!_state || _state->disposed) return;
  auto keep = _state;  // the action may drop the last other handle
  // Set before the action runs, so a Dispose from inside it returns at once.
  keep->disposed = true;
  auto ties = std::move(keep->ties);
  keep->ties.clear();
  ties.clear();  // disconnects from the owners' events
  if (keep->onDispose) {
    auto action = std::move(keep->onDispose);
    keep->onDispose = nullptr;
    action();
  }
}

void Disposable::TieTo(Object* owner, bool onDisable, bool isOff) const {
  if (!_state || _state->disposed || !owner) return;
  if (onDisable && isOff) {
    Dispose();
    return;
  }
  // Weak, so the owner's event does not by itself keep the state alive.
  std::weak_ptr<State> weak = _state;
  auto fire = [weak] {
    if (auto s = weak.lock()) Disposable(s).Dispose();
  };
  Connection c = owner->OnDestroyed(fire);
  if (_state->disposed) return;  // the owner had gone already
  _state->ties.push_back(std::move(c));
  if (onDisable) _state->ties.push_back(owner->OnDisabled(fire));
}

Disposable Disposable::AddTo(GameObject* owner) const {
  TieTo(owner, false, false);
  return *this;
}

Disposable Disposable::AddTo(Behaviour* owner) const {
  TieTo(owner, false, false);
  return *this;
}

Disposable Disposable::AddTo(CompositeDisposable& group) const {
  group.Add(*this);
  return *this;
}

Disposable Disposable::AddToDisable(GameObject* owner) const {
  // A null owner passes isOff as false, and TieTo then ignores it.
  TieTo(owner, true, owner && !owner->ActiveInHierarchy());
  return *this;
}

Disposable Disposable::AddToDisable(Behaviour* owner) const {
  TieTo(owner, true, owner && !owner->IsActiveAndEnabled());
  return *this;
}

void CompositeDisposable::Add(const Disposable& d) {
  if (_disposed) {
    d.Dispose();
    return;
  }
  // Members disposed elsewhere are removed only here, so Count() may include them until the next
  // Add.
  std::erase_if(_items, [](const Disposable& x) { return x.IsDisposed(); });
  _items.push_back(d);
}

void CompositeDisposable::Dispose() {
  // Set before Clear, so anything an action adds meanwhile is disposed at once.
  _disposed = true;
  Clear();
}

void CompositeDisposable::Clear() {
  // Moved out because an action may add to this group; after a plain Clear such additions stay.
  auto items = std::move(_items);
  _items.clear();
  for (auto& d : items) d.Dispose();
}

}  // namespace engine::rx
