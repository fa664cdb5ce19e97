#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "frame/data/Constants.h"

namespace common {

// A self-contained starter for a scene: connects, matches as the session's owner or as a
// member once the lobby is joined, and reports the completed matching.
class PhotonSimpleStarter : public engine::Behaviour {
 public:
  void ConnectAndMatching(Constants::MatchingMode mode, int32_t numberOfTeams,
                          int32_t numberOfPlayers, std::function<void()> onMatching);
  // Declares the local player ready; false outside a room.
  bool Ready();
  bool IsAllReadyUsers() const;

 protected:
  void Start() override;
  void OnDestroy() override { _connections.clear(); }

 private:
  void StartMatching();

  Constants::MatchingMode _matchingMode = Constants::MatchingMode::Friend;
  int32_t _numberOfTeams = 0;
  int32_t _numberOfPlayers = 0;
  std::function<void()> _onMatching;
  std::vector<engine::Connection> _connections;
};

}  // namespace common
