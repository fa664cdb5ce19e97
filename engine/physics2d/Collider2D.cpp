/*
 * Turns box, circle and capsule colliders into world-unit pieces and ties them to the body world.
 * Each Pieces method reads the transform through FrameOf, multiplies its sizes by the scale,
 * clamps them with ClampExtent and lets Box and Circle append the results to the caller's list.
 * Enabling adds the collider to the current world's BodyWorld2D, while disabling and destroying go
 * through the stored _world pointer.
 */
#include "engine/physics2d/Collider2D.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/physics2d/BodyWorld2D.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CapsuleCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"

namespace engine::physics2d {

namespace {

// The collider's frame in the world: where its offset lies, its axes and its scale.
struct Frame {
  Vec2 centre, axisX, axisY;
  float scaleX = 1, scaleY = 1;
};

// Drops z and normalises. The negated test also catches a NaN length, so neither zero nor NaN is
// ever divided by.
Vec2 Unit(Vec3 v) {
  float len = std::hypot(v.x, v.y);
  if (!(len > 1e-9f)) return {1, 0};
  return {v.x / len, v.y / len};
}

Frame FrameOf(const Collider2D& c) {
  const Transform& t = c.transform();
  Frame f;
  Vec3 at = t.TransformPoint({c.offset.x, c.offset.y, 0});
  f.centre = {at.x, at.y};
  f.axisX = Unit(t.TransformDirection({1, 0, 0}));
  f.axisY = Unit(t.TransformDirection({0, 1, 0}));
  Vec3 s = t.LossyScale();
  f.scaleX = std::abs(s.x);
  f.scaleY = std::abs(s.y);
  return f;
}

// x and y must already be scaled to world units, because the axes have unit length and only rotate
// them.
Vec2 At(const Frame& f, float x, float y) {
  return {f.centre.x + f.axisX.x * x + f.axisY.x * y, f.centre.y + f.axisX.y * x + f.axisY.y * y};
}

void Box(const Frame& f, Vec2 middle, float hx, float hy, std::vector<ShapePiece2D>& out) {
  ShapePiece2D p;
  p.centre = At(f, middle.x, middle.y);
  p.corners[0] = At(f, middle.x - hx, middle.y - hy);
  p.corners[1] = At(f, middle.x + hx, middle.y - hy);
  p.corners[2] = At(f, middle.x + hx, middle.y + hy);
  p.corners[3] = At(f, middle.x - hx, middle.y + hy);
  out.push_back(p);
}

void Circle(const Frame& f, Vec2 middle, float r, std::vector<ShapePiece2D>& out) {
  ShapePiece2D p;
  p.circle = true;
  p.centre = At(f, middle.x, middle.y);
  p.radius = r;
  out.push_back(p);
}

}  // namespace

const std::string& Collider2D::tag() const { return gameObject()->Tag; }

float Collider2D::ClampExtent(float extent, const char* what) const {
  float clamped = extent;
  // NaN, negative, zero and tiny sizes make degenerate shapes; infinite or vast ones break the
  // tree.
  if (std::isnan(extent) || extent < kMinExtent)
    clamped = kMinExtent;
  else if (extent > kMaxExtent)
    clamped = kMaxExtent;
  // NaN equals nothing, so it is logged too. The flag is shared by the collider's sizes: after one
  // warning, later clamps are silent.
  if (!(clamped == extent) && !_clampLogged) {
    _clampLogged = true;
    Log::Warning("Collider2D " + gameObject()->Name() + ": " + what + " " + std::to_string(extent) +
                 " clamped to " + std::to_string(clamped));
  }
  return clamped;
}

void BoxCollider2D::Pieces(std::vector<ShapePiece2D>& out) const {
  Frame f = FrameOf(*this);
  float w = ClampExtent(size.x * f.scaleX, "width");
  float h = ClampExtent(size.y * f.scaleY, "height");
  Box(f, {0, 0}, w / 2, h / 2, out);
}

void CircleCollider2D::Pieces(std::vector<ShapePiece2D>& out) const {
  Frame f = FrameOf(*this);
  // The larger scale wins, so the circle stays round: radius 0.5 under scale (2, 3) becomes 1.5.
  float r = ClampExtent(radius * std::max(f.scaleX, f.scaleY), "radius");
  Circle(f, {0, 0}, r, out);
}

void CapsuleCollider2D::Pieces(std::vector<ShapePiece2D>& out) const {
  Frame f = FrameOf(*this);
  float w = ClampExtent(size.x * f.scaleX, "width");
  float h = ClampExtent(size.y * f.scaleY, "height");
  bool vertical = direction == CapsuleDirection2D::Vertical;
  float across = vertical ? w : h, along = vertical ? h : w;
  float r = across / 2;
  // Distance from the middle to each end circle's centre. A vertical 0.5 by 1 capsule gives r 0.25
  // and half 0.25; one no longer than it is wide gives 0 and becomes a single circle below.
  float half = std::max(along / 2 - r, 0.0f);
  if (half < kMinExtent / 2) {
    Circle(f, {0, 0}, r, out);
    return;
  }
  Vec2 end = vertical ? Vec2{0, half} : Vec2{half, 0};
  Circle(f, end, r, out);
  Circle(f, {-end.x, -end.y}, r, out);
  if (vertical)
    Box(f, {0, 0}, r, half, out);
  else
    Box(f, {0, 0}, half, r, out);
}

void Collider2D::OnEnable() { BodyWorld2D::Of(World::Current()).AddCollider(*this); }

void Collider2D::OnDisable() {
  // Uses the stored adapter, so leaving does not depend on which world is current by then.
  if (_world) _world->RemoveCollider(*this);
}

void Collider2D::OnDestroy() {
  if (_world) _world->ForgetCollider(*this);
}

}  // namespace engine::physics2d
