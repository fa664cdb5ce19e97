#pragma once
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "devtools/rooms/RoomServerLogic.h"

namespace roomserver {

// The room service for players on this machine: the server logic behind a TCP listener on
// 127.0.0.1, on its own thread and the system clock. Frames are a 4-byte little-endian length
// and at most platform::wire::kMaxFrameBytes bytes; a connection that breaks that is closed.
class LoopbackRoomServer {
 public:
  static constexpr double kTickSeconds = 0.1;

  explicit LoopbackRoomServer(RoomServerSettings settings = {});
  ~LoopbackRoomServer();
  LoopbackRoomServer(const LoopbackRoomServer&) = delete;
  LoopbackRoomServer& operator=(const LoopbackRoomServer&) = delete;

  // Port 0 picks a free one. The bound port, or 0 when it could not listen (LastError says why).
  uint16_t Start(uint16_t port = 0);
  void Stop();
  uint16_t Port() const { return _port; }
  std::string LastError() const { return _lastError; }
  // "127.0.0.1:port", what the player's KESTRONA_ROOM_SERVER names.
  std::string Address() const;

  // Runs fn with the logic on the server's thread and waits for it (at once when stopped).
  void RunOnServer(const std::function<void(RoomServerLogic&)>& fn);
  // Kills a user's socket as a dead network would; false when the user is not connected.
  bool DropClient(const std::string& appId, const std::string& userId);

  struct Impl;

 private:
  RoomServerSettings _settings;
  std::shared_ptr<Impl> _impl;
  std::thread _thread;
  std::mutex _mutex;
  uint16_t _port = 0;
  std::string _lastError;
};

}  // namespace roomserver
