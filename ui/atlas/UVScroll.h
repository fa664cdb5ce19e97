#pragma once
#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ui/RawImage.h"

namespace common {

// Scrolls the texture of a picture at a constant speed, for moving patterns. The picture's uv
// rectangle stands for the material's main-texture offset.
class UVScroll : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::RawImage> _targetMaterial;
  float _scrollX = 0;
  float _scrollY = 0;
  // Never wrapped.
  engine::Vec2 offset{0, 0};

 protected:
  void Awake() override;
  void Update() override;
};

}  // namespace common
