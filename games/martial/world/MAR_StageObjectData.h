#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace martial {

// One layout record: a stage piece's kind, centre, size, turn, scale and parameter, in
// hundredths of a world unit and whole degrees.
struct MAR_StageObjectData {
  static constexpr char SeparateChar = '|';

  int objectId = 0;
  int hX = 0, hY = 0;
  int hWidth = 0, hHeight = 0;
  int rotation = 0;
  int hScale = 100;
  int param = 0;

  engine::Vec2 Position() const;
  engine::Vec2 Size() const;
  float Scale() const;

  // "objectId,hX,hY,hWidth,hHeight,rotation,hScale,param".
  std::string ToString() const;
  // Nothing for a record of fewer than eight numbers or with a part that is not one.
  static std::optional<MAR_StageObjectData> Parse(std::string_view record);
  // The records of a record text joined by '|'; bad records are skipped.
  static std::vector<MAR_StageObjectData> ParseList(std::string_view text);
  static std::string JoinList(const std::vector<MAR_StageObjectData>& records);
};

}  // namespace martial
