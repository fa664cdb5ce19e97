/*
 * Parses table text into typed row lists and looks rows up by id with a linear scan from the
 * front. Text that does not parse gives an empty list, so later look-ups find nothing.
 */
#include "games/martial/core/MAR_Tables.h"

#include "engine/Json.h"
#include "games/martial/core/MAR_Util.h"

namespace martial {

namespace {
template <class List>
List Load(const std::string& text) {
  List out;
  auto parsed = engine::json::Parse(MAR_Util::GetJsonText(text, true));
  if (parsed) from_json(*parsed, out);
  return out;
}

template <class Row>
Row* First(std::vector<Row>& rows, int id) {
  // The pointer goes into the caller's vector, so adding or removing rows can leave it dangling;
  // null means no row has the id.
  for (Row& row : rows)
    if (static_cast<int>(row.id) == id) return &row;
  return nullptr;
}
}  // namespace

MAR_ModeDataList MAR_Tables::LoadModes(const std::string& text) {
  return Load<MAR_ModeDataList>(text);
}
MAR_RuleDataList MAR_Tables::LoadRules(const std::string& text) {
  return Load<MAR_RuleDataList>(text);
}
MAR_StageDataList MAR_Tables::LoadStages(const std::string& text) {
  return Load<MAR_StageDataList>(text);
}

MAR_ModeData* MAR_Tables::FindMode(MAR_ModeDataList& table, int id) {
  return First(table.list, id);
}
MAR_RuleData* MAR_Tables::FindRule(MAR_RuleDataList& table, int id) {
  return First(table.list, id);
}

std::string MAR_Tables::StageLayout(const MAR_StageDataList& table, int id) {
  for (const MAR_StageData& row : table.list)
    if (row.id == id) return row.layout;
  return {};
}

}  // namespace martial
