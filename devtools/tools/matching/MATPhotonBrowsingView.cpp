/*
 * Shows the lobby's rooms as rows and passes button clicks on to the room manager. OnEnable
 * subscribes to the join events, and joining the lobby reveals the room list button. A click on it
 * asks for the rooms, and the reply goes to ShowRooms, which replaces the old rows. The callbacks
 * hold a Ref instead of a bare pointer, so one that arrives after the view has gone does nothing.
 */
#include "devtools/tools/matching/MATPhotonBrowsingView.h"

#include "devtools/tools/matching/RoomInfoCell.h"
#include "engine/ui/Text.h"
#include "rooms/PhotonManager.h"

namespace matching_test {

using common::PhotonManager;

void MATPhotonBrowsingView::Init() {
  if (auto* text = _statusText.Get()) text->SetText("");
}

void MATPhotonBrowsingView::OnEnable() {
  if (auto* b = _getRoomListButtonObj.Get()) b->SetActive(false);
  PhotonManager* manager = PhotonManager::Instance();
  if (!manager) return;
  engine::Ref<MATPhotonBrowsingView> self(this);
  _connections.push_back(manager->OnJoinedLobbyListener.Connect([self] {
    auto* me = self.Get();
    if (!me) return;
    if (auto* text = me->_statusText.Get()) text->SetText("Lobby");
    if (auto* b = me->_getRoomListButtonObj.Get()) b->SetActive(true);
  }));
  _connections.push_back(manager->OnJoinedRoomListener.Connect([self] {
    if (auto* me = self.Get())
      if (auto* text = me->_statusText.Get()) text->SetText("Room");
  }));
}

void MATPhotonBrowsingView::OnClickGetRoomList() {
  PhotonManager* manager = PhotonManager::Instance();
  if (!manager) return;
  engine::Ref<MATPhotonBrowsingView> self(this);
  manager->GetCustomRoomListAll([self](const std::vector<platform::RoomInfo>& rooms) {
    if (auto* me = self.Get()) me->ShowRooms(rooms);
  });
}

void MATPhotonBrowsingView::ShowRooms(const std::vector<platform::RoomInfo>& rooms) {
  engine::GameObject* root = _contentRoot.Get();
  if (!root) return;
  // Old rows go before the template is checked, so an empty list or a null template leaves an
  // empty view and not outdated rows.
  for (auto* child : root->Children()) engine::Destroy(child);
  if (!_roomInfoCellPrefab) return;
  for (const platform::RoomInfo& room : rooms) {
    engine::GameObject* row = _roomInfoCellPrefab->Instantiate(root);
    if (auto* cell = row ? row->GetComponent<RoomInfoCell>() : nullptr) cell->Init(room);
  }
}

std::vector<RoomInfoCell*> MATPhotonBrowsingView::Rows() const {
  std::vector<RoomInfoCell*> out;
  // A destroyed row can still be among the children, so rows on their way out are skipped;
  // otherwise old and new rows would mix after a refresh.
  if (auto* root = _contentRoot.Get())
    for (auto* child : root->Children())
      if (!child->IsDestroying())
        if (auto* cell = child->GetComponent<RoomInfoCell>()) out.push_back(cell);
  return out;
}

void MATPhotonBrowsingView::OnClickUpdateRoom() {
  // The rows stay as they are, since only OnClickGetRoomList leads to ShowRooms.
  if (PhotonManager* manager = PhotonManager::Instance()) manager->GetCustomRoomList({});
}

void MATPhotonBrowsingView::OnClickDiconnect() {
  if (PhotonManager* manager = PhotonManager::Instance()) manager->Disconnect();
}

void MATPhotonBrowsingView::Connect() {
  if (PhotonManager* manager = PhotonManager::Instance()) manager->Connect();
}

}  // namespace matching_test
