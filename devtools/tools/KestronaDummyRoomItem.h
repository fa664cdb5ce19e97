#pragma once
#include <functional>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "server/NetChatGroupData.h"

// One chat group of the harness's list; clicking it joins the group's first room.
class KestronaDummyRoomItem : public engine::Behaviour {
 public:
  void Init(const NetChatGroupData& data, std::function<void(KestronaDummyRoomItem*)> onClick);
  const NetChatGroupData& Data() const { return _data; }
  void SetInteractable(bool interactable);
  bool Interactable() const;

 private:
  NetChatGroupData _data;
  engine::Connection _click;
};
