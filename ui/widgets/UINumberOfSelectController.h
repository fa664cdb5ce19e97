#pragma once
#include <functional>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"
#include "frame/util/ReactiveProperty.h"
#include "ui/widgets/UINumberOfSelectButton.h"

// A minus/plus picker over a table of values: reports the selected value on every change and
// shows it between the two buttons.
class UINumberOfSelectController : public engine::Behaviour {
 public:
  // Selects the first entry equal to defaultParam and reports it. A default that the table
  // lacks selects the first entry (with a warning); an empty table reports nothing and shows
  // no number.
  void Init(std::vector<int> dataTable, int defaultParam);
  void UIUpdate();
  // Keeps the position unless it lies past the new table's end, where it moves to the last entry.
  void SetDataTable(std::vector<int> table);
  void OnClickPlus();
  void OnClickMinus();

  int MaxIndex() const { return static_cast<int>(_dataTable.size()) - 1; }
  int MinIndex() const { return 0; }
  int SelectIndex() const { return _selectIndex.Value(); }
  // The selected value, or none for an empty table.
  const int* SelectedValue() const;
  const std::vector<int>& DataTable() const { return _dataTable; }

  std::function<void(int)> _onValueChanged;

  void SetParts(UINumberOfSelectButton* minus, UINumberOfSelectButton* plus,
                engine::ui::Text* numText) {
    _minus = minus;
    _plus = plus;
    _numText = numText;
  }

 private:
  void OnIndex(int index);

  engine::Ref<UINumberOfSelectButton> _minus;
  engine::Ref<UINumberOfSelectButton> _plus;
  engine::Ref<engine::ui::Text> _numText;
  ReactiveProperty<int> _selectIndex{0};
  std::vector<int> _dataTable;
  // Ends with this component, as the subscription is a member.
  engine::Connection _selectSubscription;
};
