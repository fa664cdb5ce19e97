/*
 * Drives the screens around a game: loading title, start screen, instructions and the list of past
 * games. Buttons are connected once in Awake to stored actions, which SetListener can fill or
 * replace later. The past-games view has the longest path: SetData builds a new scroll view, the
 * looping list asks OnGetItemByIndex for its rows, and Hide takes the rows and the scroll view
 * down again.
 */
#include "games/quorvel/views/QV_LobbyViews.h"

#include "engine/World.h"
#include "engine/ui/ScrollRect.h"
#include "frame/data/ApplicationDataManager.h"
#include "games/quorvel/views/QVWebPages.h"
#include "games/quorvel/views/QV_PastVotingCell.h"

namespace quorvel {

namespace {
// A missing button gives an empty connection. The handler calls a static method, so it needs no
// reference to the view.
engine::Connection BindHelp(engine::ui::Button* button) {
  if (!button) return {};
  return button->onClick.Connect([] { QV_RuleSettingView::OnClickHelp(); });
}

bool IsObserver() {
  auto* app = common::ApplicationDataManager::Instance();
  return app && app->IsObserver();
}
}  // namespace

void QVButtonSlot::Bind(engine::ui::Button* button, std::function<void()>* action) {
  if (!button) return;
  // The pointer is followed at click time, not here, so the action may be empty now and assigned
  // later. What it points to must live as long as the connection.
  _click = button->onClick.Connect([action] {
    if (*action) (*action)();
  });
}

void QV_TitleLoadingView::Init() {
  QV_UIBase::Init();
  if (_waitPlayerText) _waitPlayerText->SetActive(false);
}

void QV_TitleLoadingView::ShowWaitPlayerText() {
  if (_waitPlayerText) _waitPlayerText->SetActive(true);
}

void QV_RuleSettingView::Awake() {
  _start.Bind(_gameStartButton.Get(), &_onGameStart);
  _past.Bind(_pastResultsButton.Get(), &_onPastResults);
  _help = BindHelp(_helpButton.Get());
}

void QV_RuleSettingView::OnClickHelp() { QVWebPages::Open(QVWebPages::HelpUrl()); }

void QV_HowToPlayView::Awake() {
  _past.Bind(_pastResultsButton.Get(), &_onPastResults);
  _help = BindHelp(_helpButton.Get());
}

void QV_HowToPlayView::HidePastResultsButton() {
  if (_pastResultsButton) _pastResultsButton->gameObject()->SetActive(false);
}

void QV_PastVotingResultView::Awake() { _close.Bind(_closeButton.Get(), &_onClickCloseListener); }

// The close button stays connected through this: only the content of the listener is cleared, and
// its address, which Bind captured, does not change. SetListener is needed again afterwards.
void QV_PastVotingResultView::Init() {
  QV_UIBase::Init();
  if (_nothingToDisplayText) _nothingToDisplayText->SetActive(false);
  _onClickCloseListener = {};
  _onClickViewSummaryListener = {};
}

// The list view is reset while the object that holds it still exists; then the object goes, and
// all three references are cleared so that later checks see no list. Works when nothing was built.
void QV_PastVotingResultView::DestroyList() {
  if (_loopListView) _loopListView->ResetListView();
  if (_pastVotingScrollViewObj) engine::Destroy(_pastVotingScrollViewObj.Get());
  _pastVotingScrollViewObj = nullptr;
  _scrollRect = nullptr;
  _loopListView = nullptr;
}

void QV_PastVotingResultView::SetData(const std::vector<QVPastAggregationResultData>& list,
                                      SummaryAction summary) {
  DestroyList();
  // Copied because the list asks for rows by index after this call has returned.
  _data = list;
  // With no past games only the note is shown: no scroll view is built, and the summary action
  // passed in is not stored.
  if (_data.empty()) {
    if (_nothingToDisplayText) _nothingToDisplayText->SetActive(true);
    return;
  }
  if (_nothingToDisplayText) _nothingToDisplayText->SetActive(false);
  _onClickViewSummaryListener = std::move(summary);
  if (!_pastVotingScrollViewPrefab || !_scrollViewRoot) return;
  {
    engine::World::BuildScope scope(engine::World::Current());
    _pastVotingScrollViewObj = _pastVotingScrollViewPrefab(_scrollViewRoot.Get());
  }
  if (!_pastVotingScrollViewObj) return;
  _scrollRect = _pastVotingScrollViewObj->GetComponentInChildren<engine::ui::ScrollRect>(true);
  _loopListView = _pastVotingScrollViewObj->GetComponentInChildren<common::ui::LoopListView>(true);
  bool observer = IsObserver();
  // An observer gets neither a close button nor vertical scrolling.
  if (_closeButtonObj) _closeButtonObj->SetActive(!observer);
  if (_scrollRect) _scrollRect->vertical = !observer;
  if (!_loopListView) return;
  engine::Ref<QV_PastVotingResultView> self(this);
  // Comes last, because the row callback reads _data and the summary action, which must be in
  // place by then.
  _loopListView->InitListView(static_cast<int>(_data.size()),
                              [self](common::ui::LoopListView& view, int index) {
                                return self ? self->OnGetItemByIndex(view, index) : nullptr;
                              });
}

common::ui::LoopListViewItem* QV_PastVotingResultView::OnGetItemByIndex(
    common::ui::LoopListView& list, int index) {
  if (index < 0 || index >= static_cast<int>(_data.size())) return nullptr;
  common::ui::LoopListViewItem* item = list.NewListViewItem(CellPrefab);
  auto* cell = item ? item->GetComponent<QV_PastVotingCell>() : nullptr;
  if (!cell) return item;
  // Runs once per item, not once per row shown. Cell Init deactivates the cell, so Show has to
  // follow it.
  if (!item->IsInitHandlerCalled()) {
    item->SetInitHandlerCalled(true);
    cell->Init();
    cell->Show();
  }
  // The cell may have been hidden since (a hide clears its action).
  cell->SetSummaryAction(_onClickViewSummaryListener);
  cell->SetData(IsObserver(), _data[static_cast<size_t>(index)]);
  return item;
}

void QV_PastVotingResultView::Show(std::function<void()> onComplete) {
  gameObject()->SetActive(true);
  if (_loopListView)
    for (auto* item : _loopListView->ShownItems())
      if (auto* cell = item->GetComponent<QV_PastVotingCell>()) cell->Show();
  if (onComplete) onComplete();
}

// Cells are hidden first, while the list can still name its shown items, so that they release
// their pictures and actions. _data survives but the list view does not, so SetData is needed
// before rows can be shown again.
void QV_PastVotingResultView::Hide(std::function<void()> onComplete) {
  if (_loopListView) {
    for (auto* item : _loopListView->ShownItems())
      if (auto* cell = item->GetComponent<QV_PastVotingCell>()) cell->Hide();
    _loopListView->DestroyAllItems(CellPrefab);
  }
  gameObject()->SetActive(false);
  if (onComplete) onComplete();
  DestroyList();
}

}  // namespace quorvel
