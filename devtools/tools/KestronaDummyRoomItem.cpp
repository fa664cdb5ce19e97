/*
 * Shows a chat group as a clickable entry and hands the entry itself to the callback, which can
 * then read the group from Data.
 */
#include "devtools/tools/KestronaDummyRoomItem.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "frame/util/StringUtil.h"

void KestronaDummyRoomItem::Init(const NetChatGroupData& data,
                                 std::function<void(KestronaDummyRoomItem*)> onClick) {
  _data = data;
  if (auto* label = GetComponentInChildren<engine::ui::Text>(true))
    label->SetText(StringUtil::ReplaceEmoji(data.name, "□"));
  if (auto* button = GetComponent<engine::ui::Button>())
    _click = button->onClick.Connect(
        [self = engine::Ref<KestronaDummyRoomItem>(this), onClick = std::move(onClick)] {
          // The weak reference is checked at click time, so a destroyed item is not passed on.
          if (auto* item = self.Get(); item && onClick) onClick(item);
        });
}

void KestronaDummyRoomItem::SetInteractable(bool interactable) {
  if (auto* button = GetComponent<engine::ui::Button>()) button->SetInteractable(interactable);
}

bool KestronaDummyRoomItem::Interactable() const {
  auto* button = GetComponent<engine::ui::Button>();
  return button && button->IsInteractable();
}
