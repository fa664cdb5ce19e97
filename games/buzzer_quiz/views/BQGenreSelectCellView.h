#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "games/buzzer_quiz/data/Constants.h"
#include "ui/widgets/GenreSelectCellView.h"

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
class BQGenreSelectCellView : public common::GenreSelectCellView {
 public:
  using GenreSelectCellView::Init;
  // "{0}({1})" with the set's title and question count.
  void Init(const std::string& genreName, int32_t questionNum, bool isSelected,
            engine::ui::ToggleGroup* toggleGroup, std::function<void()> onValueChanged);

  static engine::GameObject* Build(engine::GameObject* parent);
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
