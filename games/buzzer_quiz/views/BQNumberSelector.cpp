/*
 * Steps through a table of numbers with two buttons and shows the selected one. Changes of
 * position go through Select, which stores the index, redraws and, if asked, tells the listener.
 * Refresh works out the text and the button states from the table and the index. Until Init or
 * SetDataTable has supplied a table, the value reads 0 and the buttons do nothing.
 */
#include "games/buzzer_quiz/views/BQNumberSelector.h"

#include <algorithm>
#include <utility>

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "games/buzzer_quiz/views/BQViewBuilder.h"

namespace buzzer_quiz {

// Sets the start value without calling the listener. An empty table leaves the earlier table and
// selection as they were.
void BQNumberSelector::Init(std::vector<int32_t> table, int32_t value) {
  if (table.empty()) return;
  _table = std::move(table);
  auto it = std::find(_table.begin(), _table.end(), value);
  Select(it == _table.end() ? 0 : static_cast<size_t>(it - _table.begin()), false);
}

void BQNumberSelector::SetDataTable(std::vector<int32_t> table) {
  if (table.empty()) return;
  _table = std::move(table);
  // The position is kept, not the value. At index 2, a new table {10, 20} moves the selection to
  // index 1 and reports 20, while {10, 20, 30} shows 30 without a report.
  if (_index >= _table.size())
    Select(_table.size() - 1, true);
  else
    Refresh();
}

void BQNumberSelector::Plus() {
  // Written as index + 1 because size() - 1 would wrap round on an empty table.
  if (_index + 1 < _table.size()) Select(_index + 1, true);
}

void BQNumberSelector::Minus() {
  if (_index > 0 && !_table.empty()) Select(_index - 1, true);
}

int32_t BQNumberSelector::Value() const { return _index < _table.size() ? _table[_index] : 0; }

void BQNumberSelector::Select(size_t index, bool notify) {
  _index = index;
  Refresh();
  if (notify && _onValueChanged) _onValueChanged(Value());
}

void BQNumberSelector::Refresh() {
  if (_valueText) _valueText->SetText(std::to_string(Value()));
  if (_minusButton) _minusButton->SetInteractable(_index > 0);
  if (_plusButton) _plusButton->SetInteractable(_index + 1 < _table.size());
}

BQNumberSelector* BQNumberSelector::Build(const std::string& name, engine::GameObject* parent,
                                          float y, const std::string& caption) {
  using namespace views;
  auto* row = Rect(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, y}, {860, 200});
  auto* selector = row->AddComponent<BQNumberSelector>();
  Label("Caption", row, {0, 60}, {860, 70}, caption, 42, palette::Ink);
  auto* field = Rect("Field", row, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -40}, {420, 110});
  Picture(field, palette::Field);
  selector->_valueText = Label("Value", field, {0, 0}, {420, 110}, "0", 64, palette::Ink);
  selector->_minusButton =
      ButtonWithCaption("Minus", row, {-300, -40}, {120, 110}, "-", palette::Accent, 72);
  selector->_plusButton =
      ButtonWithCaption("Plus", row, {300, -40}, {120, 110}, "+", palette::Accent, 72);
  // The handlers hold a Ref and test it on a click; the connections are stored in the selector
  // itself.
  engine::Ref<BQNumberSelector> self(selector);
  selector->_connections.push_back(selector->_minusButton->onClick.Connect([self] {
    if (self) self->Minus();
  }));
  selector->_connections.push_back(selector->_plusButton->onClick.Connect([self] {
    if (self) self->Plus();
  }));
  return selector;
}

}  // namespace buzzer_quiz
