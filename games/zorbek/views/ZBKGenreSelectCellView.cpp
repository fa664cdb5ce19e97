#include "games/zorbek/views/ZBKGenreSelectCellView.h"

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

namespace zorbek {

void ZBKGenreSelectCellView::Init(const std::string& genreName, bool isSelected,
                                  engine::ui::ToggleGroup* toggleGroup,
                                  std::function<void()> onValueChanged) {
  if (_genreText) _genreText->SetText(genreName);
  if (_toggle) {
    _toggle->SetGroup(toggleGroup);
    _toggle->SetIsOnWithoutNotify(isSelected);
  }
  _onValueChanged = std::move(onValueChanged);
}

void ZBKGenreSelectCellView::OnValueChanged(bool isON) {
  if (!_onValueChanged || !isON) return;
  if (auto* audio = common::AudioManager::Instance()) audio->PlaySfx("button_common_decision");
  _onValueChanged();
}

engine::GameObject* ZBKGenreSelectCellView::Build(engine::GameObject* parent) {
  using namespace common::kit;
  const auto& theme = common::Theme::Current();
  auto* row = Rect("ZBKGenreSelectCellView", parent, {0, 1}, {1, 1}, {0, 0}, {0, 120});
  row->AddComponent<engine::ui::LayoutElement>()->SetPreferredHeight(120);
  auto* cell = row->AddComponent<ZBKGenreSelectCellView>();
  auto* toggle = row->AddComponent<engine::ui::Toggle>();
  toggle->targetGraphic = Picture(row, theme.field);
  auto* radio = Rect("Radio", row, {0, 0.5f}, {0, 0.5f}, {70, 0}, {64, 64});
  Picture(radio, theme.onAccent);
  toggle->graphic = Picture(Rect("Dot", radio, {0, 0}, {1, 1}, {0, 0}, {-20, -20}), theme.accent);
  cell->_toggle = toggle;
  cell->_genreText = Label("GenreText", row, {60, 0}, {660, 110}, "", 42, theme.ink);
  cell->_genreText->SetAlignment(engine::ui::TextAnchor::MiddleLeft);
  engine::Ref<ZBKGenreSelectCellView> self(cell);
  cell->_toggleConnection = toggle->onValueChanged.Connect([self](bool isOn) {
    if (self) self->OnValueChanged(isOn);
  });
  return row;
}

}  // namespace zorbek
