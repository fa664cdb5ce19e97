#pragma once
#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "platform/realtime/RoomTypes.h"

namespace engine::ui {
class Text;
}

namespace matching_test {

// One room of the lobby's list: the service's summary and its custom properties.
class RoomInfoCell : public engine::Behaviour {
 public:
  static constexpr const char* TemplateName = "MATRoomInfoCell";
  engine::Ref<engine::ui::Text> _roomInfoText;
  engine::Ref<engine::ui::Text> _propertiesText;

  void Init(const platform::RoomInfo& room);
  // Registers the row's template.
  static void Register();
};

}  // namespace matching_test
