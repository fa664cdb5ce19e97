/*
 * Lists the genres and user-made sets in a dialog and reports the one picked. Build creates the
 * dialog hidden, Init fills the list and Open shows it. Each call of Init clears the rows and
 * makes them anew from the row templates, with all selectable rows in one toggle group. A pick
 * goes through Pick to the caller's callback and then closes the dialog the same way as the close
 * button.
 */
#include "games/buzzer_quiz/views/BQGenreSelectView.h"

#include <utility>

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ToggleGroup.h"
#include "frame/util/Util.h"
#include "games/buzzer_quiz/views/BQGenreSelectCellView.h"
#include "ui/anim/UIAnimation.h"
#include "ui/kit/Theme.h"
#include "ui/kit/UiKit.h"

namespace buzzer_quiz {

void BQGenreSelectView::Init(int32_t selectedGenreID, const std::vector<BQGenreData>& genreData,
                             const std::vector<BQUserQuizzes>& userQuizzes,
                             OnClickCell onClickCellEvent, Constants::GenreType selectedGenreType) {
  _onClickCellEvent = std::move(onClickCellEvent);
  if (!_content) return;
  // Only the children go; the toggle group sits on the content object itself and survives for the
  // new rows.
  common::Util::DestroyChildObject(_content.Get());
  auto addTitle = [this](Constants::GenreType type) {
    if (!_cellGenreTitlePrefab) return;
    if (engine::GameObject* go = _cellGenreTitlePrefab(_content.Get()))
      if (auto* title = go->GetComponent<BQGenreTitleCellView>()) title->Init(type);
  };
  auto addCell = [this]() -> BQGenreSelectCellView* {
    engine::GameObject* go = _cellPrefab ? _cellPrefab(_content.Get()) : nullptr;
    return go ? go->GetComponent<BQGenreSelectCellView>() : nullptr;
  };
  engine::Ref<BQGenreSelectView> self(this);
  // Id and type are captured by value, so each row keeps its own pair after the loop has moved on.
  auto picker = [self](int32_t id, Constants::GenreType type) {
    return [self, id, type] {
      if (self) self->Pick(id, type);
    };
  };

  addTitle(Constants::GenreType::Default);
  for (const BQGenreData& genre : genreData)
    if (auto* cell = addCell())
      cell->Init(genre.title,
                 genre.id == selectedGenreID && selectedGenreType == Constants::GenreType::Default,
                 _toggleGroup.Get(), picker(genre.id, Constants::GenreType::Default));

  addTitle(Constants::GenreType::UserQuizzes);
  bool anyOffered = false;
  for (const BQUserQuizzes& set : userQuizzes) {
    // A set with exactly the minimum count is left out too; it needs at least one question more.
    if (set.question_count <= BQMaster::MinUserQuizzesQuestionCount) continue;
    anyOffered = true;
    if (auto* cell = addCell())
      cell->Init(
          set.title, set.question_count,
          set.id == selectedGenreID && selectedGenreType == Constants::GenreType::UserQuizzes,
          _toggleGroup.Get(), picker(set.id, Constants::GenreType::UserQuizzes));
  }
  // This covers both an empty list and one whose sets are all too small. The row under the title
  // then carries a message in place of a set.
  if (!anyOffered)
    if (auto* cell = addCell()) cell->Init(common::kit::Translate("buzzerquiz_userQuizzesNothing"));
}

void BQGenreSelectView::Pick(int32_t id, Constants::GenreType type) {
  // The caller hears of the choice before the closing starts. With no callback set, the dialog
  // still closes.
  if (_onClickCellEvent) _onClickCellEvent(id, type);
  OnClickClose();
}

std::vector<BQGenreSelectCellView*> BQGenreSelectView::Cells() const {
  std::vector<BQGenreSelectCellView*> out;
  if (!_content) return out;
  // Inactive rows are included, so this also works while the dialog is closed. Rows already marked
  // for destruction are skipped, as old ones may still be attached just after Init.
  for (auto* cell : _content->GetComponentsInChildren<BQGenreSelectCellView>(true))
    if (!cell->gameObject()->IsDestroying()) out.push_back(cell);
  return out;
}

void BQGenreSelectView::Open() {
  // The root is activated first, since closing left it inactive and the animations play on objects
  // below it.
  gameObject()->SetActive(true);
  if (_bgAnimation) _bgAnimation->PlayEnableAnimation();
  if (_dialogAnimation) _dialogAnimation->PlayEnableAnimation();
}

void BQGenreSelectView::OnClickClose() {
  // This is the root object, not the inner "Dialog" panel, so hiding it takes the background away
  // too.
  engine::Ref<engine::GameObject> dialog(gameObject());
  auto hide = [dialog] {
    if (dialog) dialog->SetActive(false);
  };
  if (!_dialogAnimation) {
    hide();
    return;
  }
  // The handler is set before the animation starts, so its end cannot be missed. The root stays
  // active until the panel's animation is done; the background's does not count.
  _dialogAnimation->_disableComplete = hide;
  _dialogAnimation->PlayDisableAnimation();
  if (_bgAnimation) _bgAnimation->PlayDisableAnimation();
}

BQGenreSelectView* BQGenreSelectView::Build(engine::GameObject* parent) {
  using namespace common::kit;
  auto* root = Fill("BQGenreSelectView", parent);
  auto* view = root->AddComponent<BQGenreSelectView>();
  auto* bg = Fill("Bg", root);
  Picture(bg, common::Theme::Current().backdrop);
  view->_bgAnimation = Animated(bg, false);
  auto* dialog = Rect("Dialog", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {900, 1300});
  Picture(dialog, common::Theme::Current().surface);
  view->_dialogAnimation = Animated(dialog);
  Label("Title", dialog, {0, 570}, {820, 100}, Translate("buzzerquiz_genreSelectTitle"), 54,
        common::Theme::Current().ink);
  auto* content = ListView("Viewport", dialog, {0, 10}, {820, 1000}, 12);
  view->_content = content;
  view->_toggleGroup = content->AddComponent<engine::ui::ToggleGroup>();
  // Init makes its rows through these two functions, so another row design can be put in without
  // touching the list logic.
  view->_cellPrefab = &BQGenreSelectCellView::Build;
  view->_cellGenreTitlePrefab = &BQGenreTitleCellView::Build;
  auto* close = ButtonWithCaption("CloseButton", dialog, {0, -570}, {400, 100},
                                  Translate("common_close"), common::Theme::Current().muted);
  engine::Ref<BQGenreSelectView> self(view);
  view->_connections.push_back(close->onClick.Connect([self] {
    if (self) self->OnClickClose();
  }));
  // Hidden from the start, so nothing appears before Open is called.
  root->SetActive(false);
  return view;
}

}  // namespace buzzer_quiz
