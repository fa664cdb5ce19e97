/*
 * Runs the debug panel. AddButton and AddToggle clone a template under the item root, make sure
 * the clone carries an item component, list it, and then give it its id, label, tag and listener.
 * The list holds references that go empty when an object is destroyed elsewhere, so the removing
 * methods prune first while the reading methods skip empty entries. Awake adds the menu's own
 * toggles through the same path, with the empty tag.
 */
#include "frame/debug/DebugMenu.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Canvas.h"
#include "frame/debug/DebugConsoleBase.h"
#include "frame/debug/DebugItemButton.h"
#include "frame/debug/DebugItemToggle.h"

namespace {
template <class T>
T* ItemOn(engine::GameObject* object) {
  if (!object) return nullptr;
  if (auto* item = object->GetComponent<T>()) return item;
  // A template that is only a control still makes a usable item.
  return object->AddComponent<T>();
}
}  // namespace

void DebugMenu::Awake() {
  // When CheckInstance answers false, this object gets no console and no items of its own.
  if (!CheckInstance()) return;
  if (auto* root = _root.Get()) root->SetActive(false);
  if (_consolePrefab) _console = _consolePrefab->Instantiate(gameObject());
  if (_debugTapper.Get()) {
    AddToggle(
        kAutoTapLabel,
        [this](bool on) {
          // Switching the toggle off does nothing, so IsAutoTapping stays set once tapping has
          // begun.
          if (!on) return;
          Hide();
          if (auto* tapper = _debugTapper.Get()) tapper->ManualStart();
          SetIsAutoTapping(true);
        },
        "");
  }
  if (_console.Get() && _console->GetComponentInChildren<DebugConsoleBase>(true)) {
    AddToggle(
        kConsoleLabel,
        [this](bool on) {
          // The console is looked up again on each change because Hide may have destroyed it since
          // the toggle was added.
          if (auto* console = _console.Get())
            if (auto* c = console->GetComponentInChildren<DebugConsoleBase>(true)) c->SetShown(on);
        },
        "");
  }
}

int DebugMenu::AddButton(const std::string& name, std::function<void()> listener,
                         const std::string& tag) {
  auto* item = ItemOn<DebugItemButton>(_buttonPrefab ? _buttonPrefab->Instantiate(_itemRoot.Get())
                                                     : nullptr);
  if (!item) {
    engine::Log::Error("DebugMenu: no button template for " + name);
    // 0 cannot be mistaken for an item, since ids start at 1.
    return 0;
  }
  _itemList.emplace_back(item);
  item->Init(name, tag);
  item->SetOnClickListener(std::move(listener));
  return item->Uid();
}

int DebugMenu::AddToggle(const std::string& name, std::function<void(bool)> listener,
                         const std::string& tag) {
  auto* item = ItemOn<DebugItemToggle>(_togglePrefab ? _togglePrefab->Instantiate(_itemRoot.Get())
                                                     : nullptr);
  if (!item) {
    engine::Log::Error("DebugMenu: no toggle template for " + name);
    return 0;
  }
  _itemList.emplace_back(item);
  item->Init(name, tag);
  item->SetListener(std::move(listener));
  return item->Uid();
}

void DebugMenu::RemoveItem(int uid) {
  // The search below dereferences entries without a test, so the empty ones must be gone first.
  PruneDestroyed();
  auto it = std::find_if(_itemList.begin(), _itemList.end(),
                         [uid](const auto& item) { return item->Uid() == uid; });
  if (it == _itemList.end()) return;
  // The object is reached through the list entry, so it is destroyed before the entry is erased.
  engine::Destroy((*it)->gameObject());
  _itemList.erase(it);
}

void DebugMenu::RemoveItemsByTag(const std::string& tag) {
  PruneDestroyed();
  std::erase_if(_itemList, [&tag](const auto& item) {
    if (item->Tag() != tag) return false;
    engine::Destroy(item->gameObject());
    return true;
  });
}

DebugItemBase* DebugMenu::GetItemByName(const std::string& name) const {
  // This method is const and cannot prune, so it tests each reference instead.
  for (const auto& item : _itemList)
    if (auto* p = item.Get(); p && p->Name() == name) return p;
  return nullptr;
}

void DebugMenu::Hide() {
  // Only the canvas component is disabled; the objects stay active and the items stay in the list.
  if (auto* canvas = gameObject()->GetComponentInChildren<engine::ui::Canvas>(true))
    canvas->SetEnabled(false);
  if (auto* console = _console.Get()) engine::Destroy(console);
  // Makes Console() answer null from here on.
  _console = nullptr;
}

void DebugMenu::OnClickOpenMenu() {
  if (auto* root = _root.Get()) root->SetActive(!root->ActiveSelf());
}

std::vector<DebugItemBase*> DebugMenu::Items() const {
  std::vector<DebugItemBase*> out;
  for (const auto& item : _itemList)
    if (auto* p = item.Get()) out.push_back(p);
  return out;
}

bool DebugMenu::IsOpen() const {
  auto* root = _root.Get();
  return root && root->ActiveSelf();
}

// Items destroyed with a scene they were moved into drop out of the list.
void DebugMenu::PruneDestroyed() {
  std::erase_if(_itemList, [](const auto& item) { return !item.Get(); });
}
