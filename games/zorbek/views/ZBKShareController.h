#pragma once
#include "engine/Behaviour.h"
#include "engine/Object.h"

namespace engine {
class GameObject;
namespace ui {
class Text;
}
}  // namespace engine
namespace common {
class ShareController;
}

namespace zorbek {

// The barrel game's part of the share picture: the game's background and the first five
// players' icons, with the player count from six players on.
class ZBKShareController : public engine::Behaviour {
 public:
  static constexpr int MaxIcons = 5;
  static constexpr int CountFrom = 6;

  engine::Ref<engine::GameObject> _sharePlayerIconRoot;
  engine::Ref<engine::ui::Text> _sharePlayerNumText;
  bool _initialize = false;

  // Adds this part to a share controller's composition.
  static ZBKShareController* Attach(common::ShareController* share);
  void Init();
  common::ShareController* Share() const;
  int IconCount() const;
};

}  // namespace zorbek
