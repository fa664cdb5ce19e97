#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace devserver {

// The admission ticket of the room service: an HMAC-SHA256 over the realtime app id, the room
// user id and an expiry, under a key that the local game server draws once per run. The game
// server issues tickets to a session's members; the room server checks them.
class RoomTicket {
 public:
  static constexpr int64_t kLifetimeSeconds = 600;

  // The run's key as 64 hex digits, drawn on first use.
  static const std::string& RunKey();
  // "v1.<expiry>.<hex mac>" for the app and user, valid until expiresAt (UNIX seconds).
  static std::string Issue(std::string_view key, std::string_view appId, std::string_view userId,
                           int64_t expiresAt);
  // True for a ticket that Issue made under this key for this app and user, not yet expired.
  static bool Verify(std::string_view key, std::string_view ticket, std::string_view appId,
                     std::string_view userId, int64_t now);
  static int64_t UnixNow();
};

}  // namespace devserver
