/*
 * Declares the two views that close a game. Their public widget references are filled by the
 * template builders, and their actions arrive through SetListener. Buttons reach those actions by
 * way of bindings made in Awake, while the OnClick methods call the same actions directly.
 */
#pragma once
#include <functional>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "games/quorvel/data/QVGameData.h"
#include "games/quorvel/ui/QV_UIBase.h"
#include "games/quorvel/views/QV_LobbyViews.h"
#include "games/quorvel/views/QV_ResultCell.h"
#include "ui/share/ShareController.h"

namespace quorvel {

// After the last question: share, or on to the final result.
using QVShareAction = std::function<void(const common::ShareController::Param&)>;

class QV_GameFinishView : public QV_FadeView {
 public:
  void Init() override;
  // Replaces both callbacks together. Call it after Init, which clears them; an empty function
  // leaves its button without effect.
  void SetListener(QVShareAction share, std::function<void()> next) {
    _onShare = std::move(share);
    _onNext = std::move(next);
  }
  // The call for votes: a share of the result picture.
  void OnClickVoting();
  void OnClickNext() {
    if (_onNext) _onNext();
  }
  void HideButtons();

  engine::Ref<engine::ui::Button> _shareButton;
  engine::Ref<engine::ui::Button> _nextButton;

 protected:
  void Awake() override;

 private:
  // The button bindings hold the addresses of these two fields, so they must stay in place for as
  // long as the bindings live.
  QVShareAction _onShare;
  std::function<void()> _onNext;
  // Stays empty when there was no share button at Awake.
  engine::Connection _share;
  QVButtonSlot _next;
};

// Every question with its most-voted members, the room's page, share and play again.
class QV_ResultView : public QV_FadeView {
 public:
  void Init() override;
  void Show(std::function<void()> onComplete = {}) override;
  // onComplete runs after the fade, when the cells are already hidden.
  void Hide(std::function<void()> onComplete = {}) override;
  void SetListener(std::function<void()> aggregated, QVShareAction share,
                   std::function<void()> playAgain) {
    _onAggregated = std::move(aggregated);
    _onShare = std::move(share);
    _onPlayAgain = std::move(playAgain);
  }
  // isOwner decides between the play-again button and the waiting note; a record without orders
  // leaves the cells untouched.
  void SetData(bool isOwner, const QVGameData& record);
  void HideButtonRow();
  void OnClickViewAggregatedResults() {
    if (_onAggregated) _onAggregated();
  }
  void OnClickShare();
  void OnClickPlayAgain() {
    if (_onPlayAgain) _onPlayAgain();
  }

  // The index is the question's position in the record, not its order number. Null entries are
  // skipped, yet still use up their question.
  std::vector<engine::Ref<QV_ResultCell>> _resultCells;
  engine::Ref<engine::GameObject> _textWaitHostObj;
  engine::Ref<engine::GameObject> _buttonRow;
  engine::Ref<engine::ui::Button> _aggregatedButton;
  engine::Ref<engine::ui::Button> _shareButton;
  engine::Ref<engine::ui::Button> _playAgainButton;

 protected:
  void Awake() override;

 private:
  std::function<void()> _onAggregated, _onPlayAgain;
  QVShareAction _onShare;
  QVButtonSlot _aggregated, _playAgain;
  engine::Connection _share;
  QVGameData _gameData;
};

}  // namespace quorvel
