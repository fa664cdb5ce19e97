#pragma once
#include <cstdint>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Tween.h"
#include "engine/render/Sprite.h"

namespace engine::ui {
class Image;
}

namespace martial {

class MAR_UIPuppet;

// Promo: a line-up of dancing figures under a label that flashes on every other bar, over a
// scrolling team pattern that changes on every bar.
class MAR_UIPV2 : public engine::Behaviour {
 public:
  static constexpr float DanceDuration = 0.2142f;
  static constexpr float StartDelay = 7;

  void Reset();
  void OnBeat();
  void RandomColor();

  engine::Ref<engine::ui::Image> pvLabel;
  engine::Ref<engine::ui::Image> backgroundPattern;
  std::vector<engine::Ref<MAR_UIPuppet>> uiPuppetList;
  std::vector<engine::render::SpritePtr> pvLabelSpriteList;
  std::vector<engine::Color> labelColorList;
  uint8_t backgroundPatternIdx = 1;
  uint8_t labelIdx = 1;
  engine::Tween twRandomColor;
  uint8_t colorIdx = 0;

 protected:
  void Start() override;
};

}  // namespace martial
