/*
 * Builds and fills the two kinds of row in the genre dialog. A selectable row reuses the shared
 * GenreSelectCellView and only adds the question count to its caption. A title row is a bare label
 * whose text depends on the genre type. Build makes the object with its component, and Init fills
 * it afterwards.
 */
#include "games/buzzer_quiz/views/BQGenreSelectCellView.h"

#include <utility>

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "ui/kit/Theme.h"
#include "ui/kit/UiKit.h"
#include "ui/text/CompositeFormat.h"

namespace buzzer_quiz {

// A title "History" with 12 questions becomes "History(12)". The inherited Init, kept visible by
// the using declaration in the class, does the rest.
void BQGenreSelectCellView::Init(const std::string& genreName, int32_t questionNum, bool isSelected,
                                 engine::ui::ToggleGroup* toggleGroup,
                                 std::function<void()> onValueChanged) {
  Init(common::CompositeFormat::Format("{0}({1})", {genreName, std::to_string(questionNum)}),
       isSelected, toggleGroup, std::move(onValueChanged));
}

// The class is passed as template argument so that the row carries this type, which the dialog
// looks up with GetComponent.
engine::GameObject* BQGenreSelectCellView::Build(engine::GameObject* parent) {
  return GenreSelectCellView::Build<BQGenreSelectCellView>(parent, "BQGenreSelectCellView", {});
}

void BQGenreTitleCellView::Init(Constants::GenreType genreType) {
  if (!_titleText) return;
  switch (genreType) {
    case Constants::GenreType::UserQuizzes:
      _titleText->SetText(common::kit::Translate("buzzerquiz_genreTitleUserQuizzes"));
      break;
    case Constants::GenreType::Default:
      _titleText->SetText(common::kit::Translate("buzzerquiz_genreTitleDefault"));
      break;
    // Any other type leaves the row in place with an empty title.
    default:
      _titleText->SetText("");
      break;
  }
}

engine::GameObject* BQGenreTitleCellView::Build(engine::GameObject* parent) {
  using namespace common::kit;
  auto* row = Rect("BQGenreTitleCellView", parent, {0, 1}, {1, 1}, {0, 0}, {0, 80});
  // The preferred height tells a surrounding layout group how much room the row takes.
  row->AddComponent<engine::ui::LayoutElement>()->SetPreferredHeight(80);
  auto* cell = row->AddComponent<BQGenreTitleCellView>();
  cell->_titleText =
      Label("TitleText", row, {0, 0}, {760, 80}, "", 38, common::Theme::Current().accentDark);
  cell->_titleText->SetAlignment(engine::ui::TextAnchor::MiddleLeft);
  return row;
}

}  // namespace buzzer_quiz
