/*
 * Carries three remote calls between the clients of a room: team data, a player's ready mark and a
 * forced start. Sending goes through View(), which sets up the network view on first use; incoming
 * calls are checked against their sender before they reach PhotonGameDataManager or the
 * OnForecStartGame callback.
 */
#include "rooms/PhotonCommonRPC.h"

#include "platform/realtime/RoomClient.h"
#include "rooms/PhotonGameDataManager.h"

namespace common {

void PhotonCommonRPC::Awake() {
  SingletonMonoBehaviour<PhotonCommonRPC>::Awake();
  // Registers the handlers now, so a client that has sent nothing yet can still receive.
  View();
}

platform::NetworkView* PhotonCommonRPC::View() {
  // A view already set up is returned as it is, without registering the handlers again.
  if (_photonView) return _photonView.Get();
  platform::NetworkView* view = gameObject()->GetComponent<platform::NetworkView>();
  if (!view) view = gameObject()->AddComponent<platform::NetworkView>();
  // The id travels with a call to name the receiving view, so the clients must use the same one.
  view->SetViewId(kViewId);
  view->RegisterRpc("RPCUpdateTeamData",
                    [this](const auto& args, const auto& info) { RPCUpdateTeamData(args, info); });
  view->RegisterRpc("RPCReady",
                    [this](const auto& args, const auto& info) { RPCReady(args, info); });
  view->RegisterRpc("RPCForceStartGame",
                    [this](const auto&, const auto& info) { RPCForceStartGame(info); });
  _photonView = view;
  return view;
}

void PhotonCommonRPC::UpdateTeamData(const PhotonTeamDataList& table) {
  View()->Rpc("RPCUpdateTeamData", platform::RpcTarget::Others, {table.ToJson()});
}

void PhotonCommonRPC::Ready(const std::string& userID) {
  View()->Rpc("RPCReady", platform::RpcTarget::AllViaServer, {userID});
}

void PhotonCommonRPC::ForceStartGame() {
  View()->Rpc("RPCForceStartGame", platform::RpcTarget::AllViaServer, {});
}

bool PhotonCommonRPC::FromMaster(int32_t sender) const {
  const platform::CurrentRoom* room = platform::RoomClient::Of(world()).Room();
  // Without a current room there is no master to compare with, and the call passes.
  return !room || room->masterActor == sender;
}

void PhotonCommonRPC::RPCUpdateTeamData(const platform::RoomValue::Array& args,
                                        const platform::RpcInfo& info) {
  if (!FromMaster(info.sender) || args.empty()) {
    engine::Log::Warning("RPCUpdateTeamData ignored from actor " + std::to_string(info.sender));
    return;
  }
  if (auto* store = PhotonGameDataManager::Instance()) store->UpdateTeamData(args[0].AsString());
}

void PhotonCommonRPC::RPCReady(const platform::RoomValue::Array& args,
                               const platform::RpcInfo& info) {
  std::string userID = args.empty() ? std::string() : args[0].AsString();
  const platform::CurrentRoom* room = platform::RoomClient::Of(world()).Room();
  const platform::RoomPlayer* sender = room ? room->Player(info.sender) : nullptr;
  // In a room, a player can mark itself ready but nobody else: an actor whose userId is u3 sending
  // u4 is ignored, and so is an actor the room does not list.
  if (room && (!sender || sender->userId != userID)) {
    engine::Log::Warning("RPCReady ignored: " + userID + " from actor " +
                         std::to_string(info.sender));
    return;
  }
  if (auto* store = PhotonGameDataManager::Instance()) store->Ready(userID);
}

void PhotonCommonRPC::RPCForceStartGame(const platform::RpcInfo& info) {
  if (!FromMaster(info.sender)) {
    engine::Log::Warning("RPCForceStartGame ignored from actor " + std::to_string(info.sender));
    return;
  }
  if (OnForecStartGame) OnForecStartGame();
}

}  // namespace common
