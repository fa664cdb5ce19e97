#pragma once
#include <string>

#include "frame/bridge/FirebaseAnalyticsEvent.h"
#include "frame/bridge/UnityMessageManagerWrapper.h"
#include "games/buzzer_quiz/data/BQGameData.h"
#include "games/buzzer_quiz/data/BQGameDataManager.h"

// What the rounds' states share: the live record and the "quiz_view" analytics event.
namespace buzzer_quiz::playstate {

// The live game record; an empty one while no data manager runs.
inline const BQGameData& Record() {
  static const BQGameData empty;
  BQGameDataManager* data = BQGameDataManager::Instance();
  return data ? data->GameData() : empty;
}

inline void QuizView(const std::string& key, const std::string& value) {
  UnityMessageManagerWrapper::SendLogEvent("quiz_view",
                                           {FirebaseAnalyticsEvent::Param(key, value)});
}

}  // namespace buzzer_quiz::playstate
