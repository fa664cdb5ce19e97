/*
 * Attaches click listeners to the button component on the item's own object, looked up on first
 * use, and stores the resulting connections in the item.
 */
#include "frame/debug/DebugItemButton.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"

void DebugItemButton::SetOnClickListener(std::function<void()> listener) {
  auto* button = FindButton();
  if (!button || !listener) return;
  _connections.push_back(button->onClick.Connect(std::move(listener)));
}

engine::ui::Button* DebugItemButton::FindButton() {
  if (!_button.Get()) _button = GetComponent<engine::ui::Button>();
  return _button.Get();
}
