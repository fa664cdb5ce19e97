#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "frame/scenes/SingletonMonoBehaviour.h"
#include "frame/scenes/Template.h"
#include "frame/debug/DebugItemBase.h"
#include "frame/debug/DebugTapperBase.h"

namespace engine {
class GameObject;
}

// The resident debug menu of debug builds: an open button and a panel of buttons and toggles.
// Scenes add their items while they run and remove them by tag when they end; items with the
// empty tag stay for the run. Absent in release runs, so callers test Instance() first.
class DebugMenu : public SingletonMonoBehaviour<DebugMenu> {
 public:
  // The label of the tapper's toggle: start automatic tapping (cannot be cancelled).
  static constexpr const char* kAutoTapLabel = "自動タップ開始\n（キャンセル不可！）";
  // The label of the log console's toggle: show the log.
  static constexpr const char* kConsoleLabel = "ログ表示";

  // Both return the new item's id.
  int AddButton(const std::string& name, std::function<void()> listener, const std::string& tag);
  int AddToggle(const std::string& name, std::function<void(bool)> listener,
                const std::string& tag);
  // Destroys and unlists the first item with that id; nothing when none.
  void RemoveItem(int uid);
  // Destroys and unlists every item whose tag equals `tag` exactly.
  void RemoveItemsByTag(const std::string& tag);
  // The oldest item whose label equals `name` exactly, or null.
  DebugItemBase* GetItemByName(const std::string& name) const;
  // Stops drawing the menu for the rest of the run (the items stay listed) and closes the
  // console.
  void Hide();
  // Bound to the open button: shows the panel when hidden, hides it when shown.
  void OnClickOpenMenu();

  bool IsAutoTapping() const { return _isAutoTapping; }
  void SetIsAutoTapping(bool value) { _isAutoTapping = value; }

  // The listed items, in creation order.
  std::vector<DebugItemBase*> Items() const;
  bool IsOpen() const;
  // The log console while it exists (until Hide), or null.
  engine::GameObject* Console() const { return _console.Get(); }

  // Set by the menu's template builder before the menu wakes.
  engine::Ref<engine::GameObject> _root;
  engine::Ref<engine::GameObject> _itemRoot;
  TemplatePtr _buttonPrefab;
  TemplatePtr _togglePrefab;
  TemplatePtr _consolePrefab;                 // may be unset
  engine::Ref<DebugTapperBase> _debugTapper;  // may be unset

 protected:
  void Awake() override;

 private:
  void PruneDestroyed();

  std::vector<engine::Ref<DebugItemBase>> _itemList;
  engine::Ref<engine::GameObject> _console;
  bool _isAutoTapping = false;
};
