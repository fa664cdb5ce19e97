#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "frame/data/JsonRecord.h"
#include "games/work_timer/data/Constants.h"
#include "server/GameDataBase.h"

namespace work_timer {

// The current phase's window, in UNIX milliseconds, and the server's clock when it was sent.
struct WTTimeStampData {
  double start = 0;
  double schedule_end = 0;
  double time_offset = 0;  // milliseconds of the phase used when it was stopped
  double server_timer = 0;
};

struct WTUserData {
  int32_t user_id = 0;
  std::string user_name;
  std::string comment;
  int64_t join_time = 0;  // UNIX seconds
  std::string user_image;
};

// The shared timer as the server keeps it under "work_timer".
struct WTGameData : common::GameDataBase<WTGameData> {
  int32_t work_time = 0;  // minutes
  int32_t rest_time = 0;  // minutes
  Constants::TimerClassification timer_classification = Constants::TimerClassification::None;
  Constants::TimerStatus timer_status = Constants::TimerStatus::None;
  WTTimeStampData schedule_timer;
  std::vector<WTUserData> user_list;
  std::string join_user_name;
  // Not on the wire: the phone's clock (UNIX ms) when this record was merged, so that a record
  // drawn later still reads the server's clock right; 0 when unknown.
  double received_at = 0;

  // Minutes of the current phase; 0 before any timer.
  int32_t CurrentClassificationTime() const;
  const WTUserData* GetUserData(int32_t userID) const;
  WTUserData* GetUserData(int32_t userID);
};

// A record with three members for trying the views by hand; the game itself never uses it.
WTGameData WTGameDataDummy();

KESTRONA_JSON_RECORD(WTTimeStampData, start, schedule_end, time_offset, server_timer)
KESTRONA_JSON_RECORD(WTUserData, user_id, user_name, comment, join_time, user_image)
COMMON_GAME_DATA_RECORD(WTGameData, work_time, rest_time, timer_classification, timer_status,
                        schedule_timer, user_list, join_user_name)
}  // namespace work_timer
