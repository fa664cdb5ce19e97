/*
 * Numbers the dialog's ratio cells, tracks the one selected and reports it when the dialog has
 * hidden. Open stores the callbacks and marks the item's current ratio; clicks move the mark, and
 * OnHidden calls one callback at most.
 */
#include "games/roulette/views/RLTSelectRatioDialog.h"

#include "games/roulette/views/RLTItemListCell.h"
#include "games/roulette/views/UIRLTRatioCell.h"

namespace roulette {

std::vector<UIRLTRatioCell*> RLTSelectRatioDialog::RatioCells() const {
  std::vector<UIRLTRatioCell*> cells;
  if (!_cellRoot) return cells;
  for (engine::GameObject* child : _cellRoot->Children())
    if (auto* cell = child->GetComponent<UIRLTRatioCell>()) cells.push_back(cell);
  return cells;
}

void RLTSelectRatioDialog::Open(RLTItemListCell* cell, std::function<void(int32_t)> onOK,
                                std::function<void()> onCancel) {
  _onOK = std::move(onOK);
  _onCancel = std::move(onCancel);
  const int32_t current = cell ? cell->Item().ratio : BaseRatio;
  engine::Ref<RLTSelectRatioDialog> self(this);
  // Ratios follow child order from 1: a current ratio of 3 selects the third cell. If none
  // matches, _currentCell is left as it was.
  int32_t ratio = BaseRatio;
  for (UIRLTRatioCell* ratioCell : RatioCells()) {
    ratioCell->SetSelected(ratio == current);
    ratioCell->Init(ratio);
    if (ratio == current) _currentCell = ratioCell;
    _connections.push_back(ratioCell->_onClick.Connect([self](UIRLTRatioCell* c) {
      if (self) self->OnclickRatioBtn(c);
    }));
    ++ratio;
  }
  PlayShow();
}

void RLTSelectRatioDialog::OnclickRatioBtn(UIRLTRatioCell* cell) {
  // A click on the selected cell keeps it selected.
  if (!cell || cell == _currentCell.Get()) return;
  if (_currentCell) _currentCell->SetSelected(false);
  cell->SetSelected(true);
  _currentCell = cell;
}

void RLTSelectRatioDialog::OnHidden(bool confirmed) {
  if (confirmed) {
    if (_onOK && _currentCell) _onOK(_currentCell->Ratio());
  } else if (_onCancel) {
    _onCancel();
  }
}

}  // namespace roulette
