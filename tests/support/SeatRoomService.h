#pragma once

#include <memory>
#include <string>

#include "SessionWorlds.h"

namespace roomserver {
class InProcessRoomHub;
class LoopbackRoomServer;
}  // namespace roomserver

namespace testsupport {

// The room service that the seats of a SessionWorlds play through: the room server on loopback,
// or the in-process hub on the worlds' manual clock.
class SeatRoomService {
 public:
  explicit SeatRoomService(bool loopback);
  ~SeatRoomService();
  SeatRoomService(const SeatRoomService&) = delete;
  SeatRoomService& operator=(const SeatRoomService&) = delete;

  bool Start(const engine::Clock& clock);
  // Points the seat's room client at the service.
  void Connect(Seat& seat);
  // Kills the seat's socket to the service as a dead network would.
  bool DropClient(Seat& seat);
  bool Loopback() const { return loopback_; }

 private:
  bool loopback_;
  std::unique_ptr<roomserver::InProcessRoomHub> hub_;
  std::unique_ptr<roomserver::LoopbackRoomServer> server_;
};

}  // namespace testsupport
