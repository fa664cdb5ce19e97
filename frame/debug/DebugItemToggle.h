#pragma once
#include <functional>
#include <vector>

#include "engine/Event.h"
#include "frame/debug/DebugItemBase.h"

namespace engine::ui {
class Toggle;
}

// A debug-menu item with an on/off switch; scenes read its state through Toggle().
class DebugItemToggle : public DebugItemBase {
 public:
  engine::ui::Toggle* Toggle();
  // The listener receives the new state on each change; an item without a toggle gets none.
  void SetListener(std::function<void(bool)> listener);

 private:
  engine::Ref<engine::ui::Toggle> _toggle;
  std::vector<engine::Connection> _connections;
};
