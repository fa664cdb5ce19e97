/*
 * Builds UI tweens by giving Tween::To a target, a getter and a setter. The plain ones animate the
 * property itself. Shake and jump animate a progress value from 0 to 1 instead: their getter
 * records the starting position and their setter works out the position from it.
 */
#include "engine/ui/UITween.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

Tween UITween::AnchorPos(RectTransform* rt, Vec2 end, float duration) {
  return Tween::To(
      Ref<Object>(rt), [rt] { return rt->anchoredPosition(); },
      [rt](Vec2 v) { rt->SetAnchoredPosition(v); }, end, duration);
}

Tween UITween::AnchorPosX(RectTransform* rt, float end, float duration) {
  return Tween::To(
      Ref<Object>(rt), [rt] { return rt->anchoredPosition().x; },
      [rt](float x) {
        // Reads y back at each step, so another tween can move y at the same time.
        rt->SetAnchoredPosition({x, rt->anchoredPosition().y});
      },
      end, duration);
}

Tween UITween::AnchorPosY(RectTransform* rt, float end, float duration) {
  return Tween::To(
      Ref<Object>(rt), [rt] { return rt->anchoredPosition().y; },
      [rt](float y) {
        rt->SetAnchoredPosition({rt->anchoredPosition().x, y});
      },
      end, duration);
}

Tween UITween::SizeDelta(RectTransform* rt, Vec2 end, float duration) {
  return Tween::To(
      Ref<Object>(rt), [rt] { return rt->sizeDelta(); }, [rt](Vec2 v) { rt->SetSizeDelta(v); }, end,
      duration);
}

Tween UITween::Fade(Graphic* g, float end, float duration) {
  return Tween::To(
      Ref<Object>(g), [g] { return g->color().a; },
      [g](float a) { g->SetColor(g->color().WithAlpha(a)); }, end, duration);
}

Tween UITween::Fade(CanvasGroup* group, float end, float duration) {
  return Tween::To(
      Ref<Object>(group), [group] { return group->alpha; }, [group](float a) { group->alpha = a; },
      end, duration);
}

Tween UITween::ColorTo(Graphic* g, Color end, float duration) {
  return Tween::To(
      Ref<Object>(g), [g] { return g->color(); }, [g](Color c) { g->SetColor(c); }, end, duration);
}

namespace {
// The kicks of a shake, as offsets: each turns from the opposite of the last by up to
// `randomness` degrees. Seeded per tween so that a shake replays the same way.
std::vector<Vec2> ShakeKicks(float strength, int vibrato, float randomness, bool fadeOut,
                             uint32_t seed) {
  std::minstd_rand random(seed);
  std::uniform_real_distribution<float> turn(-randomness, randomness);
  std::uniform_real_distribution<float> start(0, 360);
  // At least one kick, even when vibrato is zero or negative.
  const int n = std::max(1, vibrato);
  std::vector<Vec2> kicks;
  float angle = start(random);
  for (int i = 0; i < n; ++i) {
    // With strength 20 and 10 kicks, fading gives sizes 20, 18 and so on down to 2.
    float size = fadeOut ? strength * static_cast<float>(n - i) / n : strength;
    kicks.push_back({std::cos(angle * kDeg2Rad) * size, std::sin(angle * kDeg2Rad) * size});
    angle += 180 + turn(random);
  }
  // The closing zero offset brings the shake back to rest.
  kicks.push_back({0, 0});
  return kicks;
}
}  // namespace

Tween UITween::ShakeAnchorPos(RectTransform* rt, float duration, float strength, int vibrato,
                              float randomness, bool fadeOut) {
  // Each call takes the next seed, so successive shakes differ.
  static uint32_t seeds = 1;
  auto kicks = std::make_shared<std::vector<Vec2>>(
      ShakeKicks(strength, vibrato, randomness, fadeOut, seeds++));
  // Shared because the getter writes it and the setter reads it.
  auto rest = std::make_shared<Vec2>();
  Tween t = Tween::To(
      Ref<Object>(rt),
      [rt, rest] {
        *rest = rt->anchoredPosition();
        return 0.0f;
      },
      [rt, rest, kicks](float p) {
        // Straight lines from kick to kick, starting and ending at rest.
        const auto& k = *kicks;
        // Ten kicks plus the closing zero make 11 segments: p = 0.5 gives 5.5, halfway from k[4]
        // to k[5].
        float at = std::clamp(p, 0.0f, 1.0f) * static_cast<float>(k.size());
        // At p = 1 the index would be 11, one past the end; held at 10 it gives f = 1, exactly the
        // closing zero.
        size_t i = std::min(static_cast<size_t>(at), k.size() - 1);
        Vec2 from = i == 0 ? Vec2{0, 0} : k[i - 1];
        float f = at - static_cast<float>(i);
        rt->SetAnchoredPosition(*rest + from + (k[i] - from) * f);
      },
      1.0f, duration);
  // The linear ease gives the segments equal shares of the duration.
  t.SetEase(Ease::Linear);
  return t;
}

Tween UITween::JumpAnchorPos(RectTransform* rt, Vec2 end, float jumpPower, int numJumps,
                             float duration) {
  auto from = std::make_shared<Vec2>();
  const int hops = std::max(1, numJumps);
  Tween t = Tween::To(
      Ref<Object>(rt),
      [rt, from] {
        *from = rt->anchoredPosition();
        return 0.0f;
      },
      [rt, from, end, jumpPower, hops](float p) {
        // The fraction of the current hop: with 3 hops, p = 0.5 gives 1.5, so hop is 0.5.
        float hop = std::fmod(p * static_cast<float>(hops), 1.0f);
        // From the end on no height is added, so the position rests on the straight line.
        if (p >= 1) hop = 0;
        Vec2 at = *from + (end - *from) * p;
        // The factor 4 makes the parabola peak at jumpPower: 4 * 0.5 * 0.5 = 1 in mid-hop, and 0
        // at both ends.
        rt->SetAnchoredPosition({at.x, at.y + jumpPower * 4 * hop * (1 - hop)});
      },
      1.0f, duration);
  t.SetEase(Ease::Linear);
  return t;
}

}  // namespace engine::ui
