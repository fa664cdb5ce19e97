/*
 * Drives the seats of one voting session and reads back what a seat's own data and the server's
 * record say, so a test can compare the two. Tap, Leaders and DebugState work on a seat's objects
 * and need its world current first, since the managers and the controller are found through
 * Instance(); Tap gets that from WithUI, the other two open their own Scope. ServerLeaders works
 * on the record's JSON alone.
 */
#include "QVSessionWorlds.h"

#include "engine/World.h"
#include "frame/states/StateManager.h"
#include "games/quorvel/data/QVGameDataManager.h"

namespace quorvel::testing {

QVSessionWorlds::QVSessionWorlds(bool inProcess)
    : SessionWorlds(
          {"quorvel", 6000, common::Constants::ApplicationID::Quorvel, "QuorvelScene", inProcess}) {
  UseSeats({&owner, &p1, &p2, &observer});
}

void QVSessionWorlds::JoinAll() {
  for (Seat* s : Everyone()) LoadGame(*s);
}

bool QVSessionWorlds::Tap(Seat& seat, const Seat& candidate) {
  return WithUI(seat, [&](QV_UIController& ui) {
    QV_GameVotingView* view = ui.UI() ? ui.UI()->VotingView() : nullptr;
    if (!view || !ui.Interactable()) return false;
    // A cell must be active, belong to the candidate and accept input, so false also covers a
    // hidden or already locked cell.
    for (auto& cell : view->_voteCells)
      if (cell && cell->gameObject()->ActiveInHierarchy() && cell->UserID() == candidate.creds.id &&
          cell->Interactable()) {
        cell->OnClick();
        return true;
      }
    return false;
  });
}

std::vector<int> QVSessionWorlds::Leaders(Seat& seat, int order) {
  engine::World::Scope scope(*seat.world);
  std::vector<int> ids;
  if (QVGameDataManager* data = QVGameDataManager::Instance())
    for (const QVAnswerData& a : data->GameData().MostVotesAnswerData(order))
      ids.push_back(a.user_id);
  return ids;
}

std::vector<int> QVSessionWorlds::ServerLeaders(int order) const {
  nlohmann::json record = Record();
  std::vector<int> ids;
  for (const auto& q : record.value("orders", nlohmann::json::array())) {
    if (q.value("order", 0) != order) continue;
    int most = 0;
    for (const auto& a : q["answer_data"]) most = std::max(most, a.value("vote_count", 0));
    // Without this stop, counts of 0, 0, 0 would make every candidate a leader; counts of 2, 1, 2
    // give the first and third ids.
    if (most == 0) break;
    for (const auto& a : q["answer_data"])
      if (a.value("vote_count", 0) == most) ids.push_back(a.value("user_id", 0));
  }
  return ids;
}

std::string QVSessionWorlds::DebugState() {
  std::string out;
  for (Seat* s : Everyone()) {
    if (!s->world) continue;
    engine::World::Scope scope(*s->world);
    StateManager* states = StateManager::Instance();
    StateBase* state = states ? states->CurrentState() : nullptr;
    QVGameDataManager* data = QVGameDataManager::Instance();
    out += "\n" + s->name + " " + (state ? state->gameObject()->Name() : "-") + " order " +
           std::to_string(data ? data->GameData().current_order : -1);
  }
  return out + "\nserver: " + Record().dump().substr(0, 400);
}

}  // namespace quorvel::testing
