/*
 * Holds the timer's enums and analytics event name; classification and status are fields of the
 * JSON record, so their values must agree with the server's.
 */
#pragma once
#include <cstdint>

namespace work_timer {

struct Constants {
  enum class TimerClassification : int32_t { None = 0, Work = 1, Rest = 2 };
  enum class TimerStatus : int32_t { None = 0, Play = 1, Stop = 2 };
  enum class NetworkDataType : int32_t {
    None = 0,
    StartTimer = 1,
    StopTimer = 2,
    RestartTimer = 3,
    EndTimer = 4,
    SetComment = 5,
    JoinUser = 6,
    UsersUpdated = 7,
  };
  static constexpr const char* FIREBASE_EVENT_NAME = "workTimer_view";
};

}  // namespace work_timer
