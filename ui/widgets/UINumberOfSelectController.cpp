/*
 * Steps an index through a table of ints and shows the entry it points at. The click handlers move
 * _selectIndex within the table, and its subscription runs OnIndex, which reports the value and
 * then redraws through UIUpdate. Init has to run first, as it makes that subscription.
 */
#include "ui/widgets/UINumberOfSelectController.h"

#include <algorithm>
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"

void UINumberOfSelectController::Init(std::vector<int> dataTable, int defaultParam) {
  // A second Init starts over: the old subscription must not hear the new table.
  _selectSubscription.Disconnect();
  _dataTable = std::move(dataTable);
  // With {10, 20, 30} and a default of 20 the index becomes 1.
  auto it = std::find(_dataTable.begin(), _dataTable.end(), defaultParam);
  int index = 0;
  if (it != _dataTable.end()) {
    index = static_cast<int>(it - _dataTable.begin());
  } else if (_dataTable.empty()) {
    engine::Log::Warning("UINumberOfSelectController: empty table on " + gameObject()->Name());
  } else {
    engine::Log::Warning("UINumberOfSelectController: " + std::to_string(defaultParam) +
                         " is not in the table of " + gameObject()->Name() +
                         "; the first entry is selected");
  }
  _selectIndex.SetValue(index);
  _selectSubscription = _selectIndex.Subscribe([this](const int& i) { OnIndex(i); });
}

const int* UINumberOfSelectController::SelectedValue() const {
  int i = _selectIndex.Value();
  // An empty table has a MaxIndex of -1, so even index 0 gives null. The pointer reaches into
  // _dataTable and must not be kept once the table is replaced.
  if (i < 0 || i > MaxIndex()) return nullptr;
  return &_dataTable[static_cast<size_t>(i)];
}

void UINumberOfSelectController::OnIndex(int) {
  if (const int* value = SelectedValue(); value && _onValueChanged) _onValueChanged(*value);
  UIUpdate();
}

void UINumberOfSelectController::UIUpdate() {
  int i = _selectIndex.Value();
  if (_plus) {
    if (i < MaxIndex())
      _plus->SetEnable();
    else
      _plus->SetDisable();
  }
  if (_minus) {
    if (i <= MinIndex())
      _minus->SetDisable();
    else
      _minus->SetEnable();
  }
  if (_numText) {
    const int* value = SelectedValue();
    _numText->SetText(value ? std::to_string(*value) : std::string());
  }
}

void UINumberOfSelectController::SetDataTable(std::vector<int> table) {
  _dataTable = std::move(table);
  // An index of 4 with a new table of 3 entries moves to 2.
  if (!_dataTable.empty() && _selectIndex.Value() > MaxIndex())
    _selectIndex.SetValue(MaxIndex());  // notifies
  else
    UIUpdate();
}

void UINumberOfSelectController::OnClickPlus() {
  int next = _selectIndex.Value() + 1;
  if (next <= MaxIndex()) _selectIndex.SetValue(next);
}

void UINumberOfSelectController::OnClickMinus() {
  int next = _selectIndex.Value() - 1;
  // The upper test matters after the table was emptied: an index left at 3 would otherwise step to
  // 2 with no entry there.
  if (next >= MinIndex() && next <= MaxIndex()) _selectIndex.SetValue(next);
}
