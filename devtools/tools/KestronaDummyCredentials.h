#pragma once
#include <optional>
#include <string>
#include <vector>

#include "frame/bridge/KestronaUnityEnvData.h"

// The dummy players' tokens and device ids, which the local game server issues and writes to
// its settings file ({"dummy_players": [{"id", "name", "token", "device_id"}], ...}). The
// harness takes them from there, so no token ships with the package.
class KestronaDummyCredentials {
 public:
  // The settings file of the current player instance: the one set here, else the
  // KESTRONA_DEVSERVER_SETTINGS variable, else "kestrona-games/devserver-settings.json" in the
  // user's data folder.
  static std::string SettingsFile();
  static void SetSettingsFile(std::string path);
  static std::string DefaultSettingsFile();

  // The players listed in the file; empty when it is missing or unreadable.
  static std::vector<KestronaUnityEnvDummyPlayerData> ReadPlayers(const std::string& path);
  // Fills the player's token and device id from the settings file's entry of the same id;
  // false (the player unchanged) when the file has none.
  static bool Complete(KestronaUnityEnvDummyPlayerData& player);

  // Points the current world's room client at the settings file's "room_server" (unless
  // KESTRONA_ROOM_SERVER names one) and lets a development run without a session sign its
  // room tickets with the file's "room_ticket_key". False when the file names no room server.
  static bool InstallRoomService();
};
