/*
 * Answers whether the app is observing, and sends view logs by making one log call with a single
 * parameter for each pair.
 */
#include "games/drawing_quiz/flow/DQAnalytics.h"

#include "frame/data/ApplicationDataManager.h"
#include "frame/bridge/UnityMessageManagerWrapper.h"
#include "games/drawing_quiz/data/Constants.h"

namespace drawing_quiz {

// Without a data manager the answer is false, so callers take the player's path.
bool IsObserver() {
  auto* app = common::ApplicationDataManager::Instance();
  return app && app->IsObserver();
}

void SendViewLog(const std::vector<std::pair<std::string, std::string>>& pairs) {
  for (const auto& [key, value] : pairs)
    UnityMessageManagerWrapper::SendLogEvent(std::string(Constants::FIREBASE_EVENT_NAME),
                                             {FirebaseAnalyticsEvent::Param(key, value)});
}

}  // namespace drawing_quiz
