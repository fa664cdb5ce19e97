/*
 * Attaches change listeners to the toggle component on the item's own object, looked up on first
 * use, and stores the resulting connections in the item.
 */
#include "frame/debug/DebugItemToggle.h"

#include "engine/GameObject.h"
#include "engine/ui/Toggle.h"

engine::ui::Toggle* DebugItemToggle::Toggle() {
  if (!_toggle.Get()) _toggle = GetComponent<engine::ui::Toggle>();
  return _toggle.Get();
}

void DebugItemToggle::SetListener(std::function<void(bool)> listener) {
  auto* toggle = Toggle();
  if (!toggle || !listener) return;
  _connections.push_back(toggle->onValueChanged.Connect(std::move(listener)));
}
