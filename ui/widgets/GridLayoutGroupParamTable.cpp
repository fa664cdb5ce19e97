/*
 * Turns the JSON text of a settings table into GridLayoutGroupParam records and looks them up by
 * id. FromJson parses the text and hands each row object to ReadParam, which reads members through
 * Number and Int so that a missing nested object yields zeros. GetParam then scans the records in
 * their order in the JSON.
 */
#include "ui/widgets/GridLayoutGroupParamTable.h"

#include "engine/Json.h"

namespace common {

namespace {

using engine::json::json;

float Number(const json* obj, std::string_view key) {
  return obj ? static_cast<float>(engine::json::GetNumber(*obj, key)) : 0.0f;
}

int Int(const json* obj, std::string_view key) {
  return obj ? static_cast<int>(engine::json::GetInt(*obj, key)) : 0;
}

GridLayoutGroupParam ReadParam(const json& row) {
  using Constraint = engine::ui::GridLayoutGroup::Constraint;
  GridLayoutGroupParam p;
  p.id = Int(&row, "id");
  const json* padding = engine::json::GetMember(row, "padding");
  p.padding = {Int(padding, "left"), Int(padding, "right"), Int(padding, "top"),
               Int(padding, "bottom")};
  const json* scale = engine::json::GetMember(row, "scale");
  p.scale = {Number(scale, "x"), Number(scale, "y"), Number(scale, "z")};
  const json* spacing = engine::json::GetMember(row, "spacing");
  p.spacing = {Number(spacing, "x"), Number(spacing, "y")};
  int constraint = Int(&row, "constraint");
  // An unknown constraint reads as flexible rather than as a value the layout cannot use.
  p.constraint = constraint == 1   ? Constraint::FixedColumnCount
                 : constraint == 2 ? Constraint::FixedRowCount
                                   : Constraint::Flexible;
  p.constraintCount = Int(&row, "constraintCount");
  return p;
}

}  // namespace

// Returns a copy, so edits to the result leave the table as it was.
GridLayoutGroupParam GridLayoutGroupParamTable::GetParam(int id) const {
  for (const GridLayoutGroupParam& p : param)
    if (p.id == id) return p;
  return GridLayoutGroupParam{};
}

std::optional<GridLayoutGroupParamTable> GridLayoutGroupParamTable::FromJson(
    std::string_view text) {
  // Text that is not a JSON object gives none, while an object without a "param" array gives an
  // empty table; rows that are not objects are skipped.
  auto value = engine::json::Parse(text);
  if (!value || !value->is_object()) return std::nullopt;
  GridLayoutGroupParamTable table;
  if (const json* rows = engine::json::GetMember(*value, "param"); rows && rows->is_array())
    for (const json& row : *rows)
      if (row.is_object()) table.param.push_back(ReadParam(row));
  return table;
}

}  // namespace common
