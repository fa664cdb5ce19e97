#pragma once
// A vertical list that makes only the rows in sight: rows of one height over a scroll rect,
// asked for by index from an item provider and recycled by kind as they scroll out.
//
//   list->InitListView(entries.size(), [&](LoopListView& view, int index) {
//     LoopListViewItem* item = view.NewListViewItem("MyCell");
//     ... fill item->gameObject() for entries[index] ...
//     return item;
//   });
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

namespace engine::ui {
class RectTransform;
class ScrollRect;
}  // namespace engine::ui

namespace common::ui {

class LoopListView;

// One row object of a looping list.
class LoopListViewItem : public engine::Behaviour {
 public:
  int ItemIndex() const { return _itemIndex; }
  const std::string& ItemPrefabName() const { return _prefabName; }
  // Whether the row's owner has set it up once; rows keep it while they are recycled.
  bool IsInitHandlerCalled() const { return _initHandlerCalled; }
  void SetInitHandlerCalled(bool called) { _initHandlerCalled = called; }

 private:
  friend class LoopListView;
  int _itemIndex = -1;
  std::string _prefabName;
  bool _initHandlerCalled = false;
};

class LoopListView : public engine::Behaviour {
 public:
  using ItemProvider = std::function<LoopListViewItem*(LoopListView&, int index)>;
  using Builder = std::function<engine::GameObject*(engine::GameObject* parent)>;

  // Template parts: the scroll rect whose content holds the rows.
  engine::Ref<engine::ui::ScrollRect> _scrollRect;
  float _itemHeight = 100;
  float _padding = 0;

  // The builder of a row kind; rows of that kind are made with it and recycled.
  void AddItemPrefab(const std::string& name, Builder builder);
  // Starts the list over with `count` rows; the provider makes (or returns none for) each.
  void InitListView(int count, ItemProvider provider);
  // A row of the kind for the index being asked for: a recycled one, or a new one.
  LoopListViewItem* NewListViewItem(const std::string& prefabName);
  // Asks the provider again for every row in sight.
  void RefreshAllShownItem();
  // Rows in sight, top first.
  int ShownItemCount() const { return static_cast<int>(_shown.size()); }
  LoopListViewItem* GetShownItemByIndex(int i) const;
  std::vector<LoopListViewItem*> ShownItems() const;
  // Destroys every row of the kind, shown or pooled.
  void DestroyAllItems(const std::string& prefabName);
  // Forgets the rows and the provider, back to the top.
  void ResetListView();
  // Shows the row at the top of the view.
  void MovePanelToItemIndex(int index);

  int ItemCount() const { return _count; }
  // Rows ever made, for tests of the recycling.
  int CreatedItemCount() const { return _created; }

 protected:
  void LateUpdate() override;

 private:
  engine::ui::RectTransform* Content() const;
  float ViewHeight() const;
  void UpdateContentSize();
  // Makes the shown rows those of the indices in sight.
  void UpdateShown();
  void Recycle(LoopListViewItem* item);
  float Step() const { return _itemHeight + _padding; }

  int _count = 0;
  ItemProvider _provider;
  std::map<std::string, Builder> _builders;
  std::map<std::string, std::vector<engine::Ref<LoopListViewItem>>> _pool;
  std::vector<engine::Ref<LoopListViewItem>> _shown;
  int _asking = -1;
  int _created = 0;
};

}  // namespace common::ui
