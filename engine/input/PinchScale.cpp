/*
 * Turns the world's touches into the fingers a gesture may use, then reduces those to a centre, a
 * zoom factor and a smoothing share. The filter remembers between frames which fingers began over
 * UI; the measures keep no state and work from each finger's current and previous positions.
 */
#include "engine/input/PinchScale.h"

#include <algorithm>
#include <cmath>

#include "engine/World.h"
#include "engine/ui/EventSystem.h"

namespace engine::input {

std::vector<Finger> FingerFilter::Update(World& world) {
  auto& touches = Touches::Of(world);
  auto& events = ui::EventSystem::Of(world);
  std::vector<Finger> fingers;
  for (int i = 0; i < touches.Count(); ++i) {
    const Touch& t = touches.Get(i);
    if (t.phase == Touch::Phase::Began && events.IsPointerOverGameObject(t.fingerId))
      _startedOverGui.insert(t.fingerId);
    const bool overGui = _startedOverGui.count(t.fingerId) > 0;
    if (t.phase == Touch::Phase::Ended || t.phase == Touch::Phase::Canceled) {
      // Forgetting the id on lift lets a later touch reuse it with a clean start.
      _startedOverGui.erase(t.fingerId);
      continue;
    }
    if (ignoreStartedOverGui && overGui) continue;
    fingers.push_back({t.fingerId, t.position, t.position - t.deltaPosition});
  }
  if (requiredFingerCount > 0 && static_cast<int>(fingers.size()) < requiredFingerCount)
    fingers.clear();
  return fingers;
}

namespace {

template <class Get>
Vec2 Center(const std::vector<Finger>& fingers, Get get) {
  Vec2 sum;
  for (const Finger& f : fingers) sum += get(f);
  // At least 1, so an empty set yields the origin rather than a division by zero.
  const float n = static_cast<float>(std::max<size_t>(fingers.size(), 1));
  return {sum.x / n, sum.y / n};
}

template <class Get>
float Spread(const std::vector<Finger>& fingers, Vec2 center, Get get) {
  float sum = 0;
  for (const Finger& f : fingers) {
    const Vec2 d = get(f) - center;
    sum += std::sqrt(d.x * d.x + d.y * d.y);
  }
  return sum / static_cast<float>(std::max<size_t>(fingers.size(), 1));
}

}  // namespace

Vec2 PinchScale::ScreenCenter(const std::vector<Finger>& fingers) {
  return Center(fingers, [](const Finger& f) { return f.screenPosition; });
}

Vec2 PinchScale::LastScreenCenter(const std::vector<Finger>& fingers) {
  return Center(fingers, [](const Finger& f) { return f.lastScreenPosition; });
}

float PinchScale::Factor(const std::vector<Finger>& fingers, float wheelSensitivity,
                         float wheelNotches) {
  float factor = 1;
  if (fingers.size() >= 2) {
    // Each spread is taken about its own frame's centre, so fingers sliding together give 1. Two
    // fingers going from 100 to 150 pixels apart have spreads of 50 and 75, a factor of 1.5.
    const float now =
        Spread(fingers, ScreenCenter(fingers), [](const Finger& f) { return f.screenPosition; });
    const float last = Spread(fingers, LastScreenCenter(fingers),
                              [](const Finger& f) { return f.lastScreenPosition; });
    if (now > 0 && last > 0) factor = now / last;
  }
  if (wheelSensitivity != 0 && wheelNotches != 0)
    factor *= std::pow(1 + wheelSensitivity, wheelNotches);
  // A sensitivity of -1 or below can make the power zero, infinite, negative or NaN; such results
  // fall back to no change.
  return std::isfinite(factor) && factor > 0 ? factor : 1;
}

float PinchScale::DampenFactor(float damping, float deltaTime) {
  if (damping < 0) return 1;
  // The exponential makes smoothing independent of frame rate: two half-length frames leave the
  // same remainder as one whole frame.
  return std::clamp(1 - std::exp(-damping * deltaTime), 0.0f, 1.0f);
}

}  // namespace engine::input
