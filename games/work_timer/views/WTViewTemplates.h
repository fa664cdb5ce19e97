#pragma once
#include "engine/GameObject.h"
#include "engine/Math.h"

namespace work_timer {

// The work timer's templates, built in code from shapes, colours and text at the reference
// resolution: "WT_UI" (every view and the shield), the member cell, and the two managers.
class WTViewTemplates {
 public:
  static constexpr const char* CellTemplate = "WT_UserListCell";
  static constexpr engine::Vec2 CellSize{960, 150};
  static constexpr engine::Vec2 RingSize{620, 620};

  static void Register();
  static engine::GameObject* BuildUI(engine::GameObject* parent);
  static engine::GameObject* BuildCell(engine::GameObject* parent);
};

}  // namespace work_timer
