/*
 * Feeds JSON into the held record through the base class's keyed merge, and joins the share text
 * from two sources.
 */
#include "games/quorvel/data/QVGameDataManager.h"

#include "frame/data/ApplicationDataManager.h"

namespace quorvel {

bool QVGameDataManager::SetGameData(std::string_view json) {
  return SetGameDataByKey(json, RecordKey);
}

std::string QVGameDataManager::HashTag() const {
  auto* app = common::ApplicationDataManager::Instance();
  // Without the app data the text still ends with the line break.
  return _gameData.share_url + "\n" + (app ? app->HashTag() : std::string());
}

}  // namespace quorvel
