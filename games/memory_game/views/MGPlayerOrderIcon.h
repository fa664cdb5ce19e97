#pragma once
#include <cstdint>

#include "engine/Object.h"
#include "engine/ui/Text.h"
#include "ui/icons/PlayerIcon.h"

namespace memorygame {

// One player on the turn-order panel: picture, name, place in the order and the arrow from
// the one before.
class MGPlayerOrderIcon : public PlayerIcon {
 public:
  engine::Ref<engine::ui::Text> _nameText;
  engine::Ref<engine::ui::Text> _orderText;
  engine::Ref<engine::GameObject> _arrowObject;

  void Init(int32_t userID, int order, bool showArrow);
  using PlayerIcon::Init;
  int32_t UserID() const { return _userID; }

 private:
  int32_t _userID = 0;
};

}  // namespace memorygame
