#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/Event.h"
#include "frame/scenes/SingletonMonoBehaviour.h"

// Receives the host's plain notifications, outside the request protocol. The host addresses
// them by name to "NativeMessageReceiver", method "OnReceiveMessage". Resident in "ManagerScene".
class NativeMessageReceiver : public SingletonMonoBehaviour<NativeMessageReceiver> {
 public:
  static constexpr std::string_view ObjectName = "NativeMessageReceiver";
  static constexpr std::string_view MethodName = "OnReceiveMessage";

  void OnReceiveMessage(const std::string& message);
  // Run on the host's unload notification; nothing in the system sets it.
  const std::function<void()>& OnUnloadUnity() const { return _onUnloadUnity; }
  void SetOnUnloadUnity(std::function<void()> action) { _onUnloadUnity = std::move(action); }

 protected:
  void Awake() override;

 private:
  std::function<void()> _onUnloadUnity;
  engine::Connection _named;
};
