/*
 * Fills the debug menu with buttons that call the matching-game API by hand, log the realtime
 * client's state and open the exit guide, and with toggles for the matching timeout and filter.
 * The items look up their managers when pressed, not when added, so they work with whatever is
 * loaded at that moment. They share one tag, by which they are removed together.
 */
#include "games/martial/flow/MAR_DebugPanel.h"

#include <optional>

#include "engine/Log.h"
#include "frame/data/Constants.h"
#include "frame/debug/DebugMenu.h"
#include "games/martial/screens/MAR_UIController.h"
#include "rooms/PhotonManager.h"
#include "server/NetworkManager.h"

namespace martial {

namespace {
using Result = common::Constants::MatchingGameResult;

// Posts the given result as a finished match would. The reply is logged only on request, which
// here is the Win button.
void PostResult(Result result, bool logReply) {
  NetworkManager* net = NetworkManager::Instance();
  if (!net) return;
  net->MatchingGameResult(result, [logReply](const std::optional<MatchingGameResultResponse>& r) {
    if (!logReply) return;
    // A missing reply is replaced by a default one, so the log lines below need no separate
    // failure path.
    const MatchingGameResultResponse::Response reply =
        r ? r->matching_game : MatchingGameResultResponse::Response{};
    if (reply.hasReward()) {
      engine::Log::Info("MatchingGameResult text:" + reply.RewardText());
      // The reward is dereferenced only inside this branch, after hasReward has confirmed it.
      engine::Log::Info("MatchingGameResult image:" + reply.reward->image);
    } else {
      engine::Log::Info("MatchingGameResult no reward");
    }
    engine::Log::Info("MatchingGameResult text:" + reply.Text());
  });
}
}  // namespace

void MAR_DebugPanel::AddDebugItems() {
  DebugMenu* menu = DebugMenu::Instance();
  if (!menu) return;
  menu->AddButton(
      "API Preparation",
      [] {
        if (NetworkManager* net = NetworkManager::Instance())
          net->MatchingGamePreparation([](const std::optional<MatchingGamePreparationResponse>& r) {
            // No reply is logged as Result::None, the same as a reply that carries that result.
            Result before = r ? r->matching_game.beforeResult() : Result::None;
            engine::Log::Info("MatchingGamePreparation:" + std::string(common::ToString(before)));
          });
      },
      Tag);
  menu->AddButton(
      "API Play",
      [] {
        // The null callback means that the reply to this call is not looked at.
        if (NetworkManager* net = NetworkManager::Instance()) net->MatchingGamePlay(nullptr);
      },
      Tag);
  menu->AddButton(
      "API Result Win", [] { PostResult(Result::Win, true); }, Tag);
  menu->AddButton(
      "API Result Lose", [] { PostResult(Result::Lose, false); }, Tag);
  menu->AddButton(
      "API Result Draw", [] { PostResult(Result::Draw, false); }, Tag);
  menu->AddButton(
      "Realtime client state",
      [] {
        common::PhotonManager* manager = common::PhotonManager::Instance();
        // Logs a line even without a manager, so a press of the button always leaves a trace.
        if (!manager) {
          engine::Log::Info("Realtime client state: no PhotonManager loaded");
          return;
        }
        engine::Log::Info("Realtime client state: status " +
                          std::to_string(static_cast<int>(manager->GetStatus())) +
                          (manager->IsConnectedAndReady() ? ", connected and ready" : ""));
      },
      Tag);
  menu->AddToggle(
      "matching notimeout",
      [](bool on) {
        // Switching off sets 120 seconds, not the value in force before the toggle was used.
        // Without a manager the toggle changes nothing.
        if (common::PhotonManager* manager = common::PhotonManager::Instance())
          manager->SetMatchingTimeoutTime(on ? NoMatchingTimeoutSeconds : MatchingTimeoutSeconds);
      },
      Tag);
  // This switch is static, so it takes effect even before a PhotonManager exists.
  menu->AddToggle(
      "matching no filter", [](bool on) { common::PhotonManager::SetDebugIsNoMatchingFilter(on); },
      Tag);
  menu->AddButton(
      "MatchMakingExitDialog",
      [] {
        if (MAR_UIController* ui = MAR_UIController::Instance())
          ui->ShowMatchMakingPlayerExitGuide();
      },
      Tag);
}

// Must use the same tag as AddDebugItems; an item added under another tag would outlive the scene.
void MAR_DebugPanel::RemoveDebugItems() {
  if (DebugMenu* menu = DebugMenu::Instance()) menu->RemoveItemsByTag(Tag);
}

}  // namespace martial
