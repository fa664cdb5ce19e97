/*
 * Start sets the main camera's orthographic size once, from the screen's pixel size at that
 * moment.
 */
#include "frame/scenes/CameraAdjuster.h"

#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "frame/scenes/MainCamera.h"

// The size grows by the ratio of the two height-to-width ratios. With size 5 and reference
// 1080x1920, a 1080x2400 screen gives 2.222 / 1.778 = 1.25, so 6.25; a wider screen keeps 5. The
// reference width must not be 0.
float CameraAdjuster::OrthographicSizeFor(float originSize, float referenceWidth,
                                          float referenceHeight, int screenWidth,
                                          int screenHeight) {
  if (screenWidth <= 0) return originSize;
  const float screenRatio = static_cast<float>(screenHeight) / static_cast<float>(screenWidth);
  const float referenceRatio = referenceHeight / referenceWidth;
  return screenRatio > referenceRatio ? originSize * (screenRatio / referenceRatio) : originSize;
}

void CameraAdjuster::Start() {
  if (_referenceWidth <= 0) return;
  engine::render::Camera* camera = FindMainCamera(world());
  if (!camera) return;
  camera->orthographicSize = OrthographicSizeFor(_originSize, _referenceWidth, _referenceHeight,
                                                 engine::Screen::width(), engine::Screen::height());
}
