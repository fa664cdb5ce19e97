/*
 * Gives test seats a room service, either a hub in this process or a server on a loopback port, as
 * chosen at construction. Start comes before Connect and DropClient, since it creates the one
 * backend they use.
 */
#include "SeatRoomService.h"

#include "devtools/rooms/InProcessRoomHub.h"
#include "devtools/rooms/LoopbackRoomServer.h"
#include "engine/World.h"
#include "platform/realtime/RoomClient.h"
#include "platform/realtime/TcpRoomTransport.h"

namespace testsupport {

SeatRoomService::SeatRoomService(bool loopback) : loopback_(loopback) {}

SeatRoomService::~SeatRoomService() {
  // Null on the hub path, or when Start never ran.
  if (server_) server_->Stop();
}

bool SeatRoomService::Start(const engine::Clock& clock) {
  if (!loopback_) {
    hub_ = std::make_unique<roomserver::InProcessRoomHub>(clock);
    return true;
  }
  server_ = std::make_unique<roomserver::LoopbackRoomServer>();
  // A result of 0 means the server did not start.
  return server_->Start() != 0;
}

void SeatRoomService::Connect(Seat& seat) {
  auto& client = platform::RoomClient::Of(*seat.world);
  if (loopback_)
    client.SetTransportFactory(std::make_shared<platform::TcpRoomTransportFactory>(
        seat.world->Io(), platform::RoomServerAddress{"127.0.0.1", server_->Port()}));
  else
    client.SetTransportFactory(hub_->Factory());
}

bool SeatRoomService::DropClient(Seat& seat) {
  // The service finds a connection by app id and user id, so both come from the seat's own client.
  auto& client = platform::RoomClient::Of(*seat.world);
  return loopback_ ? server_->DropClient(client.AppId(), client.UserId())
                   : hub_->DropClient(client.AppId(), client.UserId());
}

}  // namespace testsupport
