#pragma once
#include <functional>
#include <vector>

#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "games/quorvel/data/QVGameData.h"
#include "games/quorvel/ui/QV_UIBase.h"

namespace quorvel {

// Connects a button to an action that may be replaced later.
class QVButtonSlot {
 public:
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

  engine::Ref<engine::ui::Button> _gameStartButton;
  engine::Ref<engine::ui::Button> _pastResultsButton;

 protected:
  void Awake() override;

 private:
  std::function<void()> _onGameStart, _onPastResults;
  QVButtonSlot _start, _past;
};

// What the others read while the owner starts.
class QV_HowToPlayView : public QV_UIBase {
 public:
  void SetListener(std::function<void()> pastResults) { _onPastResults = std::move(pastResults); }
  void HidePastResultsButton();

  engine::Ref<engine::ui::Button> _pastResultsButton;

 protected:
  void Awake() override;

 private:
  std::function<void()> _onPastResults;
  QVButtonSlot _past;
};

// Earlier games of the room.
class QV_PastVotingResultView : public QV_UIBase {
 public:
  using SummaryAction = std::function<void(const QVPastAggregationResultData&)>;

  void SetListener(std::function<void()> close) { _onClose = std::move(close); }
  void SetData(const std::vector<QVPastAggregationResultData>& list, SummaryAction summary) {
    _list = list;
    _onSummary = std::move(summary);
  }
  const std::vector<QVPastAggregationResultData>& List() const { return _list; }

  engine::Ref<engine::ui::Button> _closeButton;

 protected:
  void Awake() override;

 private:
  std::function<void()> _onClose;
  SummaryAction _onSummary;
  std::vector<QVPastAggregationResultData> _list;
  QVButtonSlot _close;
};

}  // namespace quorvel
