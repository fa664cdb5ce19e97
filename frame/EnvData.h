#pragma once
#include <string>

#include "frame/JsonRecord.h"

namespace common {

// The settings of one build environment ("env-production", "env-staging", "env-development").
struct EnvData {
  bool isDebug = false;
  std::string AppIdPUN;
};

KESTRONA_JSON_RECORD(EnvData, isDebug, AppIdPUN)

}  // namespace common
