#pragma once
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Object.h"

namespace engine::ui {
class RectTransform;
}

namespace martial {

class MAR_UIPuppet;

// Promo: dancing figures beside the host application's logo, which beats with them.
class MAR_UIPV4 : public engine::Behaviour {
 public:
  static constexpr float DanceDuration = 0.2142f;
  static constexpr float StartDelay = 7;

  void Reset();

  engine::Ref<engine::ui::RectTransform> kestronaLogo;
  std::vector<engine::Ref<MAR_UIPuppet>> uiPuppetList;

 protected:
  void Start() override;
};

}  // namespace martial
