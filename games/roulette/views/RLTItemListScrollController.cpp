/*
 * Keeps the row objects under the content in step with a map from item id to cell. Init measures a
 * cell, then InitContent rebuilds the rows through AddItem; new positions, content height and the
 * add button depend on the map's size, so the map is changed before they are updated. Cell events
 * are passed on as the list's own events, and nothing here changes an item because of them.
 * Removing a row, or adding one with a scroll, blocks input during the slide.
 */
#include "games/roulette/views/RLTItemListScrollController.h"

#include <algorithm>

#include "engine/Timers.h"
#include "engine/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "games/roulette/views/RLTItemListCell.h"

namespace roulette {

namespace {
engine::ui::RectTransform* RectOf(engine::Behaviour* b) {
  return b ? engine::ui::RectTransform::Of(b->gameObject()) : nullptr;
}

// Slides a rectangle's anchored y to `to`.
void SlideY(engine::ui::RectTransform* rt, float to, float seconds) {
  if (!rt) return;
  engine::Ref<engine::ui::RectTransform> ref(rt);
  // Both callbacks check the Ref, as the row can be destroyed mid-slide; x is read afresh at each
  // step, so only y moves.
  engine::Tween::To(
      engine::Ref<engine::Object>(rt), [ref] { return ref ? ref->anchoredPosition().y : 0.0f; },
      [ref](float y) {
        if (ref) ref->SetAnchoredPosition({ref->anchoredPosition().x, y});
      },
      to, seconds)
      .SetEase(engine::Ease::OutQuad);
}
}  // namespace

void RLTItemListScrollController::Init(bool isHost, int cellMax,
                                       const std::vector<ItemData>& items) {
  _isHost = isHost;
  _cellMax = cellMax;
  // This must precede InitContent: row positions use _cellHeight, which is 0 until measured.
  if (_cellTemplate && _content) {
    // The template's size is read from one throw-away cell.
    engine::GameObject* probe = _cellTemplate(_content->gameObject());
    if (auto* rt = engine::ui::RectTransform::Of(probe)) {
      _cellHeight = rt->sizeDelta().y;
      _cellWidth = rt->sizeDelta().x;
    }
    engine::Destroy(probe);
  }
  InitContent(items);
}

void RLTItemListScrollController::InitContent(const std::vector<ItemData>& items) {
  for (auto& [id, cell] : _cells)
    if (cell) engine::Destroy(cell->gameObject());
  // Emptied before the loop below; otherwise an item whose id was already listed could be given
  // the old cell, which is being destroyed.
  _cells.clear();
  _connections.clear();
  for (const auto& item : items) AddItem(item, false);
  if (_content) _content->SetAnchoredPosition({_content->anchoredPosition().x, 0});
  if (_scrollRect) {
    _scrollRect->StopMovement();
    _scrollRect->SetVerticalNormalizedPosition(1);
  }
  UpdateAddButton();
}

RLTItemListCell* RLTItemListScrollController::AddItem(const ItemData& item, bool animated) {
  // A known id refreshes its cell in place, so a duplicate adds no row.
  if (auto it = _cells.find(item.id); it != _cells.end() && it->second) {
    it->second->Init(item, _isHost);
    return it->second.Get();
  }
  engine::GameObject* go =
      _cellTemplate && _content ? _cellTemplate(_content->gameObject()) : nullptr;
  RLTItemListCell* cell = go ? go->GetComponent<RLTItemListCell>() : nullptr;
  if (!cell) return nullptr;
  _cells[item.id] = cell;
  cell->Init(item, _isHost);
  engine::Ref<RLTItemListScrollController> self(this);
  _connections.push_back(cell->_onRemove.Connect([self](RLTItemListCell* c) {
    if (self) self->_onRemove.Invoke(c->Item().id);
  }));
  _connections.push_back(cell->_onRatio.Connect([self](RLTItemListCell* c) {
    if (self) self->_onRatio.Invoke(c);
  }));
  _connections.push_back(cell->_onEndEdit.Connect([self](RLTItemListCell* c) {
    if (self) self->_onEditText.Invoke(c, c->InputText());
  }));
  // The new cell is already counted. With 130-high cells and a gap of 14 the step is 144: the
  // first lands at 0, the third at 144 * (1 - 3) = -288.
  const float y = CellStep() * static_cast<float>(1 - CellCount());
  if (auto* rt = engine::ui::RectTransform::Of(go)) rt->SetAnchoredPosition({0, y});
  UpdateContentSize();
  UpdateAddButton();
  // Only content taller than the viewport needs to move; the target y brings its bottom edge to
  // the viewport's.
  if (animated && _content && _content->sizeDelta().y > ViewportHeight()) {
    BlockInput(SlideSeconds);
    SlideY(_content.Get(), _content->sizeDelta().y - ViewportHeight(), SlideSeconds);
  }
  return cell;
}

void RLTItemListScrollController::UpdateItemData(const ItemData& item) {
  if (RLTItemListCell* cell = GetItemListCell(item.id)) {
    cell->SetItem(item);
    cell->Refresh();
  }
}

RLTItemListCell* RLTItemListScrollController::GetItemListCell(int32_t id) const {
  auto it = _cells.find(id);
  return it == _cells.end() ? nullptr : it->second.Get();
}

std::vector<RLTItemListCell*> RLTItemListScrollController::Cells() const {
  std::vector<RLTItemListCell*> cells;
  if (!_content) return cells;
  for (engine::GameObject* child : _content->gameObject()->Children())
    if (auto* cell = child->GetComponent<RLTItemListCell>())
      if (child->ActiveSelf()) cells.push_back(cell);
  return cells;
}

void RLTItemListScrollController::RemoveItem(int32_t id) {
  RLTItemListCell* removed = GetItemListCell(id);
  if (!removed) return;
  // Leaves the map now so the size and add button updates below count without it; Cells() walks
  // the objects and still finds it.
  _cells.erase(id);
  // Each cell after the removed one slides up into the place of the one before it.
  float previousY = RectOf(removed)->anchoredPosition().y;
  bool after = false;
  for (RLTItemListCell* cell : Cells()) {
    if (cell == removed) {
      after = true;
      continue;
    }
    if (!after) continue;
    engine::ui::RectTransform* rt = RectOf(cell);
    float y = rt->anchoredPosition().y;
    SlideY(rt, previousY, SlideSeconds);
    previousY = y;
  }
  // Hidden only after the loop, because Cells() skips inactive objects and the loop needs this one
  // as its starting mark.
  removed->gameObject()->SetActive(false);
  engine::Ref<engine::GameObject> hidden(removed->gameObject());
  BlockInput(SlideSeconds);
  engine::rx::Timer(SlideSeconds, [hidden] {
    if (hidden) engine::Destroy(hidden.Get());
  }).AddTo(this);
  UpdateContentSize();
  UpdateAddButton();
}

void RLTItemListScrollController::BlockInput(double seconds) {
  if (_canvasGroup) _canvasGroup->interactable = false;
  engine::Ref<RLTItemListScrollController> self(this);
  // Drops the earlier timer, which would otherwise reopen input in the middle of a newer slide.
  _unblock.Dispose();
  _unblock = engine::rx::Timer(seconds, [self] {
               if (self && self->_canvasGroup) self->_canvasGroup->interactable = true;
             }).AddTo(this);
}

void RLTItemListScrollController::UpdateContentSize() {
  if (!_content) return;
  // The last cell has no gap below: 3 * 144 - 14 = 418. An empty list gives -14, raised to 0
  // below.
  float height = CellStep() * static_cast<float>(CellCount()) - static_cast<float>(_alignment);
  float width = _viewport ? _viewport->rect().width : _cellWidth;
  _content->SetSizeDelta({width, std::max(0.0f, height)});
}

float RLTItemListScrollController::ViewportHeight() const {
  return _viewport ? _viewport->rect().height : 0.0f;
}

float RLTItemListScrollController::ContentY() const {
  return _content ? _content->anchoredPosition().y : 0.0f;
}

void RLTItemListScrollController::SetContentY(float y) {
  if (_content) _content->SetAnchoredPosition({_content->anchoredPosition().x, y});
}

void RLTItemListScrollController::ScrollToByCell(RLTItemListCell* cell) {
  if (!cell) return;
  float y = RectOf(cell)->anchoredPosition().y;
  // Puts the cell's bottom edge on the viewport's. With y -576, cell height 130 and viewport 500:
  // 576 - 370 = 206. A cell at -144 gives -226, so the list stays at 0.
  SetContentY(std::max(0.0f, -y - (ViewportHeight() - _cellHeight)));
}

bool RLTItemListScrollController::IsAddButtonShown() const {
  return _addButton && _addButton->ActiveSelf();
}

void RLTItemListScrollController::UpdateAddButton() {
  if (_addButton) _addButton->SetActive(_isHost && CellCount() < _cellMax);
}

}  // namespace roulette
