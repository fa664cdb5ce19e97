#pragma once
#include <string>

#include "games/martial/core/MAR_TableData.h"

namespace martial {

// Reading the three tables from their text assets (a bare JSON array of rows) and finding rows
// by id. Duplicate ids are never merged: the first row wins. Rows are handed out for change in
// place (a round's rule row takes the room's type and length).
struct MAR_Tables {
  static MAR_ModeDataList LoadModes(const std::string& text);
  static MAR_RuleDataList LoadRules(const std::string& text);
  static MAR_StageDataList LoadStages(const std::string& text);

  static MAR_ModeData* FindMode(MAR_ModeDataList& table, int id);
  static MAR_RuleData* FindRule(MAR_RuleDataList& table, int id);
  // The first row's layout; empty for an id no row has.
  static std::string StageLayout(const MAR_StageDataList& table, int id);
};

}  // namespace martial
