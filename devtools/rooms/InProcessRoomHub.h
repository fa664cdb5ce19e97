#pragma once
#include <memory>
#include <string>

#include "devtools/rooms/RoomServerLogic.h"
#include "engine/Clock.h"
#include "platform/realtime/RoomTransport.h"

namespace roomserver {

// The room service inside the process, for tests: the server logic behind queues that carry the
// same encoded frames as the socket, with a one-way latency, on a clock of the caller's (the
// test driver's, so stepped scenarios see server time move with game time) or its own.
// Clients pump it from their Service(); Advance drives its own clock.
class InProcessRoomHub {
 public:
  // On the caller's clock, which must outlive the hub.
  explicit InProcessRoomHub(const engine::Clock& clock, RoomServerSettings settings = {});
  // On a clock of its own, moved by Advance.
  explicit InProcessRoomHub(RoomServerSettings settings = {});
  ~InProcessRoomHub();
  InProcessRoomHub(const InProcessRoomHub&) = delete;
  InProcessRoomHub& operator=(const InProcessRoomHub&) = delete;

  // Transports to this hub; they outlive it harmlessly (a gone hub reads as a lost connection).
  std::shared_ptr<platform::RoomTransportFactory> Factory();

  // Moves the hub's own clock on (no effect on an outside clock) and delivers what is due.
  void Advance(double seconds);
  // Delivers every frame that is due, both ways, and runs the server's time-outs.
  void Pump();
  void SetLatency(double oneWaySeconds);

  void RefuseNextCreate(platform::RoomErrorCode code);
  void RefuseNextJoin(platform::RoomErrorCode code);
  // Cuts a user's connection as a dead network would: the server sees it close, the client
  // loses it; false when the user is not connected.
  bool DropClient(const std::string& appId, const std::string& userId);

  RoomServerLogic& Logic();
  size_t InFlight() const;

  struct Impl;

 private:
  std::shared_ptr<Impl> _impl;
};

}  // namespace roomserver
