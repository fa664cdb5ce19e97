#pragma once
#include <functional>

#include "rooms/SingletonMonoBehaviourPunCallbacks.h"

namespace common {

// Connects to the room service with its stored settings and says when the master server is
// reached; kept in the matching test's scene for trying the connection alone.
class PhotonTest : public SingletonMonoBehaviourPunCallbacks<PhotonTest> {
 public:
  void Connect(std::function<void()> callback = {});

 protected:
  void OnConnectedToMaster() override;
};

}  // namespace common
