/*
 * Drives a matching attempt from the panel's buttons and shows how it goes. Init stores the layout
 * and the match callback, and OnEnable subscribes to the room manager, whose events then set the
 * status text, show the matching buttons or report the match. The click handlers go to the manager
 * the other way, and StartMatching passes it the stored layout. Apart from that, Update rebuilds
 * the info text from the realtime room and the team table, so no event has to refresh it.
 */
#include "devtools/tools/matching/MATPhotonDummyUI.h"

#include <string>

#include "engine/Log.h"
#include "engine/World.h"
#include "engine/ui/Text.h"
#include "frame/data/ApplicationDataManager.h"
#include "platform/realtime/RoomClient.h"
#include "rooms/PhotonGameDataManager.h"
#include "rooms/PhotonManager.h"
#include "rooms/PhotonUtil.h"
#include "server/UserDataManager.h"
#include "ui/text/CompositeFormat.h"

namespace matching_test {

using common::PhotonManager;

void MATPhotonDummyUI::Init(std::function<void()> onMatch, int32_t numberOfTeams,
                            int32_t numberOfPlayers, MatchingMode mode) {
  _onMatchListener = std::move(onMatch);
  _numberOfTeams = numberOfTeams;
  _numberOfPlayers = numberOfPlayers;
  _matchingMode = mode;
  auto* app = common::ApplicationDataManager::Instance();
  // The name is optional: with no app or no mini game name the setting line starts with an empty
  // one.
  std::string name = app ? app->MiniGameName().value_or("") : std::string();
  // With the name "Quiz", 2 teams and 3 players a team, the line reads "Quiz チーム数2 チーム内人数3".
  if (auto* text = _settingText.Get())
    text->SetText(common::CompositeFormat::Format(
        kSettingFormat, {name, std::to_string(numberOfTeams), std::to_string(numberOfPlayers)}));
  SetStatus("");
}

void MATPhotonDummyUI::SetStatus(const std::string& status) {
  if (auto* text = _statusText.Get()) text->SetText(status);
}

void MATPhotonDummyUI::OnEnable() {
  // Both start hidden: joining the lobby shows the matching buttons, and StartMatching swaps them
  // for the cancel button.
  if (auto* b = _matchingButtonObj.Get()) b->SetActive(false);
  if (auto* b = _cancelButtonObj.Get()) b->SetActive(false);
  PhotonManager* manager = PhotonManager::Instance();
  if (!manager) return;
  engine::Ref<MATPhotonDummyUI> self(this);
  // Wraps a handler so that it fits events with different arguments: the arguments are dropped,
  // and the handler runs only while the panel still exists.
  auto with = [self](auto f) {
    return [self, f](auto&&...) {
      if (auto* me = self.Get()) f(*me);
    };
  };
  _connections.push_back(manager->OnJoinedLobbyListener.Connect(with([](MATPhotonDummyUI& ui) {
    ui.SetStatus("Lobby");
    // In auto matching the lobby event starts the match itself, with Win as the recent result, and
    // the matching buttons stay hidden.
    if (ui._isAutoMatching) {
      ui.OnClickStartMatchingWin();
    } else if (auto* b = ui._matchingButtonObj.Get()) {
      b->SetActive(true);
    }
  })));
  _connections.push_back(manager->OnJoinedRoomListener.Connect(
      with([](MATPhotonDummyUI& ui) { ui.SetStatus("Room"); })));
  _connections.push_back(manager->OnCreateRoomFailedListener.Connect(
      with([](MATPhotonDummyUI& ui) { ui.SetStatus("CreateRoomFailed"); })));
  _connections.push_back(manager->OnMatchingListener.Connect(with([](MATPhotonDummyUI& ui) {
    ui.SetStatus("Matching!!!");
    if (ui._onMatchListener) ui._onMatchListener();
  })));
  // Only logs and touches no panel member, so it needs no Ref.
  _connections.push_back(
      manager->OnMatchingTimeoutListener.Connect([] { engine::Log::Info("TIME OUT"); }));
}

void MATPhotonDummyUI::Update() {
  if (auto* text = _infoText.Get()) text->SetText(InfoText());
}

std::string MATPhotonDummyUI::InfoText() {
  std::string info = kPlayersHeading;
  if (const platform::CurrentRoom* room = platform::RoomClient::Of(engine::World::Current()).Room())
    for (const platform::RoomPlayer& player : room->players)
      info += "username:" + player.nickName + " userid:" + player.userId + "\n";
  auto* store = common::PhotonGameDataManager::Instance();
  // The team heading appears only once there is team data; until then the text ends after the
  // room's players.
  if (!store || store->GetTeamDataList().empty()) return info;
  PhotonManager* manager = PhotonManager::Instance();
  info += kTeamsHeading;
  // One line for each member, so a team 1 with two users gives two lines that start with
  // "teamID:1". Without a manager the name is left empty.
  for (const auto& team : store->GetTeamDataList())
    for (const std::string& userId : team.userIDs)
      info += common::CompositeFormat::Format(
          kTeamLineFormat, {std::to_string(team.teamID),
                            manager ? manager->GetNickNameByUserID(userId) : std::string()});
  return info;
}

// Init has to come first: the layout is passed on as it stands, and before Init it is 0 teams, 0
// players and mode None.
void MATPhotonDummyUI::StartMatching(common::Constants::MatchingGameResult recentResult) {
  if (auto* b = _matchingButtonObj.Get()) b->SetActive(false);
  if (auto* b = _cancelButtonObj.Get()) b->SetActive(true);
  PhotonManager* manager = PhotonManager::Instance();
  if (!manager) return;
  // The owner looks for the match; the other members follow the owner into its room.
  if (common::UserDataManager::IsOwner())
    manager->StartMatching(_numberOfTeams, _numberOfPlayers, _matchingMode,
                           common::PhotonUtil::GetPlayerIDsWithoutSelf(), recentResult);
  else
    manager->StartMatchingExceptOwner(_numberOfTeams, _numberOfPlayers, _matchingMode);
}

// The win and lose buttons differ only in the recent result, which reaches the manager only when
// the own user is the owner.
void MATPhotonDummyUI::OnClickStartMatchingWin() {
  StartMatching(common::Constants::MatchingGameResult::Win);
}

void MATPhotonDummyUI::OnClickStartMatchingLose() {
  StartMatching(common::Constants::MatchingGameResult::Lose);
}

void MATPhotonDummyUI::OnClickCancelMatching() {
  if (PhotonManager* manager = PhotonManager::Instance()) manager->CancelMatching();
}

void MATPhotonDummyUI::OnClickReady() {
  platform::RoomClient& client = platform::RoomClient::Of(world());
  // Ready is sent only from inside a room, under the client's own user id.
  if (PhotonManager* manager = PhotonManager::Instance(); manager && client.InRoom())
    manager->Ready(client.UserId());
}

void MATPhotonDummyUI::OnClickCreateRoom() {
  if (PhotonManager* manager = PhotonManager::Instance()) manager->CreateRoom();
}

void MATPhotonDummyUI::OnClickUpdateRoom() {
  if (PhotonManager* manager = PhotonManager::Instance()) manager->GetCustomRoomList({});
}

void MATPhotonDummyUI::OnClickDiconnect() {
  if (PhotonManager* manager = PhotonManager::Instance()) manager->Disconnect();
}

void MATPhotonDummyUI::Connect() {
  if (PhotonManager* manager = PhotonManager::Instance()) manager->Connect();
}

}  // namespace matching_test
