#pragma once
#include <string_view>

#include "engine/GameObject.h"

namespace quorvel {

// The code-built templates of the game: the whole UI "QV_UI" with its ten views.
class QVViewTemplates {
 public:
  static constexpr std::string_view UI = "QV_UI";
  // Candidate slots of the voting and round-result views.
  static constexpr int VoteSlots = 8;
  // Questions the final result shows, one cell each.
  static constexpr int ResultSlots = 5;
  static constexpr float PastCellWidth = 900;
  static constexpr float PastCellHeight = 280;

  // Registers the builders (idempotent).
  static void Register();
  static engine::GameObject* BuildUI(engine::GameObject* parent);
};

}  // namespace quorvel
