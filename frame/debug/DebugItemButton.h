#pragma once
#include <functional>
#include <vector>

#include "engine/Event.h"
#include "frame/debug/DebugItemBase.h"

namespace engine::ui {
class Button;
}

// A debug-menu item that runs its listeners when clicked.
class DebugItemButton : public DebugItemBase {
 public:
  // Listeners accumulate; an item without a button gets none.
  void SetOnClickListener(std::function<void()> listener);

 private:
  engine::ui::Button* FindButton();

  engine::Ref<engine::ui::Button> _button;
  std::vector<engine::Connection> _connections;
};
