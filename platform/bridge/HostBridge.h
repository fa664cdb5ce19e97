#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Event.h"
#include "platform/bridge/HostTransport.h"

namespace engine {
class World;
}

namespace platform {

// The player's end of the host embedding bridge, one per world (player instance). Texts from the
// player go to the installed transport (dropped when there is none, as on a platform without a
// host). Texts from the host are queued and handed to the listeners in the world's next input
// phase, on the main thread, in arrival order.
class HostBridge {
 public:
  using Listener = std::function<void(std::string_view text)>;
  // A text addressed to an object and method by name (the host's named delivery).
  using NamedListener =
      std::function<void(std::string_view object, std::string_view method, std::string_view text)>;

  static HostBridge& Of(engine::World& world);
  static HostBridge& Current();
  // The bridge of a player id, or null (the embedding API's addressing).
  static HostBridge* Find(int32_t playerId);
  // The id of the first player still alive, or 0.
  static int32_t DefaultPlayerId();

  HostBridge();
  ~HostBridge();
  HostBridge(const HostBridge&) = delete;
  HostBridge& operator=(const HostBridge&) = delete;

  // Unique in the process for its life, from 1 up; never reused.
  int32_t PlayerId() const { return _playerId; }
  engine::World* world() const { return _world; }

  void SetTransport(std::shared_ptr<HostTransport> transport);
  HostTransport* Transport() const { return _transport.get(); }

  void Send(std::string_view text);
  void Deliver(std::string text);
  void DeliverNamed(std::string object, std::string method, std::string text);
  // Hands every queued text to the listeners now; texts queued meanwhile wait for the next pump.
  void Pump();
  size_t QueuedCount() const { return _inbox.size(); }

  [[nodiscard]] engine::Connection Listen(Listener listener);
  [[nodiscard]] engine::Connection ListenNamed(NamedListener listener);

 private:
  struct Incoming {
    bool named = false;
    std::string object, method, text;
  };
  void Attach(engine::World& world);

  int32_t _playerId = 0;
  engine::World* _world = nullptr;
  std::shared_ptr<HostTransport> _transport;
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
  std::vector<Incoming> _inbox;
  engine::Event<std::string_view> _onText;
  engine::Event<std::string_view, std::string_view, std::string_view> _onNamed;
  engine::Connection _inputPhase;
};

}  // namespace platform
