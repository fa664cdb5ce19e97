/*
 * Keeps the list's cells in step with the members of a game record. SetData reuses cells by user
 * id, creates those lacking, destroys the leftovers, then stacks the rest and sizes the content to
 * fit. No separate list of cells is stored: the content root's children are the list, and their
 * sibling order is the display order.
 */
#include "games/work_timer/views/WT_UserListView.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "games/work_timer/views/WT_UserListCell.h"
#include "server/UserDataManager.h"

namespace work_timer {

// Leaves the view transparent, without input and inactive until it is shown.
void WT_UserListView::Init() {
  if (_canvasGroup) {
    _canvasGroup->alpha = 0;
    _canvasGroup->interactable = false;
  }
  gameObject()->SetActive(false);
}

void WT_UserListView::Show(std::function<void()> onComplete) {
  FadeIn(_canvasGroup.Get(), std::move(onComplete));
}

void WT_UserListView::Hide(std::function<void()> onComplete) {
  FadeOut(_canvasGroup.Get(), std::move(onComplete));
}

std::vector<WT_UserListCell*> WT_UserListView::Cells() const {
  std::vector<WT_UserListCell*> cells;
  if (!_contentRoot) return cells;
  for (engine::GameObject* child : _contentRoot->Children())
    if (!child->IsDestroying())
      if (auto* cell = child->GetComponent<WT_UserListCell>()) cells.push_back(cell);
  return cells;
}

WT_UserListCell* WT_UserListView::CellOf(int32_t userID) const {
  for (WT_UserListCell* cell : Cells())
    if (cell->UserID() == userID) return cell;
  return nullptr;
}

// Gives nullptr when the prefab, the root or the cell component is lacking; SetData then skips
// that member without using up a position.
WT_UserListCell* WT_UserListView::CreateCell(const WTUserData& member) {
  if (!_cellPrefab || !_contentRoot) return nullptr;
  engine::GameObject* go = _cellPrefab(_contentRoot.Get());
  auto* cell = go ? go->GetComponent<WT_UserListCell>() : nullptr;
  if (cell) cell->Init(member);
  return cell;
}

void WT_UserListView::SetData(const WTGameData& data) {
  // Each matched cell is taken out of this list, so what remains after the loop belongs to members
  // who left.
  std::vector<WT_UserListCell*> unclaimed = Cells();
  // How far the phone's clock runs ahead of the server's, from the record's own reading.
  const double ahead = data.received_at > 0 && data.schedule_timer.server_timer > 0
                           ? data.received_at - data.schedule_timer.server_timer
                           : 0;
  // Index 0 is kept for the local user. For members A, self, B the indices set are 1, 0 and 2.
  int position = 1;
  for (const WTUserData& member : data.user_list) {
    auto it = std::find_if(unclaimed.begin(), unclaimed.end(),
                           [&](WT_UserListCell* c) { return c->UserID() == member.user_id; });
    WT_UserListCell* cell = nullptr;
    if (it != unclaimed.end()) {
      cell = *it;
      unclaimed.erase(it);
    } else {
      cell = CreateCell(member);
      if (!cell) continue;
      if (common::UserDataManager::IsMyself(member.user_id)) {
        engine::Ref<WT_UserListView> self(this);
        int32_t id = member.user_id;
        // The listener looks up _onClickOwnComment at the click, so that callback may be set after
        // the cell is made.
        cell->_onClickCommentFieldListener = [self, id] {
          if (self && self->_onClickOwnComment) self->_onClickOwnComment(id);
        };
      }
    }
    bool mine = common::UserDataManager::IsMyself(member.user_id);
    cell->gameObject()->SetSiblingIndex(mine ? 0 : position++);
    // Must come before Redraw, which computes the stay with this offset. A new cell was first
    // drawn by Init with an offset of 0, and this second pass corrects it.
    cell->SetClockAhead(ahead);
    cell->Redraw(member);
  }
  // Members who left.
  for (WT_UserListCell* cell : unclaimed) engine::Destroy(cell->gameObject());
  // Cells are stacked downwards: with a height of 200, three cells sit at 0, -200 and -400 and the
  // content becomes 600 high.
  float y = 0;
  for (WT_UserListCell* cell : Cells()) {
    if (cell->gameObject()->IsDestroying()) continue;
    if (auto* rect = engine::ui::RectTransform::Of(cell->gameObject()))
      rect->SetAnchoredPosition({0, -y});
    y += _cellHeight;
  }
  if (auto* content = _contentRoot ? engine::ui::RectTransform::Of(_contentRoot.Get()) : nullptr)
    content->SetSizeDelta({content->sizeDelta().x, y});
}

}  // namespace work_timer
