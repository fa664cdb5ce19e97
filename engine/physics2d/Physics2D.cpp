/*
 * Finds overlaps between trigger boxes using sensor fixtures in a Box2D world of its own, then
 * steps the rigid bodies. On the fixed step, Step moves the boxes' bodies to their current corners
 * and runs a zero-length Box2D step whose callbacks only queue changes; Deliver then calls the
 * handlers. Handlers run once Box2D has finished stepping, so they can add or remove boxes, and
 * the live set tells which queued pointers may still be used.
 */
#include "engine/physics2d/Physics2D.h"

#include <box2d/box2d.h>

#include <cmath>
#include <unordered_set>
#include <vector>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/physics2d/BodyWorld2D.h"
#include "engine/physics2d/ITriggerHandler2D.h"
#include "engine/physics2d/TriggerBox2D.h"

namespace engine::physics2d {

namespace {
TriggerBox2D* BoxOf(b2Fixture* fixture) {
  return reinterpret_cast<TriggerBox2D*>(fixture->GetUserData().pointer);
}
}  // namespace

struct Physics2D::Impl : b2ContactListener {
  struct Change {
    bool began;
    TriggerBox2D* a;
    TriggerBox2D* b;
  };

  b2World world{b2Vec2(0, 0)};
  std::unordered_set<TriggerBox2D*> live;
  std::vector<Change> changes;

  void BeginContact(b2Contact* c) override {
    changes.push_back({true, BoxOf(c->GetFixtureA()), BoxOf(c->GetFixtureB())});
  }
  void EndContact(b2Contact* c) override {
    changes.push_back({false, BoxOf(c->GetFixtureA()), BoxOf(c->GetFixtureB())});
  }

  // Recovers centre, size and angle from the corners, which run around the box with 0 to 3 along
  // its width. Corners (0,0), (0,2), (4,2), (4,0) give centre (2,1), width 4, height 2 and angle
  // 0.
  void Sync(TriggerBox2D& box) {
    Vec2 c[4];
    box.Corners(c);
    Vec2 centre{(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
    float width = std::hypot(c[2].x - c[1].x, c[2].y - c[1].y);
    float height = std::hypot(c[1].x - c[0].x, c[1].y - c[0].y);
    float angle = std::atan2(c[3].y - c[0].y, c[3].x - c[0].x);
    b2Body* body = box._body;
    // Rebuilds the fixture only on a real size change, since destroying one ends its contacts: a
    // box resized while overlapping queues an exit, then an enter from the next step.
    if (std::abs(width - box._size.x) > 1e-3f || std::abs(height - box._size.y) > 1e-3f) {
      if (b2Fixture* old = body->GetFixtureList()) body->DestroyFixture(old);
      b2PolygonShape shape;
      shape.SetAsBox(std::max(width, 1e-2f) / 2 / kUnitsPerMetre,
                     std::max(height, 1e-2f) / 2 / kUnitsPerMetre);
      b2FixtureDef def;
      def.shape = &shape;
      def.isSensor = true;
      def.userData.pointer = reinterpret_cast<uintptr_t>(&box);
      body->CreateFixture(&def);
      // Keeps the measured size, not the padded one, so a very thin box still compares equal next
      // time and is not rebuilt.
      box._size = {width, height};
    }
    body->SetTransform(b2Vec2(centre.x / kUnitsPerMetre, centre.y / kUnitsPerMetre), angle);
  }
};

Physics2D::Physics2D() : _impl(std::make_unique<Impl>()), _bodies(std::make_unique<BodyWorld2D>()) {
  _impl->world.SetContactListener(_impl.get());
}

Physics2D::~Physics2D() {
  // Boxes may outlive this object; with a null body, a later Remove returns at once.
  for (TriggerBox2D* box : _impl->live) box->_body = nullptr;
  _impl->world.SetContactListener(nullptr);
}

Physics2D& Physics2D::Of(World& world) {
  Physics2D& p = world.Service<Physics2D>();
  // Connects once per service, so repeated calls do not make Step run twice per tick.
  if (!p._world) {
    p._world = &world;
    p._fixedStep = world.OnFixedStep().Connect([&p] { p.Step(); });
  }
  return p;
}

void Physics2D::Add(TriggerBox2D& box) {
  if (box._body) return;
  b2BodyDef def;
  // Box2D tests overlaps only where one side is dynamic; gravity is off and no step has time.
  def.type = b2_dynamicBody;
  def.gravityScale = 0;
  // Box2D skips contacts between sleeping bodies, so these must stay awake.
  def.allowSleep = false;
  box._body = _impl->world.CreateBody(&def);
  // Forgets the size from an earlier body, or Sync could find it unchanged and leave the new body
  // without a fixture.
  box._size = {};
  _impl->live.insert(&box);
  _impl->Sync(box);
}

void Physics2D::Remove(TriggerBox2D& box) {
  if (!box._body) return;
  // Destroying the body reports its overlaps as ended: the others hear it now, while the box
  // still exists; the box itself hears nothing more.
  std::size_t from = _impl->changes.size();
  _impl->world.DestroyBody(box._body);
  box._body = nullptr;
  _impl->live.erase(&box);
  // Copied out and cut from the queue before handlers run, so Deliver does not report these exits
  // again.
  std::vector<Impl::Change> ended(_impl->changes.begin() + static_cast<std::ptrdiff_t>(from),
                                  _impl->changes.end());
  _impl->changes.resize(from);
  // Earlier queued changes may still name this box; Deliver skips a change with a null side.
  for (auto& change : _impl->changes) {
    if (change.a == &box) change.a = nullptr;
    if (change.b == &box) change.b = nullptr;
  }
  for (const auto& change : ended) {
    TriggerBox2D* other = change.a == &box ? change.b : change.a;
    if (!other || !_impl->live.count(other)) continue;
    for (auto* handler : other->gameObject()->GetComponents<ITriggerHandler2D>()) {
      // A handler may have removed the other box, so this is checked before each call.
      if (!_impl->live.count(other)) break;
      handler->OnTriggerExit2D(box);
    }
  }
}

void Physics2D::Step() {
  if (!_impl->live.empty() || !_impl->changes.empty()) {
    for (TriggerBox2D* box : _impl->live) _impl->Sync(*box);
    // A step of no time moves nothing but updates the contacts.
    _impl->world.Step(0, 1, 1);
    Deliver();
  }
  if (!_bodies->Empty() && _world) _bodies->Step(static_cast<float>(_world->time().fixedDeltaTime));
}

void Physics2D::Deliver() {
  std::vector<Impl::Change> changes;
  // Takes the queue first, because a handler that removes a box alters _impl->changes while this
  // loop runs.
  changes.swap(_impl->changes);
  auto tell = [this](TriggerBox2D* to, TriggerBox2D* other, bool began) {
    if (!to || !other || !_impl->live.count(to) || !_impl->live.count(other)) return;
    for (auto* handler : to->gameObject()->GetComponents<ITriggerHandler2D>()) {
      if (!_impl->live.count(to) || !_impl->live.count(other)) return;
      if (began)
        handler->OnTriggerEnter2D(*other);
      else
        handler->OnTriggerExit2D(*other);
    }
  };
  for (const auto& change : changes) {
    tell(change.a, change.b, change.began);
    tell(change.b, change.a, change.began);
  }
}

}  // namespace engine::physics2d
