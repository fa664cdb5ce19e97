// The host bridge's receive path with any text from the host: the protocol parser, the pending
// requests, the typed reply mappers, the native notifications, the desktop host and the log mask.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "frame/data/ApplicationDataManager.h"
#include "frame/bridge/NativeMessageReceiver.h"
#include "frame/bridge/SecretMask.h"
#include "frame/bridge/UnityMessageManagerWrapper.h"
#include "platform/bridge/DesktopHost.h"
#include "platform/bridge/FakeHost.h"
#include "platform/bridge/HostBridge.h"

namespace {
void SendTypedRequests(UnityMessageManagerWrapper& wrapper, int& calls) {
  wrapper.GetAppID([&](common::Constants::ApplicationID) { ++calls; });
  wrapper.GetInitValue([&](const KestronaInitData& d) { calls += d.user_id != 0; }, false);
  wrapper.GetChatRoomSession(
      [&](const KestronaChatRoomSessionDataAll& s) {
        calls +=
            static_cast<int>(s.chat_group_room_session.chat_group_room_session_users.size() > 0);
        (void)s.chat_group_room_session.OwnerUserID();
      },
      false);
  wrapper.ResetSession();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    engine::Log::SetConsole(false);
    return true;
  }();
  (void)quiet;
  const std::string text(reinterpret_cast<const char*>(data), size);

  engine::ManualClock clock;
  engine::World world(clock, "fuzz");
  engine::World::Scope scope(world);
  auto host = std::make_shared<platform::FakeHost>();
  auto& bridge = platform::HostBridge::Of(world);
  bridge.SetTransport(host);
  auto* managers = engine::GameObject::Create("Managers");
  auto* wrapper = managers->AddComponent<UnityMessageManagerWrapper>();
  managers->AddComponent<common::ApplicationDataManager>();
  auto* receiver = managers->AddComponent<NativeMessageReceiver>();
  int calls = 0;
  receiver->SetOnUnloadUnity([&] { ++calls; });

  // The text as it comes from the host, then as the reply text of each typed request.
  SendTypedRequests(*wrapper, calls);
  bridge.Deliver(text);
  bridge.DeliverNamed("NativeMessageReceiver", "OnReceiveMessage", text);
  world.Frame();
  SendTypedRequests(*wrapper, calls);
  for (int32_t id = 5; id <= 8; ++id) host->Reply(id, text);
  host->Reply(5, text);  // a second reply to the same id
  world.Frame();

  platform::DesktopHost desktop(platform::DesktopHostSettings{16, text, text});
  desktop.Send(text);
  (void)platform::DesktopHostSettings::FromJson(text);
  (void)SecretMask::MaskJson(text);
  return 0;
}
