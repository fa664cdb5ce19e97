/*
 * Runs a dialog in which one genre is picked from a column of toggles. Init makes the cells and
 * puts them in the toggle group that Build set up. A cell that turns on passes its genre id to the
 * caller's onCell and then closes the dialog through OnClickClose, the same path the Close button
 * takes. Open activates the object before its animations start, and closing deactivates it only
 * when the box's animation reports its end.
 */
#include "games/drawing_quiz/views/DQGenreSelectView.h"

#include <utility>

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "games/drawing_quiz/views/DQViewKit.h"
#include "ui/kit/Theme.h"
#include "ui/kit/UiKit.h"

namespace drawing_quiz {

namespace {
constexpr float kCellHeight = 110;
constexpr float kCellSpacing = 18;
}  // namespace

void DQGenreSelectCellView::Init(const std::string& genreName, bool isOn,
                                 engine::ui::ToggleGroup* group,
                                 std::function<void()> onValueChanged) {
  if (_genreText) _genreText->SetText(genreName);
  _onValueChanged = std::move(onValueChanged);
  if (_toggle) {
    // The starting state is set silently and before the listener is connected. Otherwise marking
    // the current genre would count as a pick and close the dialog.
    _toggle->SetIsOnWithoutNotify(isOn);
    _toggle->SetGroup(group);
    // The listener holds a reference instead of a bare this, so a toggle event that comes after
    // the cell is gone does nothing.
    engine::Ref<DQGenreSelectCellView> self(this);
    _changed = _toggle->onValueChanged.Connect([self](bool on) {
      if (self) self->OnValueChanged(on);
    });
  }
}

// In an exclusive group one pick can raise two events, the new cell going on and the old one going
// off; dropping the second keeps it to one report per pick.
void DQGenreSelectCellView::OnValueChanged(bool isOn) {
  if (isOn && _onValueChanged) _onValueChanged();
}

void DQGenreSelectView::Init(int32_t selectedGenreID, const std::vector<DQGenreData>& genres,
                             std::function<void(int32_t)> onCell) {
  // Cells of an earlier Init go first. Emptying the list also restarts the layout at the top,
  // because CreateCell takes the row from the list's size.
  for (const auto& cell : _cells)
    if (cell) engine::Destroy(cell->gameObject());
  _cells.clear();
  for (const DQGenreData& genre : genres)
    CreateCell(selectedGenreID, genre.id, genre.title.GetText(), onCell);
}

void DQGenreSelectView::CreateCell(int32_t selectedGenreID, int32_t genreID,
                                   const std::string& text,
                                   const std::function<void(int32_t)>& onCell) {
  if (!_content) return;
  // The cells made so far give the row: the third cell sees a size of 2 and lands at y -2 * (110 +
  // 18) = -256. The new cell must therefore be added to the list only after this.
  const float y = -static_cast<float>(_cells.size()) * (kCellHeight + kCellSpacing);
  engine::ui::Toggle* toggle =
      viewkit::MakeToggle(_content.Get(), "GenreCell", "", {0, y}, {760, kCellHeight}, nullptr);
  auto* cell = toggle->gameObject()->AddComponent<DQGenreSelectCellView>();
  cell->_toggle = toggle;
  cell->_genreText = toggle->gameObject()->GetComponentInChildren<engine::ui::Text>(true);
  engine::Ref<DQGenreSelectView> self(this);
  cell->Init(text, genreID == selectedGenreID, _toggleGroup.Get(), [self, onCell, genreID] {
    // The pick is reported before the dialog closes. The callback may run anything, including the
    // removal of this view, hence the test of self afterwards.
    if (onCell) onCell(genreID);
    if (self) self->OnClickClose();
  });
  _cells.emplace_back(cell);
}

void DQGenreSelectView::Open() {
  gameObject()->SetActive(true);
  if (_bgAnimation) _bgAnimation->PlayEnableAnimation();
  if (_dialogAnimation) _dialogAnimation->PlayEnableAnimation();
}

void DQGenreSelectView::OnClickClose() {
  if (_bgAnimation) _bgAnimation->PlayDisableAnimation();
  engine::Ref<DQGenreSelectView> self(this);
  auto hide = [self] {
    if (self) self->gameObject()->SetActive(false);
  };
  // The box's animation decides when the object is switched off; the backdrop's is only started.
  // Without a box animation the view hides at once.
  if (_dialogAnimation)
    _dialogAnimation->PlayDisableAnimation(hide);
  else
    hide();
}

engine::GameObject* DQGenreSelectView::Build(engine::GameObject* parent) {
  namespace kit = common::kit;
  const auto& theme = common::Theme::Current();
  auto* root = kit::Fill("DQGenreSelectView", parent);
  auto* view = root->AddComponent<DQGenreSelectView>();
  auto* backdrop = kit::Fill("Backdrop", root);
  kit::Picture(backdrop, theme.backdrop);
  view->_bgAnimation = kit::Animated(backdrop, false);
  auto* dialog = kit::Node(root, "Dialog", {0, 0}, {900, 1200});
  kit::Panel(dialog, theme.surface, true);
  view->_dialogAnimation = kit::Animated(dialog);
  kit::LabelAt(dialog, "Title", kit::Translate("drawingquiz_genreSelectTitle"), 56, theme.ink,
               {0, 520}, {840, 100});
  auto* content = kit::Node(dialog, "Content", {0, 400}, {780, 0});
  view->_content = content;
  auto* group = content->AddComponent<engine::ui::ToggleGroup>();
  // Allows a state with no cell on, as when selectedGenreID matches none of the genres.
  group->allowSwitchOff = true;
  view->_toggleGroup = group;
  viewkit::BindClick(kit::MakeButton(dialog, "Close", kit::Translate("drawingquiz_close"),
                                     theme.muted, {0, -510}, {420, 110}),
                     view, &DQGenreSelectView::OnClickClose);
  root->SetActive(false);
  return root;
}

}  // namespace drawing_quiz
