#pragma once
#include <memory>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/render/Texture.h"

namespace engine::render {

// A camera, orthographic by default (the 2D world and the UI) or perspective (the 3D layer:
// it looks along its +z, y up). With a target texture it renders off screen (share images); without
// one it renders to the screen. Canvases in camera mode name the camera they are drawn by.
class Camera : public Behaviour {
 public:
  float orthographicSize = 5;  // half the view height in world units
  Color backgroundColor{0, 0, 0, 1};
  bool clearColor = true;
  int cullingMask = ~0;      // layers drawn
  float depth = 0;           // cameras draw in ascending depth
  TexturePtr targetTexture;  // nullptr: the screen
  bool orthographic = true;
  // Perspective: the vertical field of view in degrees and the clip planes' distances.
  float fieldOfView = 60;
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;

  // Pixel size of what the camera draws into (the target texture, else the screen).
  Vec2 PixelSize() const;
  // Width over height of what the camera draws into.
  float Aspect() const;
  // Pixels of the target, origin bottom-left. A perspective camera maps a point behind it
  // mirrored: check ViewDepth first.
  Vec2 WorldToScreenPoint(Vec3 world) const;
  // Orthographic: the world point under a pixel at the camera's depth. Perspective: the point
  // of the near plane under it.
  Vec3 ScreenToWorldPoint(Vec2 screen) const;
  // The ray from the camera through a pixel (perspective: from the camera's position).
  Ray ScreenPointToRay(Vec2 screen) const;
  // Camera space: the camera at the origin looking along +z, its scale ignored.
  Mat4 WorldToCameraMatrix() const;
  // Distance of a world point in front of the camera along its view direction.
  float ViewDepth(Vec3 world) const;
  // Pixels of a camera-space point in front of a perspective camera.
  Vec2 CameraToScreenPoint(Vec3 view) const;
};

}  // namespace engine::render
