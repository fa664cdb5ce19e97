/*
 * Shows the genres as a toggle list in a dialog and reports the picked ID. Build creates the
 * dialog hidden and empty, Init fills it with rows, and Open makes it visible and plays the
 * opening animation. A pick runs the caller's callback and then closes the list along the same
 * path as the close button, which hides the root once the closing animation is done.
 */
#include "games/zorbek/views/ZBKGenreSelectView.h"

#include <utility>

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/ToggleGroup.h"
#include "frame/util/Util.h"
#include "games/zorbek/views/ZBKGenreSelectCellView.h"
#include "ui/kit/Theme.h"
#include "ui/kit/UiKit.h"

namespace zorbek {

// Can be called again: the old rows are discarded first. A selectedGenreID that matches no genre
// leaves every row unselected at the start, and without a content node or row builder nothing
// changes.
void ZBKGenreSelectView::Init(int32_t selectedGenreID, const std::vector<ZBKGenreData>& genre_data,
                              std::function<void(int32_t)> onClickCellEvent) {
  if (!_content || !_cellPrefab) return;
  common::Util::DestroyChildObject(_content.Get());
  engine::Ref<ZBKGenreSelectView> self(this);
  // The rows share one copy of the callback, which lives as long as some row's handler still holds
  // it.
  auto shared = std::make_shared<std::function<void(int32_t)>>(std::move(onClickCellEvent));
  for (const ZBKGenreData& genre : genre_data) {
    engine::GameObject* go = _cellPrefab(_content.Get());
    auto* cell = go ? go->GetComponent<ZBKGenreSelectCellView>() : nullptr;
    if (!cell) continue;
    // Copied out so that the handler does not refer to the caller's genre list, which may be gone
    // by the time of a click.
    const int32_t id = genre.id;
    cell->Init(genre.Title(), id == selectedGenreID, _toggleGroup.Get(), [self, shared, id] {
      if (*shared) (*shared)(id);
      // The callback runs first and might destroy this view, so the Ref is tested again before
      // closing.
      if (self) self->OnClickClose();
    });
  }
}

std::vector<ZBKGenreSelectCellView*> ZBKGenreSelectView::Cells() const {
  std::vector<ZBKGenreSelectCellView*> out;
  if (!_content) return out;
  for (auto* cell : _content->GetComponentsInChildren<ZBKGenreSelectCellView>(true))
    if (!cell->gameObject()->IsDestroying()) out.push_back(cell);
  return out;
}

void ZBKGenreSelectView::Open() {
  // The root goes active before the animation starts, since Build and OnClickClose leave it
  // inactive.
  gameObject()->SetActive(true);
  common::kit::PlayOpen(_bgAnimation.Get(), _dialogAnimation.Get(), nullptr);
}

void ZBKGenreSelectView::OnClickClose() {
  // Refers to the game object, which may be destroyed before the animation ends; the root stays
  // active until then.
  engine::Ref<engine::GameObject> view(gameObject());
  common::kit::PlayClose(_bgAnimation.Get(), _dialogAnimation.Get(), [view] {
    if (view) view->SetActive(false);
  });
}

ZBKGenreSelectView* ZBKGenreSelectView::Build(engine::GameObject* parent) {
  using namespace common::kit;
  const auto& theme = common::Theme::Current();
  auto* root = Fill("ZBKGenreSelectView", parent);
  auto* view = root->AddComponent<ZBKGenreSelectView>();
  auto* bg = Fill("Bg", root);
  Picture(bg, theme.backdrop);
  view->_bgAnimation = Animated(bg, false);
  auto* dialog = Rect("Dialog", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {900, 1100});
  Picture(dialog, theme.surface);
  view->_dialogAnimation = Animated(dialog);
  Label("Title", dialog, {0, 470}, {820, 100}, Translate("pirate_genreSelectTitle"), 54, theme.ink);
  auto* content = ListView("Viewport", dialog, {0, 20}, {820, 780}, 14);
  view->_content = content;
  view->_toggleGroup = content->AddComponent<engine::ui::ToggleGroup>();
  view->_cellPrefab = &ZBKGenreSelectCellView::Build;
  auto* close = ButtonWithCaption("CloseButton", dialog, {0, -470}, {400, 100},
                                  Translate("common_close"), theme.muted);
  engine::Ref<ZBKGenreSelectView> self(view);
  view->_connections.push_back(close->onClick.Connect([self] {
    if (self) self->OnClickClose();
  }));
  root->SetActive(false);
  return view;
}

}  // namespace zorbek
