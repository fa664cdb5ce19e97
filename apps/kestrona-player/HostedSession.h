#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "frame/bridge/KestronaUnityEnvData.h"

namespace engine {
class World;
}

// The stand-in host's part before a hosted run: as a host would, it puts the player into the
// party room of the game server, finds the room's session (joining it as a player) or creates
// one with everyone in the room, and returns what the host answers for "getInitValue" and
// "getSession". Runs on the world's own HTTP client before the world is booted; blocks, as a
// host's own preparation would, for at most a minute.
struct HostedSession {
  std::string initValue;  // JSON text
  std::string session;    // JSON text
  int32_t sessionId = 0;
  bool isOwner = false;

  // Empty, with `error` set to one line, when the server refuses or cannot be reached.
  static std::optional<HostedSession> Prepare(engine::World& world, const std::string& server,
                                              const KestronaUnityEnvDummyPlayerData& player,
                                              int32_t appId, const std::string& groupName,
                                              const std::string& dummyInitValue,
                                              std::string& error);
};
