#pragma once
#include <functional>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "games/quorvel/data/QVGameData.h"
#include "games/quorvel/ui/QV_UIBase.h"
#include "games/quorvel/views/QV_LobbyViews.h"

namespace quorvel {

// After the last question: share, or on to the final result.
class QV_GameFinishView : public QV_FadeView {
 public:
  void SetListener(std::function<void()> share, std::function<void()> next) {
    _onShare = std::move(share);
    _onNext = std::move(next);
  }
  void HideButtons();

  engine::Ref<engine::ui::Button> _shareButton;
  engine::Ref<engine::ui::Button> _nextButton;

 protected:
  void Awake() override;

 private:
  std::function<void()> _onShare, _onNext;
  QVButtonSlot _share, _next;
};

// Every question with its most-voted members, the room's page, share and play again.
class QV_ResultView : public QV_FadeView {
 public:
  void SetListener(std::function<void()> aggregated, std::function<void()> share,
                   std::function<void()> playAgain) {
    _onAggregated = std::move(aggregated);
    _onShare = std::move(share);
    _onPlayAgain = std::move(playAgain);
  }
  void SetData(bool isOwner, const QVGameData& record);
  void HideButtonRow();

  engine::Ref<engine::GameObject> _buttonRow;
  engine::Ref<engine::ui::Button> _aggregatedButton;
  engine::Ref<engine::ui::Button> _shareButton;
  engine::Ref<engine::ui::Button> _playAgainButton;

 protected:
  void Awake() override;

 private:
  std::function<void()> _onAggregated, _onShare, _onPlayAgain;
  QVButtonSlot _aggregated, _share, _playAgain;
  QVGameData _gameData;
};

}  // namespace quorvel
