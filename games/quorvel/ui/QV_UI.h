/*
 * Holds the references through which QV_UIController reaches the views, and the two blocks on
 * input. The canvas group's flag and the shield are independent: changing one leaves the other as
 * it was. Init has to run before the flag can be used, since it finds or adds the canvas group.
 */
#pragma once
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "games/quorvel/views/QV_FinalViews.h"
#include "games/quorvel/views/QV_GameResultView.h"
#include "games/quorvel/views/QV_GameStartView.h"
#include "games/quorvel/views/QV_GameVotingView.h"
#include "games/quorvel/views/QV_LobbyViews.h"

namespace quorvel {

// The root of the game's UI: its ten views, the canvas group that gates all of them and the
// shield that takes every touch while a request is on its way.
class QV_UI : public engine::Behaviour {
 public:
  // Shuts the UI and hides every view.
  void Init();
  // Shows are not counted: two calls are undone by a single HideShield. Without a shield object
  // both calls do nothing.
  void ShowShield();
  void HideShield();
  bool IsShieldShown() const { return _shield && _shield->ActiveSelf(); }

  // Null until Init has run.
  engine::ui::CanvasGroup* UICanvasGroup() const { return _canvasGroup.Get(); }
  bool Interactable() const { return _canvasGroup && _canvasGroup->interactable; }
  // A call before Init is dropped, and Init itself sets the flag to false, so input can be opened
  // only afterwards.
  void SetInteractable(bool on) {
    if (_canvasGroup) _canvasGroup->interactable = on;
  }

  // Each of these getters gives null when its view is not set or has been destroyed, so a caller
  // has to test the result.
  QV_TitleLoadingView* TitleLoadingView() const { return _titleLoadingView.Get(); }
  QV_RuleSettingView* RuleSettingView() const { return _ruleSettingView.Get(); }
  QV_HowToPlayView* HowToPlayView() const { return _howToPlayView.Get(); }
  QV_PastVotingResultView* PastVotingResultView() const { return _pastVotingResultView.Get(); }
  QV_GameStartView* GameStartView() const { return _gameStartView.Get(); }
  QV_GameResultTitleView* GameResultTitleView() const { return _gameResultTitleView.Get(); }
  QV_GameFinishView* GameFinishView() const { return _gameFinishView.Get(); }
  QV_GameVotingView* VotingView() const { return _gameVotingView.Get(); }
  QV_GameResultView* GameResultView() const { return _gameResultView.Get(); }
  QV_ResultView* ResultView() const { return _resultView.Get(); }

  // Init does not fill these references; they have to be set from outside. It also does not use
  // them to find views: it walks the object tree, so a view set here but placed elsewhere is not
  // initialised by it.
  engine::Ref<engine::GameObject> _shield;
  engine::Ref<QV_TitleLoadingView> _titleLoadingView;
  engine::Ref<QV_RuleSettingView> _ruleSettingView;
  engine::Ref<QV_HowToPlayView> _howToPlayView;
  engine::Ref<QV_PastVotingResultView> _pastVotingResultView;
  engine::Ref<QV_GameStartView> _gameStartView;
  engine::Ref<QV_GameResultTitleView> _gameResultTitleView;
  engine::Ref<QV_GameFinishView> _gameFinishView;
  engine::Ref<QV_GameVotingView> _gameVotingView;
  engine::Ref<QV_GameResultView> _gameResultView;
  engine::Ref<QV_ResultView> _resultView;

 private:
  engine::Ref<engine::ui::CanvasGroup> _canvasGroup;
};

}  // namespace quorvel
