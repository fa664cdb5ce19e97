/*
 * Drives the matching panel from the room manager's events. Start hides the matching and ready
 * buttons; joining the lobby shows the matching buttons, a press on one starts matching with its
 * layout, and a completed match shows the ready button and runs the callback given to Init. The
 * handlers capture this, so their connections are kept in a member that OnDestroy clears.
 */
#include "games/tank_coop/flow/TBCPhotonDummyUI.h"

#include "engine/Log.h"
#include "platform/realtime/RoomClient.h"
#include "rooms/PhotonManager.h"
#include "rooms/PhotonUtil.h"
#include "server/UserDataManager.h"
#include "ui/kit/UiKit.h"

namespace tank_coop {

using common::PhotonManager;

void TBCPhotonDummyUI::Init(std::function<void()> onMatch) {
  _onMatch = std::move(onMatch);
  if (_statusText) _statusText->SetText("");
}

void TBCPhotonDummyUI::Start() {
  if (_matchingButtons) _matchingButtons->SetActive(false);
  if (_readyButton) _readyButton->gameObject()->SetActive(false);
  for (auto& [button, layout] : _matchingButtonLayouts) {
    // A copy for the handler to capture, so that it does not depend on the vector's element
    // staying in place.
    Layout l = layout;
    if (button) _connections.push_back(button->onClick.Connect([this, l] { StartMatching(l); }));
  }
  if (_readyButton) _connections.push_back(_readyButton->onClick.Connect([this] { Ready(); }));
  PhotonManager* manager = PhotonManager::Instance();
  // With no manager at this point no room event is connected, so nothing here would show the
  // matching buttons.
  if (!manager) return;
  _connections.push_back(manager->OnJoinedLobbyListener.Connect([this] {
    if (_statusText) _statusText->SetText(common::kit::Translate("tank_status_lobby"));
    if (_matchingButtons) _matchingButtons->SetActive(true);
  }));
  auto count = [this](const platform::RoomPlayer&) { ShowPlayerCount(); };
  _connections.push_back(manager->OnPlayerEnteredRoomListener.Connect(count));
  _connections.push_back(manager->OnPlayerLeftRoomListener.Connect(count));
  _connections.push_back(manager->OnJoinedRoomListener.Connect([this] { ShowPlayerCount(); }));
  _connections.push_back(manager->OnMatchingListener.Connect([this] {
    if (_readyButton) _readyButton->gameObject()->SetActive(true);
    if (_onMatch) _onMatch();
  }));
}

void TBCPhotonDummyUI::ShowPlayerCount() {
  // Outside a room the pointer is null and the count shows as 0.
  const platform::CurrentRoom* room = platform::RoomClient::Of(world()).Room();
  if (_playerCountText)
    _playerCountText->SetText(
        common::kit::Translate("tank_players", {std::to_string(room ? room->PlayerCount() : 0)}));
}

void TBCPhotonDummyUI::StartMatching(const Layout& layout) {
  // Hidden first, so that no second layout can be picked while this one is being matched.
  if (_matchingButtons) _matchingButtons->SetActive(false);
  PhotonManager* manager = PhotonManager::Instance();
  if (!manager) return;
  _chosen = layout;
  if (_statusText) _statusText->SetText(common::kit::Translate("tank_waiting"));
  // The owner passes the other players' ids, and a client without user data takes the same path
  // with an empty list. Any other client uses the call that takes no ids.
  if (!common::UserDataManager::Instance() || common::UserDataManager::IsOwner())
    manager->StartMatching(layout.teams, layout.playersPerTeam, layout.mode,
                           common::UserDataManager::Instance()
                               ? common::PhotonUtil::GetPlayerIDsWithoutSelf()
                               : std::vector<std::string>{},
                           common::Constants::MatchingGameResult::None);
  else
    manager->StartMatchingExceptOwner(layout.teams, layout.playersPerTeam, layout.mode);
}

void TBCPhotonDummyUI::Ready() {
  PhotonManager* manager = PhotonManager::Instance();
  platform::RoomClient& client = platform::RoomClient::Of(world());
  if (!manager || !client.InRoom()) return;
  manager->Ready(client.UserId());
  // The button stays visible but cannot be pressed again; PlayUnattended also reads this state to
  // avoid calling Ready twice.
  if (_readyButton) _readyButton->SetInteractable(false);
}

void TBCPhotonDummyUI::Connect() {
  if (PhotonManager* manager = PhotonManager::Instance()) manager->Connect();
}

void TBCPhotonDummyUI::CreateRoom() {
  if (PhotonManager* manager = PhotonManager::Instance()) manager->CreateRoom();
}

void TBCPhotonDummyUI::UpdateRoomList() {
  if (PhotonManager* manager = PhotonManager::Instance()) manager->GetCustomRoomList({});
}

void TBCPhotonDummyUI::Disconnect() {
  if (PhotonManager* manager = PhotonManager::Instance()) manager->Disconnect();
}

}  // namespace tank_coop
