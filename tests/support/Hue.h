#pragma once
#include <gtest/gtest.h>

#include "engine/Math.h"
#include "engine/render/Texture.h"

// Lit faces scale a colour, so what tells the parts of a 3D picture apart is the colour's
// direction.
inline ::testing::AssertionResult SameHue(engine::Color got, engine::Color want) {
  auto unit = [](engine::Color c) { return engine::Vec3{c.r, c.g, c.b}.Normalized(); };
  const float d = (unit(got) - unit(want)).Length();
  if (d < 0.08f && got.a > 0.99f) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got (" << got.r * 255 << ", " << got.g * 255 << ", "
                                       << got.b * 255 << ") want the hue of (" << want.r * 255
                                       << ", " << want.g * 255 << ", " << want.b * 255 << ")";
}

// The pixel at a screen point (origin bottom left) of a picture stored top row first.
inline engine::Color PixelAt(const engine::render::Texture& pic, engine::Vec2 p) {
  return pic.GetPixel(static_cast<int>(p.x), pic.Height() - 1 - static_cast<int>(p.y));
}
