#pragma once
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// A subscription; unsubscribes when it goes out of scope or on Disconnect().
class Connection {
 public:
  Connection() = default;
  explicit Connection(std::function<void()> disconnect) : _disconnect(std::move(disconnect)) {}
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  Connection(Connection&& o) noexcept : _disconnect(std::move(o._disconnect)) {
    o._disconnect = {};
  }
  Connection& operator=(Connection&& o) noexcept {
    if (this != &o) {
      Disconnect();
      _disconnect = std::move(o._disconnect);
      o._disconnect = {};
    }
    return *this;
  }
  ~Connection() { Disconnect(); }
  void Disconnect() {
    if (_disconnect) {
      auto d = std::move(_disconnect);
      _disconnect = {};
      d();
    }
  }
  // Keeps the subscription for the life of the event itself.
  void Release() { _disconnect = {}; }
  bool Connected() const { return static_cast<bool>(_disconnect); }

 private:
  std::function<void()> _disconnect;
};

// Multicast callback. Listeners may connect or disconnect (themselves or others) while it is
// being invoked: a listener added during a call is not called by that call, and one removed
// during it is not called afterwards.
template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  Event() : _state(std::make_shared<State>()) {}
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;
  ~Event() { _state->DisconnectAll(); }

  [[nodiscard]] Connection Connect(Handler h) {
    auto slot = std::make_shared<Slot>(Slot{std::move(h), true});
    _state->slots.push_back(slot);
    std::weak_ptr<State> weakState = _state;
    std::weak_ptr<Slot> weakSlot = slot;
    return Connection([weakState, weakSlot] {
      auto st = weakState.lock();
      auto sl = weakSlot.lock();
      if (!st || !sl || !sl->connected) return;
      sl->connected = false;
      // A handler that is running is only freed once every call of this event has returned.
      if (st->depth == 0)
        std::erase(st->slots, sl);
      else
        st->dirty = true;
    });
  }

  void Invoke(Args... args) {
    auto state = _state;  // the event may be destroyed by a listener
    ++state->depth;
    size_t n = state->slots.size();
    for (size_t i = 0; i < n && i < state->slots.size(); ++i) {
      auto slot = state->slots[i];
      if (slot->connected) slot->handler(args...);
    }
    if (--state->depth == 0 && state->dirty) {
      std::erase_if(state->slots, [](const auto& s) { return !s->connected; });
      state->dirty = false;
    }
  }
  void operator()(Args... args) { Invoke(args...); }

  size_t Count() const {
    size_t c = 0;
    for (auto& s : _state->slots) c += s->connected ? 1 : 0;
    return c;
  }
  bool Empty() const { return Count() == 0; }
  void Clear() { _state->DisconnectAll(); }

 private:
  struct Slot {
    Handler handler;
    bool connected = true;
  };
  struct State {
    std::vector<std::shared_ptr<Slot>> slots;
    int depth = 0;
    bool dirty = false;
    void DisconnectAll() {
      for (auto& s : slots) s->connected = false;
      if (depth == 0)
        slots.clear();
      else
        dirty = true;
    }
  };
  std::shared_ptr<State> _state;
};

}  // namespace engine
