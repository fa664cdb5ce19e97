#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "games/zorbek/data/Constants.h"
#include "server/Network.h"
#include "server/NetworkManager.h"

namespace zorbek {

// The barrel game's requests to the owner (channel "Server") and the owner's broadcasts of
// the whole record. The server relays a command to everyone but its sender, so the owner hands
// its own successful messages to its own receiver handler.
class ZBKNetworkWrapper {
 public:
  using Callback = std::function<void(const std::shared_ptr<Network>&)>;
  using Json = NetworkManager::Json;

  static Json createJsonObjectForServer(Constants::NetworkDataType kind);

  static void Ready(int32_t userID, Callback callback = {});
  static void RequestGameData(int32_t requestUserID, Callback callback = {});
  static void EndStabbing(int32_t holeID, Callback callback = {});
  static void NextUser(Callback callback = {});
  static void Restart(Callback callback = {});
  static void OpenThemeConfirmDialog(int32_t themeID, Callback callback = {});
  static void ThemeConfirmDialogReturn(Callback callback = {});
  static void ThemeConfirmDialogDecision(Callback callback = {});
  static void Result(int32_t loseUserID, int32_t themeID, Callback callback = {});

  // The owner's record (ZBKGameDataManager's) on the kind's channel.
  static void SendGameData(Constants::NetworkDataType kind, bool loopBack, Callback callback = {});
  static void SendGameData(Constants::NetworkDataType kind, const std::string& text, bool loopBack,
                           Callback callback = {});

  static void postGeneralAPI(const std::shared_ptr<Network>& result, const Json& request,
                             const Callback& callback);

 private:
  static void PostToServer(const Json& request, Callback callback);
  // Channels a client may post on: the server's own session update is never one of them.
  static bool IsPostable(Constants::NetworkDataType kind);
};

}  // namespace zorbek
