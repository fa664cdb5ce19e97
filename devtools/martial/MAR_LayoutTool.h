#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "games/martial/world/MAR_StageObject.h"
#include "games/martial/world/MAR_StageObjectData.h"

namespace martial {

// The stage layouts as people read and write them: one record a line, its kind's name and its
// fields in world units ("Board x=-14 y=0 w=10 h=100 rot=0 scale=1 param=0"), and back to the
// compressed text the stage table holds. Both ways are exact: units carry at most two decimals.
struct MAR_LayoutTool {
  struct Result {
    bool ok = false;
    std::string text;   // the readable lines, or the compressed text
    std::string error;  // "line 3: ..." or "record 3: ..."
  };

  // Compressed layout to readable lines, one record each, in layout order.
  static Result Decode(std::string_view compressed);
  // The record text of a layout ("1004,-1400,..|...") to readable lines.
  static Result DecodeRecords(std::string_view recordText);
  // Readable lines (or lines of eight integers) to the record text; blank lines and lines
  // starting with '#' are skipped.
  static Result EncodeRecords(std::string_view lines);
  // Readable lines to the compressed text.
  static Result Encode(std::string_view lines);

  // "Board" for 1004; empty for a number that is no kind.
  static std::string_view KindName(int objectId);
  static std::optional<MAR_StageObject::ObjectID> KindFromName(std::string_view name);
  static const std::vector<MAR_StageObject::ObjectID>& Kinds();
  // A record text split on '|' as it stands, bad records included.
  static std::vector<std::string_view> SplitRecords(std::string_view recordText);

  // The stage table from a folder of readable layouts named "<id>.txt": a JSON array of
  // {"id", "layout"} rows in id order; the error names the file and its line.
  static Result StageTable(const std::string& folder);

  static std::string FormatLine(const MAR_StageObjectData& record);
  // One line of either form; the error says what is wrong with it.
  static bool ParseLine(std::string_view line, MAR_StageObjectData& record, std::string& error);
  // Hundredths as units: 150 -> "1.5", -5 -> "-0.05".
  static std::string FormatUnits(int hundredths);
  static bool ParseUnits(std::string_view text, int& hundredths);
};

}  // namespace martial
