#pragma once
#include <functional>
#include <string_view>

#include "engine/GameObject.h"
#include "engine/Math.h"

namespace common {

class PlayerIconWithScore;

// The code-built templates of the shared icon views, registered by name.
class PlayerIconTemplates {
 public:
  static constexpr std::string_view PlayerIconWithScoreTemplate = "PlayerIconWithScore";
  static constexpr std::string_view PlayerIconScrollViewTemplate = "PlayerIconScrollView";
  static constexpr std::string_view UIIconRankTemplate = "UIIconRank";

  static constexpr engine::Vec2 IconSize{200, 270};
  static constexpr float RowHeight = 320;
  static constexpr float RowSpacing = 16;
  static constexpr float RowPadding = 24;

  // Registers the three builders (idempotent).
  static void Register();

  static engine::GameObject* BuildPlayerIconWithScore(engine::GameObject* parent);
  // The same icon with a component of the game's own (a PlayerIconWithScore) made by `addIcon`.
  static engine::GameObject* BuildPlayerIconWithScore(
      engine::GameObject* parent,
      const std::function<PlayerIconWithScore*(engine::GameObject*)>& addIcon);
  // A row across its parent's width, RowHeight high, centred; its icons come from the
  // "PlayerIconWithScore" template.
  static engine::GameObject* BuildPlayerIconScrollView(engine::GameObject* parent);
  static engine::GameObject* BuildUIIconRank(engine::GameObject* parent);
};

}  // namespace common
