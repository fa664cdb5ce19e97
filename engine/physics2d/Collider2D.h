#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Math.h"

class b2Body;
class b2Fixture;

namespace engine::physics2d {

class Rigidbody2D;

// One convex piece of a collider's outline in world units: a circle or a four-cornered box.
struct ShapePiece2D {
  bool circle = false;
  Vec2 centre;
  float radius = 0;
  Vec2 corners[4];
};

// A collider: joins the nearest body on its object or above it (or stands alone as a static
// piece). Enabled, it collides or, as a trigger, overlaps; disabling it ends its contacts and
// delivers their exits to both sides.
class Collider2D : public Behaviour {
 public:
  // Smallest and largest extent handed to Box2D; sizes outside are clamped with a log line.
  static constexpr float kMinExtent = 0.01f;
  static constexpr float kMaxExtent = 10000;

  Vec2 offset;
  bool isTrigger = false;
  float friction = 0.4f;
  float bounciness = 0;

  const std::string& tag() const;
  bool CompareTag(const std::string& t) const { return tag() == t; }
  // The body the collider is part of; none when it stands alone.
  Rigidbody2D* attachedRigidbody() const { return _rigidbody; }

  // The outline in world units, sizes clamped.
  virtual void Pieces(std::vector<ShapePiece2D>& out) const = 0;

  // Clamps one extent into what Box2D takes, logging a size that had to change.
  float ClampExtent(float extent, const char* what) const;

  // Appends the numbers the outline is made of besides the transforms (offset, sizes), so that
  // the adapter sees when nothing changed; false for a kind that cannot tell, whose outline is
  // then rebuilt every step.
  virtual bool ShapeNumbers(std::vector<float>& out) const { return false; }

  class BodyWorld2D* _world = nullptr;  // the adapter that knows it, while it lasts
  std::uint64_t _serial = 0;   // order of creation: makes contact order the same everywhere
  b2Body* _body = nullptr;     // the body the fixtures are on
  b2Body* _ownBody = nullptr;  // the static body of a collider on no rigid body
  Rigidbody2D* _rigidbody = nullptr;
  std::vector<b2Fixture*> _fixtures;
  std::vector<ShapePiece2D> _local;      // pieces now on the fixtures, in the body's frame
  std::vector<std::uint32_t> _shapeKey;  // what `_local` was made from; empty: not known
  bool _applied = false;                 // trigger, friction and bounce last put on the fixtures
  bool _appliedTrigger = false;
  float _appliedFriction = 0, _appliedBounce = 0;
  mutable bool _clampLogged = false;
  // Where the adapter keeps the handlers of the collider's object ([0]) and of its body's
  // object ([1]), good while `epoch` is the adapter's.
  struct ListenerSlot {
    const class GameObject* go = nullptr;
    void* entry = nullptr;
    std::uint64_t epoch = 0;
  };
  ListenerSlot _listenerSlots[2];

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
};

}  // namespace engine::physics2d
