#pragma once
#include <functional>
#include <string>

#include "rooms/PhotonManager.h"

namespace common {

// Where PhotonManager gets its room-service admission ticket when no source was set: from the
// game server for the session's user, or, in a development run without a session, signed on
// this machine with the local room server's key. A release build has no such signing road.
class PhotonTicket {
 public:
  // Signs a ticket for (app id, room user id); "" when it cannot.
  using Signer = std::function<std::string(const std::string& appId, const std::string& userId)>;

  // The game server's "room_ticket" request for the current session.
  static PhotonManager::TicketSource FromGameServer(std::string appId);
  // The current world's development signer; ignored in a release build.
  static void SetDevelopmentSigner(Signer signer);
  static bool HasDevelopmentSigner();
  // The game server when a session is open; the development signer in a development run
  // without one; otherwise a source that refuses.
  static PhotonManager::TicketSource Default(std::string appId);
};

}  // namespace common
