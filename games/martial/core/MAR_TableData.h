#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "frame/data/JsonRecord.h"

namespace martial {

// One row of the mode table: how many play, how many share a puppet, which teams.
struct MAR_ModeData {
  uint8_t id = 0;
  uint8_t mode = 0;  // MAR_GameController::ModeNone .. ModeMatchCoop
  int32_t min = 0;
  int32_t max = 0;
  int32_t maxOnPuppet = 0;
  std::vector<uint8_t> teams;  // team of each puppet by puppet index
  std::vector<int32_t> recommendNums;
  bool showModeSelect = false;
};
KESTRONA_JSON_RECORD(MAR_ModeData, id, mode, min, max, maxOnPuppet, teams, recommendNums,
                     showModeSelect)

// One row of the rule table: the kind of round, its stage and length, the random objects.
struct MAR_RuleData {
  int32_t id = 0;
  int32_t type = 0;  // MAR_GameController::RuleTypeNone .. RuleTypeClimbDown
  int32_t stageId = 0;
  int32_t sec = 0;
  std::vector<int32_t> randomObjectIds;  // stage object kinds for the layout's random places
  bool beginner = false;
};
KESTRONA_JSON_RECORD(MAR_RuleData, id, type, stageId, sec, randomObjectIds, beginner)

// One row of the stage table: the stage's compressed layout.
struct MAR_StageData {
  int32_t id = 0;
  std::string layout;
};
KESTRONA_JSON_RECORD(MAR_StageData, id, layout)

struct MAR_ModeDataList {
  std::vector<MAR_ModeData> list;
};
KESTRONA_JSON_RECORD(MAR_ModeDataList, list)

struct MAR_RuleDataList {
  std::vector<MAR_RuleData> list;
};
KESTRONA_JSON_RECORD(MAR_RuleDataList, list)

struct MAR_StageDataList {
  std::vector<MAR_StageData> list;
};
KESTRONA_JSON_RECORD(MAR_StageDataList, list)

}  // namespace martial
