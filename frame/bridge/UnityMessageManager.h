#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/Event.h"
#include "platform/bridge/HostProtocol.h"

namespace engine {
class World;
}

// The request protocol over the host bridge, one per player instance: numbers every request
// (from 1, one counter for the run), keeps the requests that await a reply and matches each
// reply to its request by id alone. The counter and the pending requests are never reset.
class UnityMessageManager {
 public:
  // Gets the reply's "data" value, or null when the reply had no "data" member.
  using ReplyHandler = std::function<void(const nlohmann::json* data)>;

  static UnityMessageManager& Of(engine::World& world);
  static UnityMessageManager& Current();

  // Sends a request and returns its id; with a handler it awaits the reply ("seq" "start").
  int32_t Send(std::string_view name, const nlohmann::json& data, ReplyHandler handler);
  // The bridge's receiving operation: one text from the host.
  void Receive(std::string_view text);

  // Host texts that are no reply: texts without the marker, and protocol messages whose "seq" is
  // not "end".
  engine::Event<std::string_view>& OnMessage() { return _onMessage; }
  engine::Event<const platform::HostMessage&>& OnProtocolMessage() { return _onProtocolMessage; }

  int32_t LastId() const { return _counter; }
  size_t PendingCount() const { return _pending.size(); }
  bool IsPending(int32_t id) const { return _pending.count(id) != 0; }

 private:
  struct Pending {
    std::string name;
    nlohmann::json data;
    ReplyHandler handler;
  };
  void Attach(engine::World& world);

  engine::World* _world = nullptr;
  int32_t _counter = 0;
  std::map<int32_t, Pending> _pending;
  engine::Event<std::string_view> _onMessage;
  engine::Event<const platform::HostMessage&> _onProtocolMessage;
  engine::Connection _bridge;
};
