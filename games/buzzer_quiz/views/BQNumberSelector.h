#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Object.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine

namespace buzzer_quiz {

// A minus/plus selector over a table of values with a selected position.
class BQNumberSelector : public engine::Behaviour {
 public:
  // Called with the new value whenever the selection moves.
  std::function<void(int32_t)> _onValueChanged;

  // Selects the position of `value` (the first entry when it is not in the table).
  void Init(std::vector<int32_t> table, int32_t value);
  // Replaces the table and keeps the position; a position past the new end moves to the last
  // entry and reports its value. An empty table is refused.
  void SetDataTable(std::vector<int32_t> table);
  void Plus();
  void Minus();

  int32_t Value() const;
  size_t Index() const { return _index; }
  const std::vector<int32_t>& Table() const { return _table; }

  // A row with a caption, the minus button, the value and the plus button.
  static BQNumberSelector* Build(const std::string& name, engine::GameObject* parent, float y,
                                 const std::string& caption);

 private:
  void Select(size_t index, bool notify);
  void Refresh();

  std::vector<int32_t> _table;
  size_t _index = 0;
  engine::Ref<engine::ui::Text> _valueText;
  engine::Ref<engine::ui::Button> _minusButton;
  engine::Ref<engine::ui::Button> _plusButton;
  std::vector<engine::Connection> _connections;
};

}  // namespace buzzer_quiz
