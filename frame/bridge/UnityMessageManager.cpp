/*
 * Numbers outgoing requests, formats them for the host bridge and routes each incoming text. A
 * reply goes to the handler stored under its id; other well-formed messages and texts without the
 * marker go to two separate events. An instance attaches itself to its world's bridge the first
 * time Of returns it.
 */
#include "frame/bridge/UnityMessageManager.h"

#include <limits>

#include "engine/Log.h"
#include "engine/World.h"
#include "platform/bridge/HostBridge.h"

using platform::HostProtocol;

UnityMessageManager& UnityMessageManager::Of(engine::World& world) {
  auto& m = world.Service<UnityMessageManager>();
  if (!m._world) m.Attach(world);
  return m;
}

UnityMessageManager& UnityMessageManager::Current() { return Of(engine::World::Current()); }

void UnityMessageManager::Attach(engine::World& world) {
  _world = &world;
  _bridge =
      platform::HostBridge::Of(world).Listen([this](std::string_view text) { Receive(text); });
}

int32_t UnityMessageManager::Send(std::string_view name, const nlohmann::json& data,
                                  ReplyHandler handler) {
  // Wraps after 2^31 - 1 requests rather than overflowing.
  _counter = _counter == std::numeric_limits<int32_t>::max() ? 1 : _counter + 1;
  const int32_t id = _counter;
  const bool awaitsReply = static_cast<bool>(handler);
  // Stored before the text is sent, so that a reply arriving during the send already finds its
  // handler.
  if (awaitsReply) _pending[id] = Pending{std::string(name), data, std::move(handler)};
  std::string text =
      HostProtocol::Format(id, awaitsReply ? HostProtocol::kSeqStart : "", name, data);
  if (_world)
    platform::HostBridge::Of(*_world).Send(text);
  else
    platform::HostBridge::Current().Send(text);
  return id;
}

void UnityMessageManager::Receive(std::string_view text) {
  HostProtocol::ParseError error = HostProtocol::ParseError::None;
  auto msg = HostProtocol::Parse(text, &error);
  if (!msg) {
    if (error == HostProtocol::ParseError::NoMarker) {
      _onMessage(text);
    } else {
      // The text may hold a reply's secrets: log its size only.
      engine::Log::Warning("UnityMessageManager: dropped a malformed host message (" +
                           std::to_string(text.size()) + " bytes)");
    }
    return;
  }
  if (msg->seq != HostProtocol::kSeqEnd) {
    _onProtocolMessage(*msg);
    return;
  }
  auto it = _pending.find(msg->id);
  if (it == _pending.end()) return;  // never sent, or answered already
  // The handler is moved out and its entry erased before the call, so it may send new requests,
  // and a second reply with the same id finds nothing.
  ReplyHandler handler = std::move(it->second.handler);
  _pending.erase(it);
  if (handler) handler(msg->hasData ? &msg->data : nullptr);
}
