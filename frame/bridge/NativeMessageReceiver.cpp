/*
 * Listens for messages the host addresses by name, picks out its own and runs the unload action
 * when the identifier asks for it.
 */
#include "frame/bridge/NativeMessageReceiver.h"

#include "engine/Json.h"
#include "engine/Log.h"
#include "frame/bridge/NativeMessageData.h"
#include "platform/bridge/HostBridge.h"
#include "platform/bridge/HostProtocol.h"

void NativeMessageReceiver::Awake() {
  // A duplicate stops here, before it starts to listen, so that one notification is not handled
  // twice.
  if (!CheckInstance()) return;
  _named = platform::HostBridge::Of(world()).ListenNamed(
      [this](std::string_view object, std::string_view method, std::string_view text) {
        if (object == ObjectName && method == MethodName) OnReceiveMessage(std::string(text));
      });
}

void NativeMessageReceiver::OnReceiveMessage(const std::string& message) {
  engine::Log::Info("OnReceiveMessage:" + message);
  NativeMessageData data;
  from_json(engine::json::ParseObject(message), data);
  // Other identifiers, or an unload with no action set, end after the log line.
  if (data.identifier == platform::HostProtocol::kUnloadIdentifier && _onUnloadUnity)
    _onUnloadUnity();
}
