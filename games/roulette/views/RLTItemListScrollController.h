/*
 * Declares the list that maps item ids to row cells, lays them out and relays their events; call
 * Init first, since it supplies the host flag, the cell limit and the measured cell size.
 */
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Disposable.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "games/roulette/data/RLTGameData.h"

namespace engine::ui {
class CanvasGroup;
class RectTransform;
class ScrollRect;
}  // namespace engine::ui

namespace roulette {

class RLTItemListCell;

// The scrolling item list of the rule setting: one cell per item, top to bottom, slides when
// items come and go, and an add button for the owner.
class RLTItemListScrollController : public engine::Behaviour {
 public:
  using ItemData = RLTSettingData::ItemData;
  static constexpr float SlideSeconds = 0.3f;

  // Template parts.
  engine::Ref<engine::ui::CanvasGroup> _canvasGroup;
  engine::Ref<engine::ui::RectTransform> _viewport;
  // Makes one cell under the given parent; without it, or without _content, no rows are created.
  std::function<engine::GameObject*(engine::GameObject* parent)> _cellTemplate;
  engine::Ref<engine::ui::RectTransform> _content;
  engine::Ref<engine::GameObject> _addButton;
  engine::Ref<engine::ui::ScrollRect> _scrollRect;
  // Vertical gap between cells, not counted after the last.
  int _alignment = 16;

  engine::Event<> _onAdd;
  engine::Event<int32_t> _onRemove;
  engine::Event<RLTItemListCell*> _onRatio;
  engine::Event<RLTItemListCell*, const std::string&> _onEditText;

  void Init(bool isHost, int cellMax, const std::vector<ItemData>& items);
  void InitContent(const std::vector<ItemData>& items);
  // Returns the existing cell for a known id, or null when none could be made.
  RLTItemListCell* AddItem(const ItemData& item, bool animated);
  void UpdateItemData(const ItemData& item);
  RLTItemListCell* GetItemListCell(int32_t id) const;
  int CellCount() const { return static_cast<int>(_cells.size()); }
  void RemoveItem(int32_t id);
  void UpdateContentSize();
  void ScrollToByCell(RLTItemListCell* cell);
  // Cells in their order under the content.
  std::vector<RLTItemListCell*> Cells() const;
  bool IsAddButtonShown() const;
  // Grows as the list scrolls down; 0 at the top.
  float ContentY() const;

 private:
  // Distance from one cell's top to the next.
  float CellStep() const { return _cellHeight + static_cast<float>(_alignment); }
  float ViewportHeight() const;
  void SetContentY(float y);
  void UpdateAddButton();
  void BlockInput(double seconds);

  bool _isHost = false;
  int _cellMax = 0;
  float _cellHeight = 0;
  float _cellWidth = 0;
  // Ordered by id, not by row, so Cells() reads the order from the content's children.
  std::map<int32_t, engine::Ref<RLTItemListCell>> _cells;
  std::vector<engine::Connection> _connections;
  // The one pending timer that reopens input.
  engine::rx::Disposable _unblock;
};

}  // namespace roulette
