#pragma once
#include <functional>
#include <string>

#include "frame/scenes/SingletonMonoBehaviour.h"
#include "platform/realtime/NetworkView.h"
#include "rooms/PhotonTeamData.h"

namespace common {

// Carries the team store's remote calls on a scene view of one fixed id on every client. Calls
// are checked against their sender: a team table or a force start only from the master, a ready
// id only from the player who has it.
class PhotonCommonRPC : public SingletonMonoBehaviour<PhotonCommonRPC> {
 public:
  static constexpr int32_t kViewId = 901;

  std::function<void()> OnForecStartGame;

  void UpdateTeamData(const PhotonTeamDataList& table);
  void Ready(const std::string& userID);
  void ForceStartGame();

 protected:
  void Awake() override;
  void Start() override { View(); }

 private:
  platform::NetworkView* View();
  bool FromMaster(int32_t sender) const;
  void RPCUpdateTeamData(const platform::RoomValue::Array& args, const platform::RpcInfo& info);
  void RPCReady(const platform::RoomValue::Array& args, const platform::RpcInfo& info);
  void RPCForceStartGame(const platform::RpcInfo& info);

  engine::Ref<platform::NetworkView> _photonView;
};

}  // namespace common
