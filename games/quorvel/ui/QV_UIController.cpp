/*
 * Passes the states' calls on to the views of the held QV_UI and keeps the UI's input flag in step
 * with them. A state calls a view's Init, gives it listeners and data, shows it, and hides it on
 * the way out. Apart from title loading, shows go through ShowThenOpen, which opens input at the
 * end. Hides go through ShutThenHide, except those of title loading and past results. With no UI
 * or no view a call does nothing, and an onComplete given to it does not run.
 */
#include "games/quorvel/ui/QV_UIController.h"

#include "frame/data/ApplicationDataManager.h"
#include "server/NetworkManager.h"
#include "server/UserDataManager.h"

namespace quorvel {

void QV_UIController::Awake() {
  SingletonMonoBehaviour<QV_UIController>::Awake();
  auto* network = NetworkManager::Instance();
  // The network manager has to exist by now, because the shield hooks are set only here.
  if (!network) return;
  // The client reaches whichever controller is loaded; with none, or no UI, nothing happens.
  network->QuorvelShield().show = [] {
    if (auto* c = QV_UIController::Instance()) c->ShowShield();
  };
  network->QuorvelShield().hide = [] {
    if (auto* c = QV_UIController::Instance()) c->HideShield();
  };
}

void QV_UIController::OnDestroy() {
  // Empties both hooks together, the pair that Awake set.
  if (auto* network = NetworkManager::Instance()) network->QuorvelShield() = {};
}

void QV_UIController::Init(engine::GameObject* uiObj) {
  // With a null uiObj the held QV_UI is initialised again, which shuts input and calls Init on its
  // views. A uiObj that carries no QV_UI leaves _ui null, and the view calls then do nothing.
  if (uiObj) {
    if (_uiRoot) uiObj->SetParent(_uiRoot.Get(), false);
    _ui = uiObj->GetComponent<QV_UI>();
  }
  if (_ui) _ui->Init();
}

// Apart from the input flag: hiding the shield does not open input, and the end of a view's show
// does not take the shield away.
void QV_UIController::ShowShield() {
  if (_ui) _ui->ShowShield();
}

void QV_UIController::HideShield() {
  if (_ui) _ui->HideShield();
}

void QV_UIController::ShowThenOpen(QV_UIBase* view, Action onComplete) {
  if (!_ui || !view) return;
  // The show may end later, after 0.2 s for a QV_FadeView, so the callback holds a Ref to the UI
  // it began with. If that UI is gone, only the opening is skipped. Input opens before onComplete,
  // so an onComplete that shuts it again has the last word.
  engine::Ref<QV_UI> ui = _ui;
  view->Show([ui, onComplete = std::move(onComplete)] {
    if (ui) ui->SetInteractable(true);
    if (onComplete) onComplete();
  });
}

void QV_UIController::ShutThenHide(QV_UIBase* view, Action onComplete) {
  if (!_ui || !view) return;
  // Nothing opens input again when the hide ends. From voting to the result title, for example, it
  // is shut as the voting view starts to hide and opens when the title's show completes.
  _ui->SetInteractable(false);
  view->Hide(std::move(onComplete));
}

// --- Title loading ---

void QV_UIController::ShowTitleLoading() {
  // Goes straight to the view, so input stays as it was: shut, if Init has just run.
  if (_ui && _ui->TitleLoadingView()) _ui->TitleLoadingView()->Show();
}

void QV_UIController::ShowWaitPlayerText() {
  if (_ui && _ui->TitleLoadingView()) _ui->TitleLoadingView()->ShowWaitPlayerText();
}

void QV_UIController::HideTitleLoading(Action onComplete) {
  if (_ui && _ui->TitleLoadingView()) _ui->TitleLoadingView()->Hide(std::move(onComplete));
}

// --- Rule setting ---

void QV_UIController::InitRuleSettingView() {
  if (_ui && _ui->RuleSettingView()) _ui->RuleSettingView()->Init();
}

void QV_UIController::SetListenerRuleSettingView(Action gameStart, Action pastResults) {
  if (_ui && _ui->RuleSettingView())
    _ui->RuleSettingView()->SetListener(std::move(gameStart), std::move(pastResults));
}

void QV_UIController::ShowRuleSettingView(Action onComplete) {
  // _ui is tested here as well, because the view is fetched from it before ShowThenOpen can make
  // its own test.
  if (_ui) ShowThenOpen(_ui->RuleSettingView(), std::move(onComplete));
}

void QV_UIController::HideRuleSettingView(Action onComplete) {
  if (_ui) ShutThenHide(_ui->RuleSettingView(), std::move(onComplete));
}

// --- How to play ---

void QV_UIController::InitHowToPlayView() {
  if (_ui && _ui->HowToPlayView()) _ui->HowToPlayView()->Init();
}

void QV_UIController::SetListenerHowToPlayView(Action pastResults) {
  if (_ui && _ui->HowToPlayView()) _ui->HowToPlayView()->SetListener(std::move(pastResults));
}

void QV_UIController::ShowHowToPlayView(bool isObserver, Action onComplete) {
  if (!_ui || !_ui->HowToPlayView()) return;
  // Done ahead of the show, so the button is already gone when the view appears.
  if (isObserver) _ui->HowToPlayView()->HidePastResultsButton();
  ShowThenOpen(_ui->HowToPlayView(), std::move(onComplete));
}

void QV_UIController::HideHowToPlayView(Action onComplete) {
  if (_ui) ShutThenHide(_ui->HowToPlayView(), std::move(onComplete));
}

// --- Past results ---

void QV_UIController::InitPastVotingResultView() {
  if (_ui && _ui->PastVotingResultView()) _ui->PastVotingResultView()->Init();
}

void QV_UIController::SetListenerPastVotingResultView(Action close) {
  if (_ui && _ui->PastVotingResultView())
    _ui->PastVotingResultView()->SetListener(std::move(close));
}

void QV_UIController::SetDataPastVotingResultView(
    const std::vector<QVPastAggregationResultData>& list,
    QV_PastVotingResultView::SummaryAction summary) {
  // The summary action comes with the list and not with the close listener, so each new list needs
  // it passed again.
  if (_ui && _ui->PastVotingResultView())
    _ui->PastVotingResultView()->SetData(list, std::move(summary));
}

void QV_UIController::ShowPastVotingResultView(Action onComplete) {
  // Input opened by this show stays open through the matching hide, which does not shut it.
  if (_ui) ShowThenOpen(_ui->PastVotingResultView(), std::move(onComplete));
}

void QV_UIController::HidePastVotingResultView(Action onComplete) {
  // Its close request's shield is the only block until the next view shows.
  if (_ui && _ui->PastVotingResultView()) _ui->PastVotingResultView()->Hide(std::move(onComplete));
}

// --- Question number ---

void QV_UIController::InitGameStartView() {
  // QVStateGameStart calls this on each entry, before the data and the show, so each question
  // begins with a freshly initialised view.
  if (_ui && _ui->GameStartView()) _ui->GameStartView()->Init();
}

void QV_UIController::SetDataGameStartView(const QVGameData& record) {
  if (_ui && _ui->GameStartView()) _ui->GameStartView()->SetData(record);
}

void QV_UIController::ShowGameStartView() {
  // No onComplete is needed, as the state moves on by its timer. Its two seconds count from this
  // call and not from the end of the show: a 0.2 s fade would leave about 1.8 s fully shown.
  if (_ui) ShowThenOpen(_ui->GameStartView(), {});
}

void QV_UIController::HideGameStartView(Action onComplete) {
  if (_ui) ShutThenHide(_ui->GameStartView(), std::move(onComplete));
}

// --- Voting ---

void QV_UIController::InitVotingView() {
  if (_ui && _ui->VotingView()) _ui->VotingView()->Init();
}

void QV_UIController::SetListenerVotingView(UserAction timeUp, UserAction select) {
  // Time-up comes first here, while the round result's listener takes it second. The two actions
  // share a type, so swapping them would still compile.
  if (_ui && _ui->VotingView())
    _ui->VotingView()->SetListener(std::move(timeUp), std::move(select));
}

void QV_UIController::SetDataVotingView(const QVGameData& record) {
  // The voting state calls this once per entry; unlike the round result, it does not fill the view
  // again on record updates.
  if (_ui && _ui->VotingView()) _ui->VotingView()->SetData(record);
}

void QV_UIController::ShowVotingView() {
  if (_ui) ShowThenOpen(_ui->VotingView(), {});
}

void QV_UIController::HideVotingView(Action onComplete) {
  // Input is shut before the view starts to go, so a candidate cannot be tapped while it
  // disappears.
  if (_ui) ShutThenHide(_ui->VotingView(), std::move(onComplete));
}

// --- Result title ---

void QV_UIController::InitGameResultTitleView() {
  if (_ui && _ui->GameResultTitleView()) _ui->GameResultTitleView()->Init();
}

void QV_UIController::ShowGameResultTitleView(bool showUnansweredNote) {
  if (!_ui || !_ui->GameResultTitleView()) return;
  auto* view = _ui->GameResultTitleView();
  // Both cases set the note outright, so one shown in an earlier round is not left over.
  if (showUnansweredNote) {
    view->ShowUnAnswerPlayerText();
  } else {
    view->HideUnAnswerPlayerText();
  }
  ShowThenOpen(view, {});
}

void QV_UIController::HideGameResultTitleView(Action onComplete) {
  if (_ui) ShutThenHide(_ui->GameResultTitleView(), std::move(onComplete));
}

// --- Round result ---

void QV_UIController::InitGameResultView() {
  if (_ui && _ui->GameResultView()) _ui->GameResultView()->Init();
}

void QV_UIController::SetListenerGameResultView(Action next, Action timeUp) {
  if (_ui && _ui->GameResultView())
    _ui->GameResultView()->SetListener(std::move(next), std::move(timeUp));
}

void QV_UIController::SetDataGameResultView(const QVGameData& record) {
  // Runs on entry and again on each record update until the round is confirmed, so the view may
  // already be showing.
  if (_ui && _ui->GameResultView()) _ui->GameResultView()->SetData(record);
}

void QV_UIController::ShowGameResultView() {
  if (_ui) ShowThenOpen(_ui->GameResultView(), {});
}

void QV_UIController::HideGameResultView(Action onComplete) {
  if (_ui) ShutThenHide(_ui->GameResultView(), std::move(onComplete));
}

// --- Finish ---

void QV_UIController::InitGameFinishView() {
  if (_ui && _ui->GameFinishView()) _ui->GameFinishView()->Init();
}

void QV_UIController::SetListenerGameFinishView(QVShareAction share, Action next) {
  if (_ui && _ui->GameFinishView())
    _ui->GameFinishView()->SetListener(std::move(share), std::move(next));
}

void QV_UIController::ShowGameFinishView(bool isObserver) {
  if (!_ui || !_ui->GameFinishView()) return;
  // QVStateGameFinish gives an observer no listeners, so visible buttons would do nothing.
  if (isObserver) _ui->GameFinishView()->HideButtons();
  ShowThenOpen(_ui->GameFinishView(), {});
}

void QV_UIController::HideGameFinishView(Action onComplete) {
  if (_ui) ShutThenHide(_ui->GameFinishView(), std::move(onComplete));
}

// --- Final result ---

void QV_UIController::InitResultView() {
  if (_ui && _ui->ResultView()) _ui->ResultView()->Init();
}

void QV_UIController::SetListenerResultView(Action aggregated, QVShareAction share,
                                            Action playAgain) {
  if (_ui && _ui->ResultView())
    _ui->ResultView()->SetListener(std::move(aggregated), std::move(share), std::move(playAgain));
}

void QV_UIController::SetDataResultView(const QVGameData& record) {
  if (!_ui || !_ui->ResultView()) return;
  // The how-to-play and finish views are told by their caller whether this is an observer; here
  // the application data is asked. Without an ApplicationDataManager the button row is left as it
  // is.
  auto* app = common::ApplicationDataManager::Instance();
  if (app && app->IsObserver()) _ui->ResultView()->HideButtonRow();
  // The owner flag only informs the view; QVStateResult::OnClickPlayAgain checks for the owner
  // again before it asks for a restart.
  _ui->ResultView()->SetData(common::UserDataManager::IsOwner(), record);
}

void QV_UIController::ShowResultView() {
  if (_ui) ShowThenOpen(_ui->ResultView(), {});
}

void QV_UIController::HideResultView(Action onComplete) {
  // The state's onHidden passes through here to the view's own Hide, which settles when it runs:
  // at once for a plain QV_UIBase, after the fade for a QV_FadeView.
  if (_ui) ShutThenHide(_ui->ResultView(), std::move(onComplete));
}

}  // namespace quorvel
