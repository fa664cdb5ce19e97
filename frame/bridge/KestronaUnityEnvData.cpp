/*
 * Resolves the two configured indexes against their lists; with two entries, 0 and 1 are valid,
 * while -1 and 2 are not.
 */
#include "frame/bridge/KestronaUnityEnvData.h"

std::optional<std::string> KestronaUnityEnvData::StandAloneURL() const {
  if (standAloneURLIndex < 0 || static_cast<size_t>(standAloneURLIndex) >= standAloneURLs.size())
    return std::nullopt;
  return standAloneURLs[static_cast<size_t>(standAloneURLIndex)].url;
}

const KestronaUnityEnvDummyPlayerData* KestronaUnityEnvData::SelectPlayer() const {
  if (dummyPlayerIndex < 0 || static_cast<size_t>(dummyPlayerIndex) >= dummy_players.size())
    return nullptr;
  // Points into this record's own vector, so it is valid only while dummy_players stays unchanged.
  return &dummy_players[static_cast<size_t>(dummyPlayerIndex)];
}
