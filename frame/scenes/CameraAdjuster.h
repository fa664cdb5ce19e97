#pragma once
#include "engine/Behaviour.h"

// Widens the main camera's orthographic view on screens taller than the reference, so that the
// reference width stays visible.
class CameraAdjuster : public engine::Behaviour {
 public:
  float _originSize = 5;
  float _referenceWidth = 1080;
  float _referenceHeight = 1920;

  // The orthographic size for a screen of the given pixels.
  static float OrthographicSizeFor(float originSize, float referenceWidth, float referenceHeight,
                                   int screenWidth, int screenHeight);

 protected:
  void Start() override;
};
