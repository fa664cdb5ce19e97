#pragma once
#include "frame/data/Constants.h"
#include "frame/scenes/SingletonMonoBehaviour.h"

namespace martial {

// What martial keeps between versus matches of one run: how many match results were shown and
// the previous result the matching API reported. It lives in the resident scene, so a reload
// of the martial scene keeps both.
class MAR_GameDataManager : public SingletonMonoBehaviour<MAR_GameDataManager> {
 public:
  static constexpr const char* ObjectName = "MAR_GameDataManager";

  int RoomMatchPlayCount() const { return _roomMatchPlayCount; }
  void SetRoomMatchPlayCount(int count) { _roomMatchPlayCount = count; }
  common::Constants::MatchingGameResult MatchingGameResult() const { return _matchingGameResult; }
  void SetMatchingGameResult(common::Constants::MatchingGameResult result) {
    _matchingGameResult = result;
  }

  // The run's manager: the one loaded, else a new one moved into the resident scene.
  static MAR_GameDataManager* Ensure();

 private:
  int _roomMatchPlayCount = 0;
  common::Constants::MatchingGameResult _matchingGameResult =
      common::Constants::MatchingGameResult::None;
};

}  // namespace martial
