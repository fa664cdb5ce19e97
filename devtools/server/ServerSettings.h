#pragma once
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace devserver {

// The library id that the player sends in "X-App-Library-Id" on its socket upgrade.
inline constexpr const char* kDefaultAppLibraryId = "kestrona-games";

// A dummy player's credentials, as the server issued them.
struct PlayerCredentials {
  int id = 0;
  std::string name;
  std::string token;
  std::string deviceId;
};

struct ServerSettings {
  // Loopback only: the server stands in for a remote host and must not be reachable from outside.
  std::string bindAddress = "127.0.0.1";
  // Dummy players issued at construction; each gets a fresh token and device id.
  int playerCount = 4;
  // Credentials to issue again instead of fresh ones (a restarted server keeps its players'
  // tokens); the names and tokens of the first ones, in order, the rest are fresh.
  std::vector<PlayerCredentials> players;
  // Folder served below "/content/"; empty serves nothing.
  std::string contentFolder;
  // Content download speed in bytes per second; 0 is unthrottled.
  std::size_t contentBytesPerSecond = 0;
  // Largest request body accepted; larger ones get 413. It admits a whiteboard snapshot of a
  // board that does not compress (512 x 1080 RGBA as PNG, in Base64).
  std::size_t bodyLimit = 4 << 20;
  std::string appLibraryId = kDefaultAppLibraryId;
  // Serve the rules of every known mini-game; tests of one rule set turn this off.
  bool defaultGameRules = true;
  // Keep every request for tests to read back (GameServer::RecordRequests); never in the
  // executables. The last recordLimit ones are kept, within recordBytes.
  bool recordRequests = false;
  std::size_t recordBytes = 16 << 20;
  // Commands and matching entries kept per session for tests to read back; older ones drop off.
  std::size_t recordLimit = 10000;
  // And at most this many bytes of commands per session (counted as relayed frames).
  std::size_t commandRecordBytes = 4 << 20;
  // Open sessions naming other members that one user may have created at a time.
  std::size_t sessionsNamingOthersLimit = 32;
  // Frames waiting for one socket past which requests that push are held back until it has
  // caught up (half of this), so a reader that keeps reading is never dropped for being slow.
  // Pushes the clock makes still queue, up to four times this; past that the socket is dropped.
  std::size_t socketQueueLimit = 4096;
  // A socket behind whose writes make no progress for this long reads nothing: it is dropped.
  std::chrono::milliseconds socketStallTimeout{std::chrono::seconds(3)};
  // A request held back this long is answered 503 with Retry-After.
  std::chrono::milliseconds holdBackLimit{std::chrono::seconds(5)};
  // A connection that sends no request, or reads no reply or download, for this long is closed.
  std::chrono::milliseconds idleTimeout{std::chrono::seconds(120)};
  // A push socket from which nothing (not even a pong) came for this long is dropped; the
  // server pings it at half this time.
  std::chrono::milliseconds pushIdleTimeout{std::chrono::seconds(60)};
  // The kernel's send buffer of a push socket; 0 leaves the system's. A small one shows a slow
  // reader early (tests).
  std::size_t pushSendBufferBytes = 0;
  // Threads that read and write the push sockets, beside the server's own: one command's frames
  // to many readers leave side by side, a session of eight with a thread for each reader. At
  // least one.
  std::size_t pushThreads = 8;
  // How often the game rules see the clock (their ticks and deadlines) on the wall clock.
  std::chrono::milliseconds tickInterval{100};
};

}  // namespace devserver
