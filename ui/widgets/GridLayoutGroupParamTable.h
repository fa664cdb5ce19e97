#pragma once
#include <optional>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/ui/GridLayoutGroup.h"

namespace common {

// One grid layout setting of a table, picked by id.
struct GridLayoutGroupParam {
  struct Padding {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
    bool operator==(const Padding&) const = default;
  };
  int id = 0;
  Padding padding;
  engine::Vec3 scale{0, 0, 0};
  engine::Vec2 spacing{0, 0};
  engine::ui::GridLayoutGroup::Constraint constraint =
      engine::ui::GridLayoutGroup::Constraint::Flexible;
  int constraintCount = 0;
};

// A table of grid layout settings (an asset).
class GridLayoutGroupParamTable {
 public:
  std::vector<GridLayoutGroupParam> param;

  // The first entry with that id; an all-zero record when none has it.
  GridLayoutGroupParam GetParam(int id) const;

  // The asset's JSON: {"param": [{"id", "padding": {"left", ...}, "scale": {"x", "y", "z"},
  // "spacing": {"x", "y"}, "constraint" (0 flexible, 1 fixed columns, 2 fixed rows),
  // "constraintCount"}]}; absent members keep their defaults. None when it is not JSON.
  static std::optional<GridLayoutGroupParamTable> FromJson(std::string_view text);
};

}  // namespace common
