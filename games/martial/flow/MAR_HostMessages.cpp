/*
 * Handles the host's matchmaking messages: a listener sorts each one by kind and ends in one of
 * the replaceable actions. Requests sent to the owner are unpacked a second time, because the kind
 * wanted is inside their JSON; the owner then commands the members and acts itself. The user list
 * only matters in versus mode before a match is made, where it is compared with the session's
 * players. A message that does not parse changes nothing.
 */
#include "games/martial/flow/MAR_HostMessages.h"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "frame/data/ApplicationDataManager.h"
#include "games/martial/core/MAR_Util.h"
#include "games/martial/flow/MAR_GameDataManager.h"
#include "games/martial/flow/MAR_NetworkWrapper.h"
#include "games/martial/screens/MAR_UIController.h"
#include "rooms/PhotonManager.h"
#include "server/UserDataManager.h"

namespace martial {

namespace {
using T = Constants::NetworkDataType;

// Peers' text goes to the log; keep a line short whatever they sent.
constexpr std::size_t kLoggedBytes = 512;
}  // namespace

std::optional<MAR_HostMessages::WSUserUpdatedData> MAR_HostMessages::WSUserUpdatedData::Parse(
    const std::string& text) {
  // With exceptions turned off, malformed text gives a discarded value, which is not an object and
  // so fails the next check.
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (!j.is_object()) return std::nullopt;
  auto martial = j.find("martial");
  if (martial == j.end() || !martial->is_object()) return std::nullopt;
  auto ids = martial->find("user_ids");
  if (ids == martial->end() || !ids->is_array()) return std::nullopt;
  WSUserUpdatedData data;
  for (const nlohmann::json& id : *ids) {
    // One bad id rejects the whole list. Skipping it would leave a shorter list that looks like a
    // departed member.
    if (!id.is_number_integer()) return std::nullopt;
    // Unsigned first: a value past int64 arrives as unsigned and must not wrap.
    if (id.is_number_unsigned() &&
        id.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))
      return std::nullopt;
    const int64_t value = id.get<int64_t>();
    // This catches the negative side; a positive number such as 3000000000 parses as unsigned and
    // was already refused above.
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
      return std::nullopt;
    data.martial.user_ids.push_back(static_cast<int32_t>(value));
  }
  return data;
}

MAR_HostMessages::Actions MAR_HostMessages::DefaultActions() {
  Actions a;
  a.cancelMatching = [] { MAR_Util::CancelMatching(); };
  a.startMatching = [](common::Constants::MatchingGameResult result) {
    if (MAR_Util* util = MAR_Util::Instance()) util->StartMatching(result);
  };
  a.showMatchMakingPlayerExitGuide = [] {
    if (MAR_UIController* ui = MAR_UIController::Instance()) ui->ShowMatchMakingPlayerExitGuide();
  };
  a.isMatched = []() -> std::optional<bool> {
    common::PhotonManager* manager = common::PhotonManager::Instance();
    // No manager is kept apart from "not matched", because the listener must not take an unknown
    // state for an open matchmaking.
    if (!manager) return std::nullopt;
    return manager->IsMatched();
  };
  return a;
}

common::Constants::MatchingGameResult MAR_HostMessages::StoredResult() {
  MAR_GameDataManager* data = MAR_GameDataManager::Instance();
  return data ? data->MatchingGameResult() : common::Constants::MatchingGameResult::None;
}

// Both lists are taken by value, so sorting leaves the callers' order alone. Repeats count: 3, 7
// equals 7, 3 but not 3, 3, 7.
bool MAR_HostMessages::SameUsers(std::vector<int32_t> a, std::vector<int32_t> b) {
  std::sort(a.begin(), a.end());
  std::sort(b.begin(), b.end());
  return a == b;
}

void MAR_HostMessages::ReceiverListener(T type, const std::string& data) {
  // Logged ahead of every check, so messages that are then ignored still leave a trace.
  engine::Log::Info("WebSocket レスポンス:" + data.substr(0, kLoggedBytes));
  common::ApplicationDataManager* app = common::ApplicationDataManager::Instance();
  if (app && app->IsObserver()) return;
  switch (type) {
    case T::Server:
      // Other members get the owner's answer as a separate cancel or retry message, handled by the
      // cases below.
      if (common::UserDataManager::IsOwner()) ownerProcess(data);
      return;
    case T::CancelMatching:
      if (actions.cancelMatching) actions.cancelMatching();
      return;
    case T::RetryMatching:
      if (actions.startMatching) actions.startMatching(StoredResult());
      return;
    case T::MartialUsersUpdated: {
      if (!app || !app->IsVersusMode()) return;
      std::optional<bool> matched = actions.isMatched ? actions.isMatched() : std::nullopt;
      // Both an unknown state and a finished match end here, so a late user list cannot raise the
      // guide once players are matched.
      if (!matched || *matched) return;
      std::optional<WSUserUpdatedData> users = WSUserUpdatedData::Parse(data);
      if (!users) {
        engine::Log::Warning("MartialUsersUpdated: the message is not a list of users");
        return;
      }
      common::UserDataManager* session = common::UserDataManager::Instance();
      // With no session the list is empty, so any message naming at least one user counts as a
      // change.
      std::vector<int32_t> players = session ? session->GetPlayerIDs() : std::vector<int32_t>{};
      if (!SameUsers(users->martial.user_ids, players) && actions.showMatchMakingPlayerExitGuide)
        actions.showMatchMakingPlayerExitGuide();
      return;
    }
    case T::None:
      return;
  }
}

void MAR_HostMessages::ownerProcess(const std::string& data) {
  // Checked again because this method is public and can be called without going through the
  // listener.
  if (!common::UserDataManager::IsOwner()) return;
  nlohmann::json j = nlohmann::json::parse(data, nullptr, false);
  if (!j.is_object()) return;
  auto kind = j.find(MAR_NetworkWrapper::NetworkDataTypeKey);
  if (kind == j.end() || !kind->is_number_integer()) return;
  const int64_t value = kind->get<int64_t>();
  if (value == static_cast<int64_t>(T::RetryMatching)) {
    // False means the command is not handed to the local receiver, so the owner starts matching
    // itself on the next line. It does so without looking at the command's outcome.
    MAR_NetworkWrapper::SendGameData(T::RetryMatching, false);
    if (actions.startMatching) actions.startMatching(StoredResult());
  } else if (value == static_cast<int64_t>(T::CancelMatching)) {
    MAR_NetworkWrapper::SendGameData(T::CancelMatching, false);
    if (actions.cancelMatching) actions.cancelMatching();
  }
}

}  // namespace martial
