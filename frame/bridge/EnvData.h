#pragma once
#include <string>
#include <vector>

#include "frame/data/JsonRecord.h"

namespace common {

// The settings of one build environment ("env-production", "env-staging", "env-development").
struct EnvData {
  bool isDebug = false;
  std::string AppIdPUN;
  // Origins ("https://host:port") that pictures named by peers may be fetched from.
  std::vector<std::string> imageOrigins;
};

KESTRONA_JSON_RECORD(EnvData, isDebug, AppIdPUN, imageOrigins)

}  // namespace common
