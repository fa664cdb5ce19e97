#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "games/buzzer_quiz/data/Constants.h"

namespace engine {
class GameObject;
namespace ui {
class Text;
class Toggle;
class ToggleGroup;
}  // namespace ui
}  // namespace engine

namespace buzzer_quiz {

// One row of the genre dialog: a genre or user-made set that can be picked.
class BQGenreSelectCellView : public engine::Behaviour {
 public:
  void Init(const std::string& genreName, bool isSelected, engine::ui::ToggleGroup* toggleGroup,
            std::function<void()> onValueChanged);
  // "{0}({1})" with the set's title and question count.
  void Init(const std::string& genreName, int32_t questionNum, bool isSelected,
            engine::ui::ToggleGroup* toggleGroup, std::function<void()> onValueChanged);
  // A row that cannot be picked.
  void Init(const std::string& genreName);
  void OnValueChanged(bool isOn);

  engine::ui::Toggle* GetToggle() const { return _toggle.Get(); }
  engine::ui::Text* GenreText() const { return _genreText.Get(); }

  static engine::GameObject* Build(engine::GameObject* parent);

 private:
  engine::Ref<engine::ui::Text> _genreText;
  engine::Ref<engine::ui::Toggle> _toggle;
  std::function<void()> _onValueChanged;
  engine::Connection _toggleConnection;
};

// A section title of the genre dialog.
class BQGenreTitleCellView : public engine::Behaviour {
 public:
  void Init(Constants::GenreType genreType);
  engine::ui::Text* TitleText() const { return _titleText.Get(); }

  static engine::GameObject* Build(engine::GameObject* parent);

 private:
  engine::Ref<engine::ui::Text> _titleText;
};

}  // namespace buzzer_quiz
