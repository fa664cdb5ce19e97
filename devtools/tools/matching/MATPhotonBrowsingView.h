/*
 * Declares the room list view, whose public references the scene builder fills in. Init clears the
 * status line, and Rows reads back the cells that ShowRooms made.
 */
#pragma once
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "frame/scenes/Template.h"
#include "platform/realtime/RoomTypes.h"

namespace engine::ui {
class Text;
}

namespace matching_test {

class RoomInfoCell;

// Lists every room of the lobby, one row each.
class MATPhotonBrowsingView : public engine::Behaviour {
 public:
  // May be null: ShowRooms then clears the old rows and adds none.
  TemplatePtr _roomInfoCellPrefab;
  engine::Ref<engine::GameObject> _contentRoot;
  engine::Ref<engine::ui::Text> _statusText;
  engine::Ref<engine::GameObject> _getRoomListButtonObj;

  void Init();
  void OnClickGetRoomList();
  void OnClickUpdateRoom();
  void OnClickDiconnect();
  void Connect();
  std::vector<RoomInfoCell*> Rows() const;

 protected:
  void OnEnable() override;
  // Dropping the connections here keeps a second enable from handling each event twice.
  void OnDisable() override { _connections.clear(); }

 private:
  void ShowRooms(const std::vector<platform::RoomInfo>& rooms);
  std::vector<engine::Connection> _connections;
};

}  // namespace matching_test
