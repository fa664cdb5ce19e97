#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace martial {

// The kinds of martial stage objects that layouts, the stage builder and every world object
// share; MAR_StageObject reads them as MAR_StageObject::ObjectID.
struct MAR_StageObjectKinds {
  enum ObjectID : int {
    None = 0,
    Puppet = 1,
    ItemStar = 10,
    ItemStarL = 11,
    ItemClock = 12,
    PropBox = 100,
    PropBarrel = 101,
    PropBomb = 102,
    PropSpikeBall = 103,
    Tutorial = 999,
    FieldArea = 1000,
    Respawn = 1001,
    Warp = 1002,
    WarpZone = 1003,
    Board = 1004,
    Capsule = 1005,
    Spike = 1006,
    Arrow = 1007,
    Random = 2000,
  };
  // "Board" for 1004; empty for a number that is no kind.
  static std::string_view Name(int objectId);
  static std::optional<ObjectID> FromName(std::string_view name);
  static const std::vector<ObjectID>& All();
};

// One layout record: eight integers, positions and sizes in hundredths of a world unit,
// rotation in whole degrees, scale in hundredths.
struct MAR_StageObjectData {
  static constexpr char SeparateChar = '|';

  int objectId = MAR_StageObjectKinds::None;
  int hX = 0;
  int hY = 0;
  int hWidth = 0;
  int hHeight = 0;
  int rotation = 0;
  int hScale = 100;
  int param = 0;

  engine::Vec2 Position() const;
  engine::Vec2 Size() const;
  float Scale() const;

  // "1004,-1400,0,1000,10000,0,100,0".
  std::string ToString() const;
  // The first eight numbers of a record; nothing when it has fewer or a part is no integer.
  static std::optional<MAR_StageObjectData> Parse(std::string_view record);
  // The records of a layout's record text, in order; a bad record is skipped.
  static std::vector<MAR_StageObjectData> ParseAll(std::string_view recordText);
  // The record text: records joined by '|', none at the end.
  static std::string Join(const std::vector<MAR_StageObjectData>& records);
  // The records split on '|' as they stand, bad ones included.
  static std::vector<std::string_view> Split(std::string_view recordText);

  bool operator==(const MAR_StageObjectData&) const = default;
};

}  // namespace martial
