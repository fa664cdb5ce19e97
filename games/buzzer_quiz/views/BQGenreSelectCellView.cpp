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

void BQGenreSelectCellView::Init(const std::string& genreName, bool isSelected,
                                 engine::ui::ToggleGroup* toggleGroup,
                                 std::function<void()> onValueChanged) {
  if (_genreText) _genreText->SetText(genreName);
  if (_toggle) {
    _toggle->SetGroup(toggleGroup);
    _toggle->SetIsOnWithoutNotify(isSelected);
  }
  // Stored last, so that the initial state raises nothing.
  _onValueChanged = std::move(onValueChanged);
}

void BQGenreSelectCellView::Init(const std::string& genreName, int32_t questionNum, bool isSelected,
                                 engine::ui::ToggleGroup* toggleGroup,
                                 std::function<void()> onValueChanged) {
  Init(common::CompositeFormat::Format("{0}({1})", {genreName, std::to_string(questionNum)}),
       isSelected, toggleGroup, std::move(onValueChanged));
}

void BQGenreSelectCellView::Init(const std::string& genreName) {
  if (_genreText) _genreText->SetText(genreName);
  if (_toggle) {
    _toggle->SetGroup(nullptr);
    _toggle->SetIsOnWithoutNotify(false);
    _toggle->SetInteractable(false);
  }
  _onValueChanged = {};
}

void BQGenreSelectCellView::OnValueChanged(bool isOn) {
  if (isOn && _onValueChanged) _onValueChanged();
}

engine::GameObject* BQGenreSelectCellView::Build(engine::GameObject* parent) {
  using namespace common::kit;
  auto* row = Rect("BQGenreSelectCellView", parent, {0, 1}, {1, 1}, {0, 0}, {0, 110});
  row->AddComponent<engine::ui::LayoutElement>()->SetPreferredHeight(110);
  auto* cell = row->AddComponent<BQGenreSelectCellView>();
  auto* back = Picture(row, common::Theme::Current().field);
  auto* toggle = row->AddComponent<engine::ui::Toggle>();
  toggle->targetGraphic = back;
  auto* check = Rect("Check", row, {0, 0.5f}, {0, 0.5f}, {60, 0}, {60, 60});
  Picture(check, common::Theme::Current().onAccent);
  auto* mark = Rect("Mark", check, {0, 0}, {1, 1}, {0, 0}, {-16, -16});
  toggle->graphic = Picture(mark, common::Theme::Current().accent);
  cell->_toggle = toggle;
  cell->_genreText =
      Label("GenreText", row, {50, 0}, {640, 100}, "", 40, common::Theme::Current().ink);
  cell->_genreText->SetAlignment(engine::ui::TextAnchor::MiddleLeft);
  engine::Ref<BQGenreSelectCellView> self(cell);
  cell->_toggleConnection = toggle->onValueChanged.Connect([self](bool isOn) {
    if (self) self->OnValueChanged(isOn);
  });
  return row;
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
    default:
      _titleText->SetText("");
      break;
  }
}

engine::GameObject* BQGenreTitleCellView::Build(engine::GameObject* parent) {
  using namespace common::kit;
  auto* row = Rect("BQGenreTitleCellView", parent, {0, 1}, {1, 1}, {0, 0}, {0, 80});
  row->AddComponent<engine::ui::LayoutElement>()->SetPreferredHeight(80);
  auto* cell = row->AddComponent<BQGenreTitleCellView>();
  cell->_titleText =
      Label("TitleText", row, {0, 0}, {760, 80}, "", 38, common::Theme::Current().accentDark);
  cell->_titleText->SetAlignment(engine::ui::TextAnchor::MiddleLeft);
  return row;
}

}  // namespace buzzer_quiz
