#pragma once
#include "engine/Behaviour.h"
#include "engine/Object.h"

namespace engine::ui {
class RectTransform;
}

namespace martial {

class MAR_UILogo;

// Promo: the logo bursts in three times, tilted one way, the other, then straight and growing.
class MAR_UIPV3 : public engine::Behaviour {
 public:
  static constexpr float StartDelay = 7;

  void Reset();
  void Show();

  engine::Ref<engine::ui::RectTransform> logoBox;
  engine::Ref<MAR_UILogo> uiLogo;

 protected:
  void Start() override;
};

}  // namespace martial
