/*
 * Builds a row with a toggle and a genre name, and reports to its owner when the row is switched
 * on. Wire creates the parts and connects the toggle to OnValueChanged; an Init overload then
 * fills in the name, the state and the callback.
 */
#include "ui/widgets/GenreSelectCellView.h"

#include <utility>

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "ui/audio/AudioManager.h"
#include "ui/kit/Theme.h"
#include "ui/kit/UiKit.h"

namespace common {

void GenreSelectCellView::Init(const std::string& genreName, bool isSelected,
                               engine::ui::ToggleGroup* toggleGroup,
                               std::function<void()> onValueChanged) {
  if (_genreText) _genreText->SetText(genreName);
  if (_toggle) {
    _toggle->SetGroup(toggleGroup);
    // A notice here would reach the callback of an earlier Init, as the new one is stored further
    // down.
    _toggle->SetIsOnWithoutNotify(isSelected);
  }
  _onValueChanged = std::move(onValueChanged);
}

void GenreSelectCellView::Init(const std::string& genreName) {
  if (_genreText) _genreText->SetText(genreName);
  if (_toggle) {
    _toggle->SetGroup(nullptr);
    _toggle->SetIsOnWithoutNotify(false);
    _toggle->SetInteractable(false);
  }
  _onValueChanged = {};
}

void GenreSelectCellView::OnValueChanged(bool isOn) {
  // When a choice switches another row of the group off, that row stays silent, so one choice
  // gives one sound and one call.
  if (!isOn || !_onValueChanged) return;
  if (!_decisionSfx.empty())
    if (auto* audio = AudioManager::Instance()) audio->PlaySfx(_decisionSfx);
  _onValueChanged();
}

engine::GameObject* GenreSelectCellView::MakeRow(engine::GameObject* parent,
                                                 const std::string& name, float height) {
  auto* row = kit::Rect(name, parent, {0, 1}, {1, 1}, {0, 0}, {0, height});
  // Repeats the rectangle's height for a parent that arranges its children by their preferred
  // sizes.
  row->AddComponent<engine::ui::LayoutElement>()->SetPreferredHeight(height);
  return row;
}

void GenreSelectCellView::Wire(engine::GameObject* row, GenreSelectCellView* cell,
                               const Look& look) {
  using namespace kit;
  const auto& theme = Theme::Current();
  auto* back = Picture(row, theme.field);
  auto* toggle = row->AddComponent<engine::ui::Toggle>();
  toggle->targetGraphic = back;
  auto* check = Rect("Check", row, {0, 0.5f}, {0, 0.5f}, {look.markX, 0},
                     {look.markSize, look.markSize});
  Picture(check, theme.onAccent);
  // The mark stretches over the check box and is smaller by markInset in total: with a centred
  // pivot, an inset of 12 leaves 6 on each side.
  auto* mark = Rect("Mark", check, {0, 0}, {1, 1}, {0, 0}, {-look.markInset, -look.markInset});
  toggle->graphic = Picture(mark, theme.accent);
  cell->_toggle = toggle;
  cell->_genreText =
      Label("GenreText", row, look.textOffset, look.textSize, "", look.fontSize, theme.ink);
  cell->_genreText->SetAlignment(engine::ui::TextAnchor::MiddleLeft);
  engine::Ref<GenreSelectCellView> self(cell);
  // The captured reference is tested because the toggle could fire after the cell is gone.
  cell->_toggleConnection = toggle->onValueChanged.Connect([self](bool isOn) {
    if (self) self->OnValueChanged(isOn);
  });
}

}  // namespace common
