#pragma once
#include <functional>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Object.h"

namespace engine {
class GameObject;
namespace ui {
class Text;
class Toggle;
class ToggleGroup;
}  // namespace ui
}  // namespace engine

namespace zorbek {

// One genre of the genre list: a toggle in the list's group.
class ZBKGenreSelectCellView : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::Text> _genreText;
  engine::Ref<engine::ui::Toggle> _toggle;
  std::function<void()> _onValueChanged;

  // The callback is stored last, so that the initial state raises nothing.
  void Init(const std::string& genreName, bool isSelected, engine::ui::ToggleGroup* toggleGroup,
            std::function<void()> onValueChanged);
  // Turning a toggle off raises nothing.
  void OnValueChanged(bool isON);

  static engine::GameObject* Build(engine::GameObject* parent);

 private:
  engine::Connection _toggleConnection;
};

}  // namespace zorbek
