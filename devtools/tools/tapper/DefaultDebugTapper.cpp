/*
 * Supplies the random gestures and the pass-through rule that the base tapper leaves to its
 * subclasses. The base calls UpdateTap for an idle pointer, and the result goes back to it through
 * Fire. All pointers draw from one generator and share one kept normal value, so the order in
 * which they become idle also shapes the run.
 */
#include "devtools/tools/tapper/DefaultDebugTapper.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/render/Texture.h"

namespace Tovik {

namespace {
constexpr int kMarkPixels = 48;
constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;
// 24 bits of a draw, as a float holds them exactly.
constexpr uint32_t kUnitBits = 1u << 24;
}  // namespace

engine::render::SpritePtr MakeTapMarkSprite() {
  auto texture = std::make_shared<engine::render::Texture>(kMarkPixels, kMarkPixels);
  // With 48 pixels the centre is 23.5, between two pixels, and the outer radius 23; the ring
  // covers distances above 17 and the dot those below 6.
  const float centre = (kMarkPixels - 1) / 2.0f;
  const float outer = kMarkPixels / 2.0f - 1;
  for (int y = 0; y < kMarkPixels; ++y) {
    for (int x = 0; x < kMarkPixels; ++x) {
      float d = std::hypot(x - centre, y - centre);
      if (d > outer) continue;
      // A magenta ring around a faint dot: seen on any game's colours.
      float alpha = d > outer - 6 ? 0.9f : (d < 6 ? 0.9f : 0.25f);
      texture->SetPixel(x, y, engine::Color(1.0f, 0.1f, 0.7f, alpha));
    }
  }
  texture->Apply();
  return engine::render::Sprite::FromTexture(texture, "TapMark");
}

void DefaultDebugTapper::ManualStart() {
  if (!markSprite) markSprite = MakeTapMarkSprite();
  ManualStart(tapCount, markSprite, logSize);
}

float DefaultDebugTapper::Uniform() {
  return static_cast<float>(_random() >> 8) / static_cast<float>(kUnitBits - 1);
}

// The added 1 shifts the range to 1/2^24 up to 1, so the logarithm stays finite and never
// positive, as the square root needs.
float DefaultDebugTapper::UniformPositive() {
  return static_cast<float>((_random() >> 8) + 1) / static_cast<float>(kUnitBits);
}

float DefaultDebugTapper::NormalDistributionRandom() {
  // FLT_MAX marks that no value is kept.
  if (normalDistributionCosine != FLT_MAX) {
    float kept = normalDistributionCosine;
    normalDistributionCosine = FLT_MAX;
    return kept;
  }
  float u1 = UniformPositive();
  float u2 = Uniform();
  float r = std::sqrt(-2 * std::log(u1));
  normalDistributionCosine = r * std::cos(kTwoPi * u2);
  return r * std::sin(kTwoPi * u2);
}

void DefaultDebugTapper::UpdateTap(int tapIndex) {
  const float w = static_cast<float>(engine::Screen::width());
  const float h = static_cast<float>(engine::Screen::height());
  // The order of the draws is part of what a seed reproduces.
  float fromX = Uniform() * w;
  float fromY = Uniform() * h;
  float g1 = NormalDistributionRandom();
  // Each unit of g1 changes the length a hundredfold: on a longer side of 1920, 0 gives 19.2
  // pixels and 1 gives 1920. The end may lie off the screen.
  float length = std::pow(10.0f, 2 * g1) * 0.01f * std::max(w, h);
  float angle = Uniform() * kTwoPi;
  float g2 = NormalDistributionRandom();
  float duration = 0.1f * std::pow(10.0f, 0.5f * g2);
  engine::Vec2 from{fromX, fromY};
  engine::Vec2 to = from + engine::Vec2{std::cos(angle), std::sin(angle)} * length;
  Fire(tapIndex, from, to, duration);
}

// Matches part of a name on the object or any ancestor, so one named root covers everything below
// it.
bool DefaultDebugTapper::ToBeIgnored(engine::GameObject* object) const {
  for (engine::GameObject* o = object; o; o = o->Parent())
    if (o->Name().find(kPassThroughName) != std::string::npos) return true;
  return false;
}

}  // namespace Tovik
