#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "frame/data/Constants.h"
#include "frame/data/JsonRecord.h"

// A game-server address for stand-alone runs.
struct KestronaUnityEnvServerURL {
  std::string name;
  std::string url;
};
KESTRONA_JSON_RECORD(KestronaUnityEnvServerURL, name, url)

// A test user for stand-alone runs. Tokens are issued at run time (by the local game server),
// never stored in the package.
struct KestronaUnityEnvDummyPlayerData {
  int32_t id = 0;
  std::string name;
  std::string token;
  std::string device_id;
};
KESTRONA_JSON_RECORD(KestronaUnityEnvDummyPlayerData, id, name, token, device_id)

// The environment file ("Env/kestrona-unity-env").
struct KestronaUnityEnvData {
  bool isStandAlone = false;
  bool isKestronaDummy = false;
  bool isTestScene = false;
  common::Constants::ApplicationID defaultAppID = common::Constants::ApplicationID::None;
  std::string autoJoinRoom;
  int32_t standAloneURLIndex = 0;
  std::vector<KestronaUnityEnvServerURL> standAloneURLs;
  int32_t dummyPlayerIndex = 0;
  std::vector<KestronaUnityEnvDummyPlayerData> dummy_players;

  // The url at standAloneURLIndex; nullopt for an index outside the list.
  std::optional<std::string> StandAloneURL() const;
  // The entry at dummyPlayerIndex; null for an index outside the list.
  const KestronaUnityEnvDummyPlayerData* SelectPlayer() const;
};
KESTRONA_JSON_RECORD(KestronaUnityEnvData, isStandAlone, isKestronaDummy, isTestScene, defaultAppID,
                     autoJoinRoom, standAloneURLIndex, standAloneURLs, dummyPlayerIndex,
                     dummy_players)

// The settings asset that holds an environment; nothing reads it at run time.
struct KestronaUnityEnvDataSO {
  KestronaUnityEnvData envData;
};
