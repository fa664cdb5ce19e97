#pragma once
#include <memory>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/render/Texture.h"

namespace engine::render {

// An orthographic camera. With a target texture it renders off screen (share images); without
// one it renders to the screen. Canvases in camera mode name the camera they are drawn by.
class Camera : public Behaviour {
 public:
  float orthographicSize = 5;  // half the view height in world units
  Color backgroundColor{0, 0, 0, 1};
  bool clearColor = true;
  int cullingMask = ~0;      // layers drawn
  float depth = 0;           // cameras draw in ascending depth
  TexturePtr targetTexture;  // nullptr: the screen
  // Vertical field of view in degrees, kept for views that fit it to the screen; drawing is
  // orthographic.
  float fieldOfView = 60;

  // Pixel size of what the camera draws into (the target texture, else the screen).
  Vec2 PixelSize() const;
  // Width over height of what the camera draws into.
  float Aspect() const;
  Vec2 WorldToScreenPoint(Vec3 world) const;
  Vec3 ScreenToWorldPoint(Vec2 screen) const;
};

}  // namespace engine::render
