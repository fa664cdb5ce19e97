/*
 * Chooses and builds the function that fetches a room ticket. Default decides once, when it is
 * called: an open session wins, then a development signer, then a source that answers with an
 * empty ticket. A session opened later does not change a source already handed out.
 */
#include "rooms/PhotonTicket.h"

#include "engine/Log.h"
#include "engine/World.h"
#include "frame/data/ApplicationDataManager.h"
#include "server/NetworkManager.h"

namespace common {
namespace {

struct DevelopmentSigning {
  PhotonTicket::Signer signer;
};

bool InSession() {
  NetworkManager* net = NetworkManager::Instance();
  // Session id 0 means that no session is open.
  return net && net->ChatGroupRoomSessionID() != 0;
}

bool IsDevelopmentRun() {
  ApplicationDataManager* app = ApplicationDataManager::Instance();
  return app && app->IsDevelopment();
}

}  // namespace

PhotonManager::TicketSource PhotonTicket::FromGameServer(std::string appId) {
  return [appId](const std::string&, std::function<void(std::string)> done) {
    // Looked up at request time, so the source does not hold on to the manager that existed when
    // it was made.
    NetworkManager* net = NetworkManager::Instance();
    if (!net) return done("");
    net->RoomTicket(appId, std::move(done));
  };
}

void PhotonTicket::SetDevelopmentSigner(Signer signer) {
#ifdef KESTRONA_RELEASE_BUILD
  (void)signer;
  engine::Log::Warning("PhotonTicket: a release build signs no tickets of its own");
#else
  engine::World::Current().Service<DevelopmentSigning>().signer = std::move(signer);
#endif
}

bool PhotonTicket::HasDevelopmentSigner() {
#ifdef KESTRONA_RELEASE_BUILD
  return false;
#else
  // CurrentOrNull lets this be asked before any world exists; the answer is then false.
  auto* world = engine::World::CurrentOrNull();
  return world && world->Service<DevelopmentSigning>().signer != nullptr;
#endif
}

PhotonManager::TicketSource PhotonTicket::Default(std::string appId) {
  if (InSession()) return FromGameServer(std::move(appId));
#ifndef KESTRONA_RELEASE_BUILD
  if (IsDevelopmentRun() && HasDevelopmentSigner()) {
    // Copied into the source, so a later SetDevelopmentSigner does not affect it.
    Signer signer = engine::World::Current().Service<DevelopmentSigning>().signer;
    return [appId, signer](const std::string& userId, std::function<void(std::string)> done) {
      done(signer(appId, userId));
    };
  }
#endif
  return [](const std::string&, std::function<void(std::string)> done) {
    engine::Log::Warning("PhotonTicket: no session and no development signer; no ticket");
    // The callback still runs, so the requester is not left waiting for an answer.
    done("");
  };
}

}  // namespace common
