#pragma once
#include <functional>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "frame/scenes/SingletonMonoBehaviour.h"
#include "games/quorvel/data/QVGameData.h"
#include "games/quorvel/ui/QV_UI.h"

namespace quorvel {

// The one way from the game's states to its views. The whole UI takes input only from the end
// of a view's show to the next hide; the shield blocks it on top while a write request is out.
// Until the UI is given (Init) every call does nothing.
class QV_UIController : public SingletonMonoBehaviour<QV_UIController> {
 public:
  using Action = std::function<void()>;
  using UserAction = std::function<void(int32_t)>;

  // Places uiObj under the UI root and takes its QV_UI; with none, the QV_UI already held.
  virtual void Init(engine::GameObject* uiObj);

  bool HasUI() const { return static_cast<bool>(_ui); }
  QV_UI* UI() const { return _ui.Get(); }
  bool Interactable() const { return _ui && _ui->Interactable(); }
  void SetInteractable(bool on) {
    if (_ui) _ui->SetInteractable(on);
  }
  void ShowShield();
  void HideShield();
  bool IsShieldShown() const { return _ui && _ui->IsShieldShown(); }

  // Title loading.
  void ShowTitleLoading();
  void ShowWaitPlayerText();
  void HideTitleLoading(Action onComplete = {});
  // Rule setting.
  void InitRuleSettingView();
  void SetListenerRuleSettingView(Action gameStart, Action pastResults);
  void ShowRuleSettingView(Action onComplete = {});
  void HideRuleSettingView(Action onComplete = {});
  // How to play.
  void InitHowToPlayView();
  void SetListenerHowToPlayView(Action pastResults);
  void ShowHowToPlayView(bool isObserver, Action onComplete = {});
  void HideHowToPlayView(Action onComplete = {});
  // Past results.
  void InitPastVotingResultView();
  void SetListenerPastVotingResultView(Action close);
  void SetDataPastVotingResultView(const std::vector<QVPastAggregationResultData>& list,
                                   QV_PastVotingResultView::SummaryAction summary);
  void ShowPastVotingResultView(Action onComplete = {});
  void HidePastVotingResultView(Action onComplete = {});
  // Question number.
  void InitGameStartView();
  void SetDataGameStartView(const QVGameData& record);
  void ShowGameStartView();
  void HideGameStartView(Action onComplete = {});
  // Voting.
  void InitVotingView();
  void SetListenerVotingView(UserAction timeUp, UserAction select);
  void SetDataVotingView(const QVGameData& record);
  void ShowVotingView();
  void HideVotingView(Action onComplete = {});
  // Result title.
  void InitGameResultTitleView();
  void ShowGameResultTitleView(bool showUnansweredNote);
  void HideGameResultTitleView(Action onComplete = {});
  // Round result.
  void InitGameResultView();
  void SetListenerGameResultView(Action next, Action timeUp);
  void SetDataGameResultView(const QVGameData& record);
  void ShowGameResultView();
  void HideGameResultView(Action onComplete = {});
  // Finish.
  void InitGameFinishView();
  void SetListenerGameFinishView(QVShareAction share, Action next);
  void ShowGameFinishView(bool isObserver);
  void HideGameFinishView(Action onComplete = {});
  // Final result.
  void InitResultView();
  void SetListenerResultView(Action aggregated, QVShareAction share, Action playAgain);
  void SetDataResultView(const QVGameData& record);
  void ShowResultView();
  void HideResultView(Action onComplete = {});

  engine::Ref<engine::GameObject> _uiRoot;
  engine::Ref<QV_UI> _ui;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  // The view's show, then the UI opens, then onComplete.
  void ShowThenOpen(QV_UIBase* view, Action onComplete);
  // The UI shuts at once, then the view hides.
  void ShutThenHide(QV_UIBase* view, Action onComplete);
};

}  // namespace quorvel
