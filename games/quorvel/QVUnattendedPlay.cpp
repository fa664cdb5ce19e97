/*
 * Plays one seat by pressing what a player would press, at most once per screen. PlayUnattended is
 * meant to be called every frame: it notes the current state in a per-world record, waits until
 * the screen has taken input for long enough, then acts by the kind of state. Other screens are
 * simply waited out.
 */
#include "games/quorvel/QVUnattendedPlay.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "frame/states/StateManager.h"
#include "games/quorvel/data/QVGameDataManager.h"
#include "games/quorvel/flow/QVStateRuleSetting.h"
#include "games/quorvel/play/QVStateGameFinish.h"
#include "games/quorvel/play/QVStateGameVoting.h"
#include "games/quorvel/play/QVStateResult.h"
#include "games/quorvel/ui/QV_UIController.h"
#include "server/UserDataManager.h"

namespace quorvel {

namespace {
// Frames a screen takes input before a hand would press.
constexpr int kFramesBeforePress = 30;

// Kept as a world service so it lasts between calls. The screen pointer is only compared, not
// followed, so it may outlive its state.
struct Unattended {
  const StateBase* screen = nullptr;
  int frames = 0;
  bool pressed = false;
};

// The cell of the candidate after this seat's own member in the list (the first when the
// seat is not a candidate).
QV_VoteCell* NextMember(QV_GameVotingView& view) {
  std::vector<QV_VoteCell*> cells;
  for (auto& c : view._voteCells)
    if (c && c->gameObject()->ActiveSelf() && c->UserID() != 0) cells.push_back(c.Get());
  if (cells.empty()) return nullptr;
  int32_t me = common::UserDataManager::UserID();
  // The list wraps: with candidates 4, 7 and 9, seat 7 votes for 9 and seat 9 for 4. A sole
  // candidate gets its own vote.
  for (size_t i = 0; i < cells.size(); ++i)
    if (cells[i]->UserID() == me) return cells[(i + 1) % cells.size()];
  return cells.front();
}
}  // namespace

bool PlayUnattended(const std::vector<int>&) {
  StateManager* states = StateManager::Instance();
  QV_UIController* ui = QV_UIController::Instance();
  if (!states || !ui || !ui->HasUI()) return false;
  if (states->GetCurrentState<QVStateResult>()) return true;
  Unattended& me = engine::World::Current().Service<Unattended>();
  if (states->CurrentState() != me.screen) {
    me = {states->CurrentState(), 0, false};
  }
  if (me.pressed || !ui->Interactable() || ui->IsShieldShown()) return false;
  // Frames with input blocked are not counted but do not reset the count either; the press comes
  // on the 30th counted frame.
  if (++me.frames < kFramesBeforePress) return false;
  if (auto* rule = states->GetCurrentState<QVStateRuleSetting>()) {
    if (common::UserDataManager::IsOwner() && !rule->Started()) rule->OnClickGameStart();
    // Set for seats that are not the owner as well, which then just wait for the game to start.
    me.pressed = true;
  } else if (states->GetCurrentState<QVStateGameVoting>()) {
    if (QV_GameVotingView* view = ui->UI()->VotingView())
      if (QV_VoteCell* cell = NextMember(*view)) cell->OnClick();
    me.pressed = true;
  } else if (auto* finish = states->GetCurrentState<QVStateGameFinish>()) {
    finish->OnClickNext();
    me.pressed = true;
  }
  return false;
}

int Progress() {
  QVGameDataManager* data = QVGameDataManager::Instance();
  return data ? data->GameData().current_order : 0;
}

}  // namespace quorvel
