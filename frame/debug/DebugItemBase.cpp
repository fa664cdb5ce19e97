/*
 * Gives a menu item its id, label and tag, with the label's text component looked up on first use
 * and then remembered.
 */
#include "frame/debug/DebugItemBase.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Text.h"

namespace {
// The next id; shared by every item of one player's run.
struct DebugItemCounter {
  int next = 1;
};
}  // namespace

void DebugItemBase::Init(const std::string& text, const std::string& tag) {
  auto& counter = world().Service<DebugItemCounter>();
  // The first item gets 1, which leaves 0 to mean an item that has not been through Init.
  _uid = counter.next++;
  SetText(text);
  _tag = tag;
}

void DebugItemBase::SetText(const std::string& text) {
  if (auto* label = Label()) label->SetText(text);
}

std::string DebugItemBase::Name() const {
  auto* label = Label();
  return label ? label->text() : std::string();
}

engine::ui::Text* DebugItemBase::Label() const {
  if (!_text.Get()) _text = gameObject()->GetComponentInChildren<engine::ui::Text>(true);
  return _text.Get();
}
