/*
 * Checks objects that one client creates and the others mirror, from creation through movement to
 * removal. A TestPool for each client builds and destroys the local copies, and Make, View and
 * Everywhere let a test act on one client and look at the rest. Boxes carry a synchronized
 * transform, puppets a synchronized body. Client index i is actor i + 1, and client 0, the room's
 * creator, starts as master. Changes need frames to travel, so the tests wait with RunUntil before
 * they look at another client.
 */
#include <cmath>
#include <map>

#include "RoomSuite.h"
#include "engine/GameObject.h"
#include "platform/realtime/Body2DSync.h"
#include "platform/realtime/NetworkView.h"
#include "platform/realtime/RoomBehaviour.h"
#include "platform/realtime/RoomObjectPool.h"
#include "platform/realtime/SyncedBody2D.h"
#include "platform/realtime/TransformSync.h"

using platform::NetworkView;
using platform::RoomValue;

namespace {

// A body that integrates its own velocity each frame, as a physics body would.
class FakeBody : public engine::Behaviour, public platform::SyncedBody2D {
 public:
  engine::Vec2 Position() const override { return _p; }
  float Rotation() const override { return _r; }
  engine::Vec2 Velocity() const override { return _v; }
  float AngularVelocity() const override { return _w; }
  void SetPosition(engine::Vec2 p) override { _p = p; }
  void SetRotation(float r) override { _r = r; }
  void SetVelocity(engine::Vec2 v) override { _v = v; }
  void SetAngularVelocity(float w) override { _w = w; }

 protected:
  // Moves by velocity times frame time: at velocity 2, half a second of frames adds 1 to the
  // position. A copy therefore goes on moving between received states.
  void Update() override {
    auto dt = static_cast<float>(engine::Time::deltaTime());
    _p = _p + _v * dt;
    _r += _w * dt;
  }

 private:
  engine::Vec2 _p, _v;
  float _r = 0, _w = 0;
};

// Records the created callback on every client.
class Created : public platform::RoomBehaviour {
 public:
  int calls = 0;
  RoomValue::Array data;
  // Counting the calls, not just noting one, lets the tests catch a callback that runs twice for
  // the same object.
  void OnInstantiated(NetworkView& view) override {
    ++calls;
    data = view.InstantiationData();
  }
};

class TestPool : public platform::RoomObjectPool {
 public:
  int destroyed = 0;
  engine::GameObject* Instantiate(const std::string& name, engine::Vec3 position,
                                  engine::Vec3 rotation) override {
    // A name the pool does not know gives null, which the creating call passes on to its caller.
    if (name != "box" && name != "puppet") return nullptr;
    engine::World::BuildScope build(engine::World::Current());
    auto* object = engine::GameObject::Create(name);
    // The object is made inactive before its components are added and is handed back that way;
    // nothing in the pool activates it.
    object->SetActive(false);
    object->transform().SetPosition(position);
    object->transform().SetLocalEulerAngles(rotation);
    object->AddComponent<NetworkView>();
    object->AddComponent<Created>();
    if (name == "box") {
      object->AddComponent<platform::TransformSync>();
    } else {
      auto* body = object->AddComponent<FakeBody>();
      // The body has to exist first, since the sync component is given a pointer to it.
      object->AddComponent<platform::Body2DSync>()->SetBody(body);
    }
    return object;
  }
  // The count shows whether a removal went through the pool and how often.
  void Destroy(engine::GameObject* object) override {
    ++destroyed;
    engine::Destroy(object);
  }
};

}  // namespace

class NetworkedObjects : public RoomSuite {
 protected:
  void Gather(int players) {
    ASSERT_TRUE(rig.AddConnected(players));
    for (int i = 0; i < players; ++i) AddPool(i);
    ASSERT_TRUE(rig.GatherInRoom("r"));
  }
  // Runs before the client enters a room, so that the pool is there to build the objects that
  // already live in it. The map owns the pool and the client gets a bare pointer to it.
  void AddPool(size_t i) {
    pools.emplace(i, std::make_unique<TestPool>());
    C(i).SetPrefabPool(pools[i].get());
  }
  engine::GameObject* Make(size_t i, const std::string& name, bool room, engine::Vec3 at = {},
                           RoomValue::Array data = {}) {
    // Makes the chosen client's world current while its object is built.
    engine::World::Scope scope(*rig[i].world);
    return room ? C(i).InstantiateRoomObject(name, at, {}, std::move(data))
                : C(i).Instantiate(name, at, {}, std::move(data));
  }
  NetworkView* View(size_t i, int32_t id) { return C(i).FindView(id); }
  // With present true every client must have the view, with false none may. While a change has
  // reached only some clients, both forms return false.
  bool Everywhere(int32_t id, bool present) {
    for (size_t i = 0; i < rig.Size(); ++i)
      if ((View(i, id) != nullptr) != present) return false;
    return true;
  }
  std::map<size_t, std::unique_ptr<TestPool>> pools;
};
ROOM_SUITE(NetworkedObjects);

TEST_P(NetworkedObjects, RoomObjectsAreTheMastersAndAppearEverywhereWithTheirCreationData) {
  Gather(3);
  // Client 1 is not the master, so it gets null and no room object.
  EXPECT_EQ(Make(1, "box", true), nullptr);
  auto* box = Make(0, "box", true, {1, 2, 0}, {RoomValue(int32_t(150))});
  ASSERT_NE(box, nullptr);
  int32_t id = box->GetComponent<NetworkView>()->ViewId();
  // Room objects have ids below 1000, apart from those of players, which start at a thousand times
  // the actor number.
  EXPECT_GT(id, 0);
  EXPECT_LT(id, 1000);
  ASSERT_TRUE(rig.RunUntil([&] { return Everywhere(id, true); }));
  for (size_t i = 0; i < 3; ++i) {
    auto* view = View(i, id);
    EXPECT_TRUE(view->IsRoomObject());
    EXPECT_EQ(view->IsMine(), i == 0);
    auto* created = view->GetComponent<Created>();
    EXPECT_EQ(created->calls, 1);
    EXPECT_EQ(created->data, (RoomValue::Array{RoomValue(int32_t(150))}));
    EXPECT_FLOAT_EQ(view->transform().Position().y, 2);
  }
  // Unknown templates are not made.
  EXPECT_EQ(Make(0, "nothing", true), nullptr);
}

TEST_P(NetworkedObjects, ALateJoinerGetsLiveObjectsWhereTheyAreAndSeesThemMoveWithTheMaster) {
  Gather(2);
  auto* box = Make(0, "box", true);
  int32_t id = box->GetComponent<NetworkView>()->ViewId();
  // Moved after creation, so the position it was created with, 0, is out of date. A late joiner
  // must get 3.
  box->transform().SetPosition({3, 0, 0});
  ASSERT_TRUE(rig.RunUntil(
      [&] { return View(1, id) && std::abs(View(1, id)->transform().Position().x - 3) < 0.01f; }));
  auto& late = rig.AddPlayer("late");
  // The newcomer was not there for Gather and needs its own pool before it joins.
  AddPool(2);
  ASSERT_TRUE(rig.Connect(late));
  ASSERT_TRUE(late.client->JoinRoom("r"));
  ASSERT_TRUE(rig.RunUntil([&] { return late.client->InRoom() && View(2, id); }));
  // Checked as soon as the view appears, so the copy must start at 3 and not glide there from 0.
  EXPECT_FLOAT_EQ(View(2, id)->transform().Position().x, 3);
  EXPECT_EQ(View(2, id)->GetComponent<Created>()->calls, 1);
  // The master moves it on; the copies glide after it.
  for (int step = 1; step <= 30; ++step) {
    // One small move per frame: 30 steps of 0.1 from 3 end at 6, the position both copies must
    // reach.
    box->transform().SetPosition({3 + step * 0.1f, 0, 0});
    rig.Step();
  }
  ASSERT_TRUE(rig.RunUntil([&] {
    return std::abs(View(2, id)->transform().Position().x - 6) < 0.05f &&
           std::abs(View(1, id)->transform().Position().x - 6) < 0.05f;
  }));
}

TEST_P(NetworkedObjects, PlayerObjectsGoWithTheirOwner) {
  Gather(3);
  auto* puppet = Make(1, "puppet", false, {}, {RoomValue("red")});
  ASSERT_NE(puppet, nullptr);
  int32_t id = puppet->GetComponent<NetworkView>()->ViewId();
  // The id holds its creator's actor number in the thousands: 2001 / 1000 is 2, for client 1.
  EXPECT_EQ(id / 1000, 2);
  ASSERT_TRUE(rig.RunUntil([&] { return Everywhere(id, true); }));
  EXPECT_EQ(View(0, id)->OwnerActorNumber(), 2);
  EXPECT_FALSE(View(0, id)->IsMine());
  ASSERT_TRUE(C(1).LeaveRoom());
  ASSERT_TRUE(rig.RunUntil([&] { return !View(0, id) && !View(2, id) && !View(1, id); }));
  // Exactly one, so the departure removed the copy through the pool and did so once.
  EXPECT_EQ(pools[0]->destroyed, 1);
}

TEST_P(NetworkedObjects, OnlyOwnersDestroyAndOnlyTheMasterDestroysAll) {
  Gather(3);
  auto* mine = Make(2, "puppet", false);
  auto* box = Make(0, "box", true);
  int32_t mineId = mine->GetComponent<NetworkView>()->ViewId();
  int32_t boxId = box->GetComponent<NetworkView>()->ViewId();
  ASSERT_TRUE(rig.RunUntil([&] { return Everywhere(mineId, true) && Everywhere(boxId, true); }));
  // Client 1 neither owns these objects nor is master, so the calls fail at once, without a reply
  // to wait for.
  EXPECT_FALSE(C(1).Destroy(View(1, mineId)));
  EXPECT_FALSE(C(1).Destroy(View(1, boxId)));
  EXPECT_FALSE(C(1).DestroyAll());
  ASSERT_TRUE(C(2).Destroy(View(2, mineId)));
  ASSERT_TRUE(rig.RunUntil([&] { return Everywhere(mineId, false); }));
  // A player's object beside the master's box, so DestroyAll has to remove more than what the
  // master itself owns.
  auto* second = Make(1, "puppet", false);
  int32_t secondId = second->GetComponent<NetworkView>()->ViewId();
  ASSERT_TRUE(rig.RunUntil([&] { return Everywhere(secondId, true); }));
  ASSERT_TRUE(C(0).DestroyAll());
  ASSERT_TRUE(
      rig.RunUntil([&] { return Everywhere(boxId, false) && Everywhere(secondId, false); }));
}

TEST_P(NetworkedObjects, ACopyOfABodyKeepsSimulatingBetweenStatesAndStaysWithTheOwner) {
  Gather(2);
  auto* puppet = Make(0, "puppet", false);
  int32_t id = puppet->GetComponent<NetworkView>()->ViewId();
  auto* body = puppet->GetComponent<FakeBody>();
  body->SetVelocity({2, 0});
  body->SetAngularVelocity(90);
  ASSERT_TRUE(rig.RunUntil([&] { return View(1, id) != nullptr; }));
  auto* copy = View(1, id)->GetComponent<FakeBody>();
  rig.Step(60);
  // Velocities must match closely, while the position may lag by up to 0.5 as states take time to
  // arrive. The last check rules out a copy and an owner that both stood still.
  EXPECT_NEAR(copy->Velocity().x, 2, 1e-4);
  EXPECT_NEAR(copy->AngularVelocity(), 90, 1e-3);
  EXPECT_NEAR(copy->Position().x, body->Position().x, 0.5f);
  EXPECT_GT(copy->Position().x, 1.5f);
}

TEST_P(NetworkedObjects, ObjectsGoWhenTheirClientLeavesTheRoom) {
  Gather(2);
  auto* box = Make(0, "box", true);
  int32_t id = box->GetComponent<NetworkView>()->ViewId();
  ASSERT_TRUE(rig.RunUntil([&] { return Everywhere(id, true); }));
  ASSERT_TRUE(C(1).LeaveRoom());
  // The leaver loses its copy of an object it did not own, because it is no longer in the room
  // that holds it.
  ASSERT_TRUE(rig.RunUntil([&] { return !C(1).InRoom() && !View(1, id); }));
  // The room object stays with the room.
  EXPECT_NE(View(0, id), nullptr);
}
