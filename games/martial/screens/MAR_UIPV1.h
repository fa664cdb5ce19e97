#pragma once
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine::ui {
class RectTransform;
}

namespace martial {

class MAR_UILogo;
class MAR_UIPuppet;

// Promo: four figures pop in at the corners around the logo and jump at the viewer.
class MAR_UIPV1 : public engine::Behaviour {
 public:
  static constexpr float StartDelay = 7;

  void Reset();
  void Show();
  void Jump();
  // The figure's place outside its corner, and inside it once popped, for a box scale.
  engine::Vec2 OutsidePosition(int i) const;
  engine::Vec2 InsidePosition(int i) const;

  engine::Ref<engine::ui::RectTransform> logoBox;
  engine::Ref<MAR_UILogo> uiLogo;
  std::vector<engine::Ref<MAR_UIPuppet>> uiPuppetList;

 protected:
  void Start() override;

 private:
  engine::Vec2 Size() const;
};

// What every promo's Reset sets first: 60 frames a second and the effects at full volume.
void ResetPromoPlayback(engine::GameObject* any);

}  // namespace martial
