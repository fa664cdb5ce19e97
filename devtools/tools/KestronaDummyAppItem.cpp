/*
 * Fills a list entry with its game's number and name and passes clicks on to the owner's callback.
 * The label, button and image are each looked up and skipped when absent.
 */
#include "devtools/tools/KestronaDummyAppItem.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void KestronaDummyAppItem::Init(ApplicationID id, const std::string& name,
                                std::function<void(ApplicationID)> onClick) {
  _id = id;
  _name = name;
  if (auto* label = GetComponentInChildren<engine::ui::Text>(true))
    label->SetText(std::to_string(static_cast<int>(id)) + " " + name);
  if (auto* button = GetComponent<engine::ui::Button>())
    _click = button->onClick.Connect([id, onClick = std::move(onClick)] {
      if (onClick) onClick(id);
    });
}

void KestronaDummyAppItem::SetColor(engine::Color color) {
  _color = color;
  if (auto* image = GetComponent<engine::ui::Image>()) image->SetColor(color);
}
