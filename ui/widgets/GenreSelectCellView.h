#pragma once
#include <functional>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
namespace ui {
class Text;
class Toggle;
class ToggleGroup;
}  // namespace ui
}  // namespace engine

namespace common {

// One row of a genre list: a toggle in the list's group with the genre's name. A game's cell
// derives from it and builds its row with its own look.
class GenreSelectCellView : public engine::Behaviour {
 public:
  // The row's measures, in the list's units.
  struct Look {
    float height = 110;
    float fontSize = 40;
    engine::Vec2 textOffset{50, 0};
    engine::Vec2 textSize{640, 100};
    float markX = 60;   // the check's centre from the row's left edge
    float markSize = 60;
    float markInset = 16;
  };

  engine::Ref<engine::ui::Text> _genreText;
  engine::Ref<engine::ui::Toggle> _toggle;
  std::function<void()> _onValueChanged;
  // Played when the row is picked; none when empty.
  std::string _decisionSfx;

  // The callback is stored last, so that the initial state raises nothing.
  void Init(const std::string& genreName, bool isSelected, engine::ui::ToggleGroup* toggleGroup,
            std::function<void()> onValueChanged);
  // A row that cannot be picked.
  void Init(const std::string& genreName);
  // Turning a toggle off raises nothing.
  void OnValueChanged(bool isOn);

  engine::ui::Toggle* GetToggle() const { return _toggle.Get(); }
  engine::ui::Text* GenreText() const { return _genreText.Get(); }

  // The row named `name` under `parent`, its cell of type T.
  template <class T>
  static engine::GameObject* Build(engine::GameObject* parent, const std::string& name,
                                   const Look& look) {
    engine::GameObject* row = MakeRow(parent, name, look.height);
    Wire(row, row->AddComponent<T>(), look);
    return row;
  }

 private:
  static engine::GameObject* MakeRow(engine::GameObject* parent, const std::string& name,
                                     float height);
  static void Wire(engine::GameObject* row, GenreSelectCellView* cell, const Look& look);

  engine::Connection _toggleConnection;
};

}  // namespace common
