/*
 * Declares the screens shown around a game and the small slot that ties their buttons to
 * replaceable actions. Each screen with such buttons keeps the actions as members, and its slots
 * hold pointers to them, so a listener can change without a new connection. The past-games view
 * also owns a scroll view that exists only between SetData with entries and the next Hide or
 * SetData.
 */
#pragma once
#include <functional>
#include <vector>

#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "games/quorvel/data/QVGameData.h"
#include "games/quorvel/ui/QV_UIBase.h"
#include "ui/widgets/LoopListView.h"

namespace engine::ui {
// A declaration is enough for the reference and the pointer used here; the source file includes
// the full type.
class ScrollRect;
class Scrollbar;
}  // namespace engine::ui

namespace quorvel {

// Connects a button to an action that may be replaced later.
class QVButtonSlot {
 public:
  // Keeps the address of the action, not a copy, so the action must not move or die before the
  // connection. A null button is ignored.
  void Bind(engine::ui::Button* button, std::function<void()>* action);

 private:
  engine::Connection _click;
};

// The game's title while its content and record load; the waiting note until all are ready.
class QV_TitleLoadingView : public QV_UIBase {
 public:
  void Init() override;
  void ShowWaitPlayerText();

  engine::Ref<engine::GameObject> _waitPlayerText;
};

// The owner's start screen, with the past results.
class QV_RuleSettingView : public QV_UIBase {
 public:
  void SetListener(std::function<void()> gameStart, std::function<void()> pastResults) {
    _onGameStart = std::move(gameStart);
    _onPastResults = std::move(pastResults);
  }

  // Runs the same stored action as the button, though the button's click goes through its slot and
  // not through this method.
  void OnClickGameStart() {
    if (_onGameStart) _onGameStart();
  }
  void OnClickPastVotingResult() {
    if (_onPastResults) _onPastResults();
  }
  // The help page in the host's web view.
  static void OnClickHelp();

  engine::Ref<engine::ui::Button> _gameStartButton;
  engine::Ref<engine::ui::Button> _pastResultsButton;
  engine::Ref<engine::ui::Button> _helpButton;

 protected:
  void Awake() override;

 private:
  // Declared before the slots that point to them: members are destroyed in reverse order, so the
  // actions outlive the slots.
  std::function<void()> _onGameStart, _onPastResults;
  QVButtonSlot _start, _past;
  engine::Connection _help;
};

// What the others read while the owner starts.
class QV_HowToPlayView : public QV_UIBase {
 public:
  void SetListener(std::function<void()> pastResults) { _onPastResults = std::move(pastResults); }
  void HidePastResultsButton();
  void OnClickPastVotingResult() {
    if (_onPastResults) _onPastResults();
  }

  engine::Ref<engine::ui::Button> _pastResultsButton;
  engine::Ref<engine::ui::Button> _helpButton;

 protected:
  void Awake() override;

 private:
  std::function<void()> _onPastResults;
  QVButtonSlot _past;
  engine::Connection _help;
};

// Earlier games of the room, in a looping list of reused cells.
class QV_PastVotingResultView : public QV_UIBase {
 public:
  using SummaryAction = std::function<void(const QVPastAggregationResultData&)>;
  using ListBuilder = std::function<engine::GameObject*(engine::GameObject* parent)>;
  // Used both to request rows and to destroy them, so the two calls have to agree on this name.
  static constexpr const char* CellPrefab = "QV_PastVotingCell";

  void Init() override;
  void Show(std::function<void()> onComplete = {}) override;
  void Hide(std::function<void()> onComplete = {}) override;
  // Call after Init, which empties this listener.
  void SetListener(std::function<void()> close) { _onClickCloseListener = std::move(close); }
  void SetData(const std::vector<QVPastAggregationResultData>& list, SummaryAction summary);
  common::ui::LoopListViewItem* OnGetItemByIndex(common::ui::LoopListView& list, int index);
  void OnClickClose() {
    if (_onClickCloseListener) _onClickCloseListener();
  }

  // Still holds the last entries after Hide, unlike the list view.
  const std::vector<QVPastAggregationResultData>& List() const { return _data; }
  // Null before SetData has built a list, after SetData with no entries, and after Hide.
  common::ui::LoopListView* LoopList() const { return _loopListView.Get(); }
  engine::ui::ScrollRect* ScrollRect() const { return _scrollRect.Get(); }
  bool IsNothingToDisplayShown() const {
    return _nothingToDisplayText && _nothingToDisplayText->ActiveSelf();
  }

  engine::Ref<engine::GameObject> _scrollViewRoot;
  // Builds the scroll view under the given parent. The view takes over the returned object and
  // destroys it in DestroyList; a null result leaves the screen without a list.
  ListBuilder _pastVotingScrollViewPrefab;
  engine::Ref<engine::GameObject> _nothingToDisplayText;
  engine::Ref<engine::GameObject> _closeButtonObj;
  engine::Ref<engine::ui::Button> _closeButton;

 protected:
  void Awake() override;

 private:
  void DestroyList();

  engine::Ref<engine::ui::ScrollRect> _scrollRect;
  engine::Ref<common::ui::LoopListView> _loopListView;
  // Root of the built scroll view; the two references above point into it and are cleared together
  // with it.
  engine::Ref<engine::GameObject> _pastVotingScrollViewObj;
  std::vector<QVPastAggregationResultData> _data;
  std::function<void()> _onClickCloseListener;
  // Handed to a cell each time it is filled for a row, since hiding a cell clears the cell's own
  // action.
  SummaryAction _onClickViewSummaryListener;
  QVButtonSlot _close;
};

}  // namespace quorvel
