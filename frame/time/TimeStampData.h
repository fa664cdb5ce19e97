#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>

// A timed phase as the server gives it: a window in UNIX seconds.
struct TimeStampData {
  int64_t start = 0;
  int64_t schedule_end = 0;

  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(TimeStampData, start, schedule_end)
};
