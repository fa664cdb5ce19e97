#include "engine/physics2d/BodyWorld2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstring>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Collision2D.h"
#include "engine/physics2d/IContactHandler2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"

namespace engine::physics2d {

namespace {

constexpr float kDegrees = 57.29578f;
constexpr float kPoseTolerance = 1e-5f;
constexpr float kShapeTolerance = 1e-4f;

using Key = std::pair<std::uint64_t, std::uint64_t>;

struct KeyHash {
  std::size_t operator()(const Key& k) const {
    return std::hash<std::uint64_t>()(k.first * 0x9E3779B97F4A7C15ull ^ k.second);
  }
};

Key KeyOf(const Collider2D& a, const Collider2D& b) {
  return a._serial < b._serial ? Key{a._serial, b._serial} : Key{b._serial, a._serial};
}

Collider2D* ColliderOf(b2Fixture* f) {
  return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
}

b2Vec2 B2(Vec2 v) { return {v.x, v.y}; }
Vec2 V2(b2Vec2 v) { return {v.x, v.y}; }

bool Near(Vec2 a, Vec2 b, float tolerance) {
  return std::abs(a.x - b.x) <= tolerance && std::abs(a.y - b.y) <= tolerance;
}

using PoseKey = std::vector<std::uint32_t>;

std::uint32_t Bits(float f) { return std::bit_cast<std::uint32_t>(f); }

// Hands `put` the words of what an object's place in the world is made of: the local pose of it
// and of each parent, and the parents themselves. `from` on, only what turns a shape out of the
// plane or stretches it counts: a move or a turn in the plane there carries the body along with
// its shapes. Stops at the first word `put` refuses.
template <class Put>
bool WalkChain(const GameObject* go, const GameObject* from, Put&& put) {
  auto vec = [&](Vec3 v) { return put(Bits(v.x)) && put(Bits(v.y)) && put(Bits(v.z)); };
  bool whole = true;
  for (; go; go = go->Parent()) {
    if (go == from) whole = false;
    const Transform& t = go->transform();
    auto address = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(go));
    if (!put(static_cast<std::uint32_t>(address)) || !put(static_cast<std::uint32_t>(address >> 32)))
      return false;
    Vec3 e = t.LocalEulerAngles();
    if (whole) {
      if (!vec(t.LocalPosition()) || !vec(e)) return false;
    } else if (!put(Bits(e.x)) || !put(Bits(e.y))) {
      return false;
    }
    if (!vec(t.LocalScale())) return false;
  }
  return true;
}

// The key of `numbers` and the chain, written out.
void BuildKey(PoseKey& key, const std::vector<float>& numbers, const GameObject* go,
              const GameObject* from) {
  key.clear();
  for (float f : numbers) key.push_back(Bits(f));
  WalkChain(go, from, [&](std::uint32_t word) {
    key.push_back(word);
    return true;
  });
}

// Whether `key` is what BuildKey would write now, read in place.
bool SameKey(const PoseKey& key, const std::vector<float>& numbers, const GameObject* go,
             const GameObject* from) {
  std::size_t at = 0;
  auto next = [&](std::uint32_t word) { return at < key.size() && key[at++] == word; };
  for (float f : numbers)
    if (!next(Bits(f))) return false;
  return WalkChain(go, from, next) && at == key.size();
}

const std::vector<float> kNoNumbers;

enum class Kind { Enter, Exit, Stay, TriggerEnter, TriggerExit };

struct Event {
  Kind kind;
  Collider2D* a;
  Collider2D* b;
  std::uint64_t serialA, serialB;
  Vec2 point, velocityA, velocityB;
  // The adapter's count of removals when it was reported: both sides held fixtures then, so
  // while the count stands they are still live.
  std::uint64_t removals;
};

struct Touch {
  int fixtures = 0;
  bool trigger = false;
  Collider2D* a = nullptr;
  Collider2D* b = nullptr;
};

}  // namespace

struct BodyWorld2D::Impl : b2ContactListener, b2ContactFilter {
  b2World world{b2Vec2(0, -9.81f)};
  std::uint64_t nextSerial = 1;
  std::unordered_map<std::uint64_t, Collider2D*> live;  // enabled colliders by serial
  // Counts the colliders taken out of `live`: while it stands still, a collider found live
  // before still is, and its pointer is good.
  std::uint64_t removals = 0;
  std::vector<Collider2D*> liveOrder;                   // the same, by serial
  std::unordered_set<Collider2D*> known;
  std::vector<Rigidbody2D*> bodies;  // enabled bodies in the order they came
  std::unordered_set<Rigidbody2D*> knownBodies;
  std::unordered_map<Key, Touch, KeyHash> touching;
  std::unordered_set<Key, KeyHash> announced;  // pairs whose enter was delivered
  std::unordered_set<Key, KeyHash> ignored;
  std::vector<Event> queue;
  std::vector<Event>* divert = nullptr;
  // The contact handlers of each object, kept while its components stay as they were: looking
  // them up is most of the cost of an event otherwise.
  struct Listeners {
    Ref<GameObject> owner;  // a new object at the same address is another entry
    std::size_t components = 0;
    const Behaviour* last = nullptr;
    std::vector<std::pair<Ref<Behaviour>, IContactHandler2D*>> list;
  };
  std::unordered_map<const GameObject*, Listeners> listeners;
  std::uint64_t steps = 0;
  // Names the entries of `listeners` as they stand: a new one each time entries are dropped,
  // never the same in two adapters, so a collider's kept slot is good while it matches.
  static std::uint64_t NewEpoch() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
  }
  std::uint64_t epoch = NewEpoch();

  const std::vector<std::pair<Ref<Behaviour>, IContactHandler2D*>>& ListenersOf(
      GameObject* go, Collider2D::ListenerSlot& slot) {
    if (slot.go != go || slot.epoch != epoch) slot = {go, &listeners[go], epoch};
    Listeners& l = *static_cast<Listeners*>(slot.entry);
    const auto& components = go->Components();
    const Behaviour* last = components.empty() ? nullptr : components.back().get();
    if (l.owner.Get() != go || l.components != components.size() || l.last != last) {
      l.owner = go;
      l.components = components.size();
      l.last = last;
      l.list.clear();
      for (const auto& c : components)
        if (auto* handler = dynamic_cast<IContactHandler2D*>(c.get()))
          l.list.emplace_back(c.get(), handler);
    }
    return l.list;
  }

  void NextStep() {
    // Objects gone leave their entries; drop them now and then.
    if (++steps % 256 == 0 &&
        std::erase_if(listeners, [](const auto& entry) { return !entry.second.owner; }) > 0)
      epoch = NewEpoch();
  }

  // Reused by each step.
  std::vector<Rigidbody2D*> stepBodies;
  std::vector<std::pair<std::uint64_t, Collider2D*>> stepColliders;
  std::vector<Event> delivering;
  struct StayContact {
    Key key;
    std::size_t at;  // place in Box2D's list: the first of a pair's contacts speaks for it
    b2Contact* contact;
  };
  std::vector<StayContact> stayContacts;
  std::vector<ShapePiece2D> pieces;
  std::vector<float> numbers;
  PoseKey key;

  bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override {
    if (!b2ContactFilter::ShouldCollide(fa, fb)) return false;
    return !ignored.count(KeyOf(*ColliderOf(fa), *ColliderOf(fb)));
  }

  void Report(Kind kind, b2Contact* c, Collider2D* a, Collider2D* b) {
    Event e{kind, a, b, a->_serial, b->_serial, {}, {}, {}, removals};
    b2Body* ba = c->GetFixtureA()->GetUserData().pointer == reinterpret_cast<uintptr_t>(a)
                     ? c->GetFixtureA()->GetBody()
                     : c->GetFixtureB()->GetBody();
    b2Body* bb = ba == c->GetFixtureA()->GetBody() ? c->GetFixtureB()->GetBody()
                                                   : c->GetFixtureA()->GetBody();
    e.velocityA = V2(ba->GetLinearVelocity());
    e.velocityB = V2(bb->GetLinearVelocity());
    if (c->GetManifold()->pointCount > 0) {
      b2WorldManifold wm;
      c->GetWorldManifold(&wm);
      e.point = V2(wm.points[0]);
    } else {
      e.point = V2(0.5f * (ba->GetPosition() + bb->GetPosition()));
    }
    (divert ? *divert : queue).push_back(e);
  }

  void BeginContact(b2Contact* c) override {
    Collider2D* a = ColliderOf(c->GetFixtureA());
    Collider2D* b = ColliderOf(c->GetFixtureB());
    if (b->_serial < a->_serial) std::swap(a, b);
    Touch& t = touching[KeyOf(*a, *b)];
    if (t.fixtures++ > 0) return;
    t.trigger = c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor();
    t.a = a;
    t.b = b;
    Report(t.trigger ? Kind::TriggerEnter : Kind::Enter, c, a, b);
  }

  void EndContact(b2Contact* c) override {
    Collider2D* a = ColliderOf(c->GetFixtureA());
    Collider2D* b = ColliderOf(c->GetFixtureB());
    if (b->_serial < a->_serial) std::swap(a, b);
    auto it = touching.find(KeyOf(*a, *b));
    if (it == touching.end() || --it->second.fixtures > 0) return;
    bool trigger = it->second.trigger;
    touching.erase(it);
    Report(trigger ? Kind::TriggerExit : Kind::Exit, c, a, b);
  }

  bool Live(const Collider2D* c, std::uint64_t serial, const Collider2D* removed) const {
    if (c == removed) return true;
    auto it = live.find(serial);
    if (it == live.end() || it->second != c) return false;
    // During a removal's exits the other side may be going too; it still hears of them.
    if (removed) return true;
    return !c->IsDestroying() && !c->gameObject()->IsDestroying();
  }

  // Both sides of an event live, as Live tells; `checked` is the count of removals at which
  // both were last found in `live`, so that the lookups are made again only after a removal.
  bool BothLive(const Event& e, const Collider2D* removed, std::uint64_t& checked) const {
    if (checked == removals)
      return removed || (!e.a->IsDestroying() && !e.a->gameObject()->IsDestroying() &&
                         !e.b->IsDestroying() && !e.b->gameObject()->IsDestroying());
    if (!Live(e.a, e.serialA, removed) || !Live(e.b, e.serialB, removed)) return false;
    checked = removals;
    return true;
  }

  void Tell(const Event& e, bool toA, const Collider2D* removed, std::uint64_t& checked) {
    Collider2D* self = toA ? e.a : e.b;
    Collider2D* other = toA ? e.b : e.a;
    auto alive = [&] { return BothLive(e, removed, checked); };
    if (!alive()) return;
    Collision2D collision{self,
                          other,
                          self->attachedRigidbody(),
                          other->attachedRigidbody(),
                          e.point,
                          toA ? e.velocityA : e.velocityB,
                          toA ? e.velocityB : e.velocityA};
    GameObject* receivers[2] = {self->gameObject(), nullptr};
    if (Rigidbody2D* rb = self->attachedRigidbody(); rb && rb->gameObject() != self->gameObject())
      receivers[1] = rb->gameObject();
    for (int r = 0; r < 2; ++r) {
      if (!receivers[r]) continue;
      const auto& list = ListenersOf(receivers[r], self->_listenerSlots[r]);
      for (std::size_t i = 0; i < list.size(); ++i) {
        if (!alive()) return;
        IContactHandler2D* handler = list[i].second;
        if (!list[i].first) continue;  // destroyed by an earlier handler
        switch (e.kind) {
          case Kind::Enter:
            handler->OnCollisionEnter2D(collision);
            break;
          case Kind::Stay:
            handler->OnCollisionStay2D(collision);
            break;
          case Kind::Exit:
            handler->OnCollisionExit2D(collision);
            break;
          case Kind::TriggerEnter:
            handler->OnTriggerEnter2D(*other);
            break;
          case Kind::TriggerExit:
            handler->OnTriggerExit2D(*other);
            break;
        }
      }
    }
  }

  void Deliver(std::vector<Event>& events, const Collider2D* removed) {
    for (const Event& e : events) {
      Key key = e.serialA < e.serialB ? Key{e.serialA, e.serialB} : Key{e.serialB, e.serialA};
      bool entering = e.kind == Kind::Enter || e.kind == Kind::TriggerEnter;
      std::uint64_t checked = e.removals;
      if (entering) {
        if (!BothLive(e, removed, checked)) continue;
        announced.insert(key);
      } else if (e.kind == Kind::Stay) {
        if (!announced.count(key)) continue;
      } else if (!announced.erase(key)) {
        continue;  // its enter never reached anyone
      }
      Tell(e, true, removed, checked);
      Tell(e, false, removed, checked);
    }
  }

  void QueueStays() {
    // One stay a touching pair (a capsule touches through several fixtures), by key.
    stayContacts.clear();
    for (b2Contact* c = world.GetContactList(); c; c = c->GetNext()) {
      if (!c->IsTouching() || c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor())
        continue;
      stayContacts.push_back(
          {KeyOf(*ColliderOf(c->GetFixtureA()), *ColliderOf(c->GetFixtureB())),
           stayContacts.size(), c});
    }
    std::sort(stayContacts.begin(), stayContacts.end(), [](const auto& x, const auto& y) {
      return x.key != y.key ? x.key < y.key : x.at < y.at;
    });
    for (std::size_t i = 0; i < stayContacts.size(); ++i) {
      const auto& [key, at, contact] = stayContacts[i];
      if (i > 0 && stayContacts[i - 1].key == key) continue;
      auto it = touching.find(key);
      if (it == touching.end() || it->second.trigger || !announced.count(key)) continue;
      Report(Kind::Stay, contact, it->second.a, it->second.b);
    }
  }

  // The body a collider's fixtures belong on: the nearest enabled rigid body at or above it.
  static Rigidbody2D* BodyFor(const Collider2D& c) {
    for (GameObject* go = c.gameObject(); go; go = go->Parent())
      for (Rigidbody2D* rb : go->GetComponents<Rigidbody2D>())
        if (rb->_body) return rb;
    return nullptr;
  }

  void LocalPieces(const Collider2D& c, b2Body* body, std::vector<ShapePiece2D>& out) {
    out.clear();
    c.Pieces(out);
    b2Transform xf = body->GetTransform();
    for (ShapePiece2D& p : out) {
      p.centre = V2(b2MulT(xf, B2(p.centre)));
      if (!p.circle)
        for (Vec2& corner : p.corners) corner = V2(b2MulT(xf, B2(corner)));
    }
  }

  void CreateFixtures(Collider2D& c) {
    c._shapeKey.clear();
    LocalPieces(c, c._body, c._local);
    for (const ShapePiece2D& p : c._local) {
      b2CircleShape circle;
      b2PolygonShape polygon;
      b2FixtureDef def;
      if (p.circle) {
        circle.m_p = B2(p.centre);
        circle.m_radius = p.radius;
        def.shape = &circle;
      } else {
        b2Vec2 v[4] = {B2(p.corners[0]), B2(p.corners[1]), B2(p.corners[2]), B2(p.corners[3])};
        polygon.Set(v, 4);
        def.shape = &polygon;
      }
      def.density = 1;
      def.friction = c.friction;
      def.restitution = c.bounciness;
      def.isSensor = c.isTrigger;
      def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
      c._fixtures.push_back(c._body->CreateFixture(&def));
    }
    c._appliedTrigger = c.isTrigger;
    c._appliedFriction = c.friction;
    c._appliedBounce = c.bounciness;
  }

  // Takes the collider's fixtures off its body; the exits of its contacts are told at once.
  void DestroyFixtures(Collider2D& c) {
    if (!c._body) return;
    std::vector<Event> ended;
    std::vector<Event>* previous = divert;
    divert = &ended;
    for (b2Fixture* f : c._fixtures) c._body->DestroyFixture(f);
    c._fixtures.clear();
    c._local.clear();
    c._shapeKey.clear();
    if (c._ownBody) world.DestroyBody(c._ownBody);
    divert = previous;
    c._ownBody = nullptr;
    c._body = nullptr;
    Rigidbody2D* rb = c._rigidbody;
    c._rigidbody = nullptr;
    if (rb && rb->_body) owner->UpdateMass(*rb);
    Deliver(ended, &c);
  }

  void Attach(Collider2D& c) {
    Rigidbody2D* rb = BodyFor(c);
    if (c._body && rb == c._rigidbody) return;
    DestroyFixtures(c);
    if (!live.count(c._serial)) return;  // a handler of the exits disabled it
    c._rigidbody = rb;
    if (rb) {
      c._body = rb->_body;
    } else {
      b2BodyDef def;
      def.type = b2_staticBody;
      c._ownBody = c._body = world.CreateBody(&def);
    }
    CreateFixtures(c);
    if (rb) owner->UpdateMass(*rb);
  }


  void ApplyMaterial(Collider2D& c) {
    if (c._appliedTrigger == c.isTrigger && c._appliedFriction == c.friction &&
        c._appliedBounce == c.bounciness)
      return;
    for (b2Fixture* f : c._fixtures) {
      f->SetSensor(c.isTrigger);
      f->SetFriction(c.friction);
      f->SetRestitution(c.bounciness);
    }
    c._appliedTrigger = c.isTrigger;
    c._appliedFriction = c.friction;
    c._appliedBounce = c.bounciness;
  }

  // Brings the fixtures to the collider's outline; a moved piece changes in place, so its
  // contacts go on. An outline made of the same numbers as last time is left alone.
  void Sync(Collider2D& c) {
    ApplyMaterial(c);
    // What the pieces in the body's frame are made of, unless the kind cannot say.
    numbers.clear();
    const bool known = c.ShapeNumbers(numbers);
    const GameObject* bodyObject = c._rigidbody ? c._rigidbody->gameObject() : nullptr;
    if (known && !c._shapeKey.empty() && SameKey(c._shapeKey, numbers, c.gameObject(), bodyObject))
      return;
    if (known) BuildKey(key, numbers, c.gameObject(), bodyObject);
    LocalPieces(c, c._body, pieces);
    if (pieces.size() != c._fixtures.size()) {
      Collider2D* self = &c;
      DestroyFixtures(c);
      if (live.count(self->_serial)) Attach(*self);
      return;
    }
    bool moved = false;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      const ShapePiece2D& p = pieces[i];
      const ShapePiece2D& was = c._local[i];
      b2Shape* shape = c._fixtures[i]->GetShape();
      if (p.circle) {
        if (Near(p.centre, was.centre, kShapeTolerance) &&
            std::abs(p.radius - was.radius) <= kShapeTolerance)
          continue;
        auto* circle = static_cast<b2CircleShape*>(shape);
        circle->m_p = B2(p.centre);
        circle->m_radius = p.radius;
      } else {
        bool same = true;
        for (int k = 0; k < 4; ++k)
          same = same && Near(p.corners[k], was.corners[k], kShapeTolerance);
        if (same) continue;
        b2Vec2 v[4] = {B2(p.corners[0]), B2(p.corners[1]), B2(p.corners[2]), B2(p.corners[3])};
        static_cast<b2PolygonShape*>(shape)->Set(v, 4);
      }
      c._local[i] = p;
      moved = true;
    }
    if (known) c._shapeKey = key;
    if (moved) {
      // Re-placing the body at its own pose refreshes the moved shapes in the broad phase.
      c._body->SetTransform(c._body->GetPosition(), c._body->GetAngle());
      if (c._rigidbody) owner->UpdateMass(*c._rigidbody);
    }
  }

  BodyWorld2D* owner = nullptr;
};

namespace {

// Puts a body's pose on its transform as SetPosition and SetEulerAngles would, keeping its
// height and its turn out of the plane. Under parents the same folds as Transform's are done
// with the parents' parts kept while the parents stay as they are: the trigonometry and the
// inverses of the whole chain on every step were most of the cost of an awake body.
void WritePose(Rigidbody2D& rb, Vec2 p, float angle) {
  Transform& t = rb.transform();
  GameObject* parent = rb.gameObject()->Parent();
  if (!parent) {
    t.SetPosition({p.x, p.y, t.Position().z});
    Vec3 e = t.EulerAngles();
    t.SetEulerAngles({e.x, e.y, angle});
    return;
  }
  Rigidbody2D::ParentFrame& f = rb._parentFrame;
  if (f.key.empty() || !SameKey(f.key, kNoNumbers, parent, nullptr)) {
    f.matrices.clear();
    f.rotations.clear();
    for (const GameObject* go = parent; go; go = go->Parent()) {
      f.matrices.push_back(go->transform().LocalMatrix());
      f.rotations.push_back(go->transform().LocalRotation());
    }
    f.worldToLocal = parent->transform().WorldToLocal();
    f.inverseRotation = parent->transform().Rotation().Inverse();
    BuildKey(f.key, kNoNumbers, parent, nullptr);
  }
  Mat4 m = t.LocalMatrix();
  for (const Mat4& above : f.matrices) m = above * m;
  t.SetLocalPosition(f.worldToLocal.MultiplyPoint({p.x, p.y, m.MultiplyPoint({0, 0, 0}).z}));
  Quat q = t.LocalRotation();
  for (const Quat& above : f.rotations) q = above * q;
  Vec3 e = q.EulerAngles();
  t.SetLocalRotation(f.inverseRotation * Quat::Euler({e.x, e.y, angle}));
}

}  // namespace

BodyWorld2D::BodyWorld2D() : _impl(std::make_unique<Impl>()) {
  _impl->owner = this;
  _impl->world.SetContactListener(_impl.get());
  _impl->world.SetContactFilter(_impl.get());
}

BodyWorld2D::~BodyWorld2D() {
  for (Collider2D* c : _impl->known) {
    c->_world = nullptr;
    c->_body = c->_ownBody = nullptr;
    c->_rigidbody = nullptr;
    c->_fixtures.clear();
  }
  for (Rigidbody2D* rb : _impl->knownBodies) {
    rb->_world = nullptr;
    rb->_body = nullptr;
  }
  _impl->world.SetContactListener(nullptr);
  _impl->world.SetContactFilter(nullptr);
}

BodyWorld2D& BodyWorld2D::Of(World& world) { return Physics2D::Of(world).Bodies(); }

Vec2 BodyWorld2D::Gravity() const { return V2(_impl->world.GetGravity()); }
void BodyWorld2D::SetGravity(Vec2 gravity) { _impl->world.SetGravity(B2(gravity)); }

b2World& BodyWorld2D::Box2D() { return _impl->world; }

bool BodyWorld2D::Empty() const { return _impl->live.empty() && _impl->bodies.empty(); }

void BodyWorld2D::IgnoreCollision(Collider2D& a, Collider2D& b, bool ignore) {
  if (&a == &b) return;
  if (!a._serial) a._serial = _impl->nextSerial++;
  if (!b._serial) b._serial = _impl->nextSerial++;
  Key key = KeyOf(a, b);
  if (ignore ? !_impl->ignored.insert(key).second : !_impl->ignored.erase(key)) return;
  for (Collider2D* c : {&a, &b}) {
    _impl->known.insert(c);
    c->_world = this;
    for (b2Fixture* f : c->_fixtures) f->Refilter();
  }
}

bool BodyWorld2D::GetIgnoreCollision(const Collider2D& a, const Collider2D& b) const {
  return a._serial && b._serial && _impl->ignored.count(KeyOf(a, b));
}

void BodyWorld2D::AddBody(Rigidbody2D& rb) {
  if (rb._body) return;
  b2BodyDef def;
  Vec3 p = rb.transform().Position();
  def.position = {p.x, p.y};
  def.angle = rb.transform().WorldRotationZ() / kDegrees;
  rb._body = _impl->world.CreateBody(&def);
  rb._lastPosition = {p.x, p.y};
  rb._lastAngle = rb.transform().WorldRotationZ();
  rb._world = this;
  _impl->knownBodies.insert(&rb);
  _impl->bodies.push_back(&rb);
  // Colliders below it that stood alone or on a body further up now join it.
  std::vector<Collider2D*> colliders;
  for (auto& [serial, c] : _impl->live) colliders.push_back(c);
  std::sort(colliders.begin(), colliders.end(),
            [](auto* x, auto* y) { return x->_serial < y->_serial; });
  for (Collider2D* c : colliders)
    if (Impl::BodyFor(*c) == &rb) _impl->Attach(*c);
}

void BodyWorld2D::RemoveBody(Rigidbody2D& rb) {
  if (!rb._body) return;
  std::vector<Collider2D*> on;
  for (auto& [serial, c] : _impl->live)
    if (c->_rigidbody == &rb) on.push_back(c);
  std::sort(on.begin(), on.end(), [](auto* x, auto* y) { return x->_serial < y->_serial; });
  for (Collider2D* c : on) _impl->DestroyFixtures(*c);
  _impl->world.DestroyBody(rb._body);
  rb._body = nullptr;
  _impl->bodies.erase(std::remove(_impl->bodies.begin(), _impl->bodies.end(), &rb),
                      _impl->bodies.end());
  for (Collider2D* c : on)
    if (_impl->live.count(c->_serial) && !c->_body) _impl->Attach(*c);
}

void BodyWorld2D::ForgetBody(Rigidbody2D& rb) {
  RemoveBody(rb);
  _impl->knownBodies.erase(&rb);
  rb._world = nullptr;
}

void BodyWorld2D::AddCollider(Collider2D& c) {
  if (!c._serial) c._serial = _impl->nextSerial++;
  c._world = this;
  _impl->known.insert(&c);
  _impl->live[c._serial] = &c;
  auto& order = _impl->liveOrder;
  auto at = std::lower_bound(
      order.begin(), order.end(), c._serial,
      [](const Collider2D* x, std::uint64_t serial) { return x->_serial < serial; });
  if (at == order.end() || *at != &c) order.insert(at, &c);
  _impl->Attach(c);
}

void BodyWorld2D::RemoveCollider(Collider2D& c) {
  auto it = _impl->live.find(c._serial);
  if (it == _impl->live.end() || it->second != &c) return;
  _impl->DestroyFixtures(c);
  _impl->live.erase(c._serial);
  ++_impl->removals;
  auto& order = _impl->liveOrder;
  order.erase(std::remove(order.begin(), order.end(), &c), order.end());
}

void BodyWorld2D::ForgetCollider(Collider2D& c) {
  RemoveCollider(c);
  for (auto it = _impl->ignored.begin(); it != _impl->ignored.end();)
    it = (it->first == c._serial || it->second == c._serial) ? _impl->ignored.erase(it)
                                                             : std::next(it);
  _impl->known.erase(&c);
  c._world = nullptr;
}

void BodyWorld2D::UpdateMass(Rigidbody2D& rb) {
  b2Body* body = rb._body;
  if (!body || body->GetType() != b2_dynamicBody) return;
  body->ResetMassData();
  b2MassData md;
  body->GetMassData(&md);
  float wanted = rb.Mass();
  // Box2D's mass comes from density 1; the inertia about the origin scales with the mass.
  md.I = md.mass > 0 ? md.I * (wanted / md.mass) : 0;
  md.mass = wanted;
  body->SetMassData(&md);
}

void BodyWorld2D::Step(float seconds) {
  Impl& s = *_impl;
  s.NextStep();
  // A body whose transforms are as they were when last read or written needs no new pose.
  s.stepBodies = s.bodies;
  for (Rigidbody2D* rb : s.stepBodies) {
    if (SameKey(rb->_poseKey, kNoNumbers, rb->gameObject(), nullptr)) continue;
    BuildKey(rb->_poseKey, kNoNumbers, rb->gameObject(), nullptr);
    Vec3 p = rb->transform().Position();
    float angle = rb->transform().WorldRotationZ();
    if (Near({p.x, p.y}, rb->_lastPosition, kPoseTolerance) &&
        std::abs(angle - rb->_lastAngle) <= 1e-3f)
      continue;
    rb->_body->SetTransform({p.x, p.y}, angle / kDegrees);
    rb->_body->SetAwake(true);
    rb->_lastPosition = {p.x, p.y};
    rb->_lastAngle = angle;
  }
  s.stepColliders.clear();
  for (Collider2D* c : s.liveOrder) s.stepColliders.emplace_back(c->_serial, c);
  const std::uint64_t removalsBefore = s.removals;
  for (auto [serial, c] : s.stepColliders) {
    // A handler told of a rebuilt collider's exits may have taken others out (or freed them).
    if (s.removals != removalsBefore) {
      auto it = s.live.find(serial);
      if (it == s.live.end() || it->second != c) continue;
    }
    if (c->_body) s.Sync(*c);
  }

  s.world.Step(seconds, kVelocityIterations, kPositionIterations);

  for (Rigidbody2D* rb : s.bodies) {
    if (rb->_body->GetType() == b2_staticBody) continue;
    // A body at rest does not move: its pose went to the transform when it fell asleep.
    const bool awake = rb->_body->IsAwake();
    if (!awake && rb->_restWritten) continue;
    rb->_restWritten = !awake;
    Vec2 p = V2(rb->_body->GetPosition());
    float angle = rb->_body->GetAngle() * kDegrees;
    if (Near(p, rb->_lastPosition, 0) && angle == rb->_lastAngle) continue;
    WritePose(*rb, p, angle);
    rb->_lastPosition = p;
    rb->_lastAngle = rb->transform().WorldRotationZ();
    BuildKey(rb->_poseKey, kNoNumbers, rb->gameObject(), nullptr);
  }
  s.QueueStays();
  // What the handlers make happen (a body turned kinematic ends its contacts) is queued for the
  // next step.
  s.delivering.clear();
  s.delivering.swap(s.queue);
  s.Deliver(s.delivering, nullptr);
}

}  // namespace engine::physics2d
