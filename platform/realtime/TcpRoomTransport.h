#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/realtime/RoomTransport.h"

namespace boost::asio {
class io_context;
}

namespace platform {

struct RoomServerAddress {
  std::string host = "127.0.0.1";
  uint16_t port = 0;
};

// Frames over TCP: each one a 4-byte little-endian length, then that many bytes (at most
// wire::kMaxFrameBytes). Runs on the world's io_context, so its handlers run in the poll.
class TcpRoomTransportFactory final : public RoomTransportFactory {
 public:
  static constexpr double kConnectTimeoutSeconds = 10;

  TcpRoomTransportFactory(boost::asio::io_context& io, RoomServerAddress address);
  std::unique_ptr<RoomTransport> Create() override;

  // "host:port" from KESTRONA_ROOM_SERVER; port 0 (nothing to dial) when unset or malformed.
  static RoomServerAddress AddressFromEnvironment();
  static std::optional<RoomServerAddress> ParseAddress(std::string_view text);

 private:
  boost::asio::io_context& _io;
  RoomServerAddress _address;
};

}  // namespace platform
