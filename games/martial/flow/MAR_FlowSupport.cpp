/*
 * Small helpers the match flow leans on: one class that relays room events, and free functions for
 * showing, hiding and destroying screens, naming states and toggling the host's footer. They keep
 * no state of their own; each call looks up the current instance or uses the screen it is given. A
 * missing screen or manager is handled here, so a flow step chained through a completion still
 * goes on.
 */
#include "games/martial/flow/MAR_FlowSupport.h"

#include "engine/GameObject.h"
#include "frame/bridge/UnityMessageManagerWrapper.h"
#include "frame/data/ApplicationDataManager.h"
#include "games/martial/core/MAR_Util.h"
#include "games/martial/screens/MAR_UIController.h"
#include "games/martial/world/MAR_GameController.h"

namespace martial {

void MAR_UIControllerRoomEvents::OnEvent(uint8_t code, const platform::RoomValue& payload,
                                         int32_t sender) {
  // The controller is looked up on the same object at each event, so no pointer to it can go
  // stale; without one the event is dropped.
  if (auto* ui = gameObject()->GetComponent<MAR_UIController>()) ui->OnEvent(code, payload, sender);
}

namespace flow {

MAR_GameController* Game() { return MAR_GameController::Instance(); }

bool IsVersusMode() {
  common::ApplicationDataManager* app = common::ApplicationDataManager::Instance();
  // False also while no application manager is loaded, so callers then take the path of the other
  // modes.
  return app && app->IsVersusMode();
}

bool UsesFlags() { return MAR_Util::UseNetwork() && MAR_Util::GetPlayerCount() > 1; }

const char* StateName(MAR_MatchState state) {
  switch (state) {
    case MAR_MatchState::Launch: return "Launch";
    case MAR_MatchState::Enter: return "Enter";
    case MAR_MatchState::ModeSelected: return "ModeSelected";
    case MAR_MatchState::LoadPlayerIcons: return "LoadPlayerIcons";
    case MAR_MatchState::MatchFixed: return "MatchFixed";
    case MAR_MatchState::RoleAssignment: return "RoleAssignment";
    case MAR_MatchState::RoleAssigned: return "RoleAssigned";
    case MAR_MatchState::RoleFixed: return "RoleFixed";
    case MAR_MatchState::Clear: return "Clear";
    case MAR_MatchState::Standby: return "Standby";
    case MAR_MatchState::Go: return "Go";
    case MAR_MatchState::Result: return "Result";
    case MAR_MatchState::Score: return "Score";
    case MAR_MatchState::MatchResult: return "MatchResult";
    case MAR_MatchState::ScoreOne: return "ScoreOne";
    case MAR_MatchState::Retry: return "Retry";
  }
  // Reached only by a value outside the enumerators, such as an integer cast to the enum. Leaving
  // out a default case lets the compiler warn when a new state has no name.
  return "Unknown";
}

void ShowScreen(MAR_UIBase* screen, std::function<void()> action, float duration) {
  if (!screen) return Run(action);
  screen->Show(std::move(action), duration);
}

void HideScreen(MAR_UIBase* screen, std::function<void()> action, float duration) {
  if (!screen) return Run(action);
  screen->Hide(std::move(action), duration);
}

bool IsActive(MAR_UIBase* screen) { return screen && screen->gameObject()->ActiveSelf(); }

void DestroyScreen(MAR_UIBase* screen) {
  // The whole object goes, not just the screen component. The pointer came by value, so the
  // caller's own copy is not cleared here.
  if (screen) engine::Destroy(screen->gameObject());
}

void ShowFooter() {
  if (auto* bridge = UnityMessageManagerWrapper::Instance()) bridge->ShowFooter();
}

void HideFooter() {
  if (auto* bridge = UnityMessageManagerWrapper::Instance()) bridge->HideFooter();
}

}  // namespace flow
}  // namespace martial
