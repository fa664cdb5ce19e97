/*
 * Sets up a matched room for tests and gives them handles into each client's copy of the world.
 * Start has to succeed first: it fills _worlds with one entry per player, in the same order as the
 * players. Create then makes an object on the master, waits until each client has it and returns
 * its view id. Object and Bar turn that id back into one client's own copy, so a test can act on
 * the master's and compare the others. Work on a client runs inside In or InAll, so that it lands
 * in that client's world.
 */
#pragma once
// Clients of one friend room, each with its own martial world: a game controller with its stage,
// a recording match controller, one role per client (role i, team i + 1, fired by client i's
// actor), the objects' templates and particles, no gravity, and the positional sounds each
// client asks for. The master creates objects and puppets as room objects.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/physics2d/BodyWorld2D.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Collision2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/WorldParticleSystem.h"
#include "games/martial/MAR_Recorders.h"
#include "games/martial/MartialRoom.h"
#include "games/martial/objects/MAR_ObjectTemplates.h"
#include "games/martial/objects/MAR_PopLabelRelay.h"
#include "games/martial/world/MAR_GameController.h"
#include "games/martial/world/MAR_ObjectBehavior.h"
#include "games/martial/world/MAR_Puppet.h"
#include "games/martial/world/MAR_PuppetTemplate.h"
#include "games/martial/world/MAR_Stage.h"
#include "games/martial/world/MAR_StageObject.h"
#include "platform/realtime/NetworkView.h"
#include "platform/realtime/RoomClient.h"

namespace martial::testing {

struct PlayedSound {
  std::string name;
  engine::Vec2 at;
  float pitch = 0, volume = 0;
};

struct ObjectsWorld {
  MAR_GameController* gc = nullptr;
  MAR_Stage* stage = nullptr;
  std::unique_ptr<RecordingMatchController> ui;
  MAR_RuleData rule;
  std::vector<PlayedSound> sounds;
  // The handler behind this connection writes to sounds through a reference to this very struct,
  // so the struct must stay at its address while connected.
  engine::Connection soundConnection;

  // The live effects of that template name under the controller.
  std::vector<engine::GameObject*> Effects(const std::string& name) const {
    std::vector<engine::GameObject*> out;
    // An effect already marked for destruction may still be listed as a child, so it is left out
    // of the count.
    for (engine::GameObject* child : gc->gameObject()->Children())
      if (child->Name() == name && !child->IsDestroying()) out.push_back(child);
    return out;
  }
  int Heard(const std::string& name) const {
    int n = 0;
    for (const auto& s : sounds) n += s.name == name;
    return n;
  }
};

class MAR_ObjectsRoom : public MartialRoom {
 protected:
  static constexpr int kFps = 30;

  // Returns false when the match fails, and _worlds is then not filled. The random seed is fixed
  // so that runs repeat.
  bool Start(int players) {
    MAR_ObjectTemplates::Register();
    MAR_PuppetTemplate::Register();
    MAR_Util::SetRandomSeed(11);
    if (!MatchFriends(players)) return false;
    // The actor numbers are gathered before any world is built, because each client adds the roles
    // of all the players and not just its own.
    std::vector<int32_t> actors;
    for (int i = 0; i < players; ++i) actors.push_back(P(i).member->client->LocalActorNumber());
    // Sized once before the loop: the controller keeps a pointer to w.rule and the sound handler a
    // reference to w, and a later growth of the vector would leave both dangling.
    _worlds.resize(players);
    for (int i = 0; i < players; ++i) {
      ObjectsWorld& w = _worlds[i];
      In(*P(i).member, [&] {
        engine::physics2d::BodyWorld2D::Of(*P(i).member->world).SetGravity({0, 0});
        auto* root = engine::GameObject::Create("MAR_GameController");
        w.ui = std::make_unique<RecordingMatchController>();
        w.ui->table = P(i).table;
        w.gc = root->AddComponent<MAR_GameController>();
        root->AddComponent<MAR_PopLabelRelay>();
        w.stage = engine::GameObject::Create("Stage", root)->AddComponent<MAR_Stage>();
        w.stage->content = engine::GameObject::Create("Content", w.stage->gameObject());
        // Positions are in hundredths of a unit, so 3000 puts the respawn area at x = 30, well
        // away from where the tests place their objects.
        w.stage->respawnSODList = {{MAR_StageObject::Respawn, 3000, 0, 0, 0, 0, 100, 0}};
        w.gc->stage = w.stage;
        w.gc->particlePrefabList = MAR_ObjectTemplates::ParticlePrefabList();
        // Indexed by team number: team 1 is red, team 2 blue, team 3 green. A room with more
        // players than that needs more entries.
        w.gc->teamColorList = {engine::Color::White(), {1, 0, 0, 1}, {0, 0, 1, 1}, {0, 1, 0, 1}};
        for (int r = 0; r < players; ++r)
          w.gc->AddRole(static_cast<uint8_t>(r), static_cast<uint8_t>(r + 1), {actors[r]});
        w.rule.type = MAR_GameController::RuleTypeGetStars;
        w.gc->currentRuleData = &w.rule;
        w.soundConnection = w.gc->OnPlay2DSE.Connect(
            [&w](const std::string& name, engine::Vec2 at, float pitch, float volume) {
              w.sounds.push_back({name, at, pitch, volume});
            });
      });
    }
    return true;
  }

  // Falls back to client 0 when no client reports itself as master.
  int MasterIndex() {
    for (size_t i = 0; i < _players.size(); ++i)
      if (P(i).member->client->IsMasterClient()) return static_cast<int>(i);
    return 0;
  }

  // The master's new room object, once every client holds its copy, every copy dynamic.
  int32_t Create(const std::string& name, engine::Vec2 at, platform::RoomValue::Array data) {
    int m = MasterIndex();
    // Stays 0 when the object could not be made or has no network view, which the expectation
    // below reports.
    int32_t id = 0;
    In(*P(m).member, [&] {
      auto* object = P(m).util->InstantiateObject(name, nullptr, at, std::move(data));
      if (auto* view = object ? object->GetComponent<platform::NetworkView>() : nullptr)
        id = view->ViewId();
    });
    EXPECT_NE(id, 0) << name;
    EXPECT_TRUE(rig.RunUntil([&] {
      for (auto& p : _players)
        if (!p->member->client->FindView(id)) return false;
      return true;
    }));
    // Objects without a MAR_ObjectBehavior are skipped.
    InAll([&](size_t i) {
      if (auto* o = Object<MAR_ObjectBehavior>(i, id)) o->SetIsKinematic(false);
    });
    return id;
  }
  // hScale is a percentage: 100 is the normal size and 150 counts as 1.5 in the damage sums.
  int32_t CreateObject(const std::string& name, engine::Vec2 at, int hScale = 100) {
    return Create(name, at, {int32_t(hScale)});
  }
  // Role r's puppet, made by the master, on every client.
  int32_t CreatePuppet(uint8_t role, engine::Vec2 at) {
    return Create(MAR_PuppetTemplate::Name, at,
                  {int32_t(-45), int32_t(45), int32_t(45), int32_t(-45), role});
  }

  template <class T>
  T* Object(size_t client, int32_t id) {
    platform::NetworkView* view = P(client).member->client->FindView(id);
    return view ? view->GetComponent<T>() : nullptr;
  }
  // The puppet must exist on that client and its bar must come from the recording controller:
  // neither is checked before the cast.
  RecordingHpBar& Bar(size_t client, int32_t puppet) {
    return *static_cast<RecordingHpBar*>(Object<MAR_Puppet>(client, puppet)->uihp.Get());
  }
  template <class F>
  void InAll(F f) {
    for (size_t i = 0; i < _players.size(); ++i) In(*P(i).member, [&] { f(i); });
  }
  // A contact that `self` reports with `other`, velocities as given.
  static engine::physics2d::Collision2D Contact(engine::physics2d::Collider2D* self,
                                                engine::physics2d::Collider2D* other,
                                                engine::Vec2 v = {}, engine::Vec2 otherV = {},
                                                engine::Vec2 point = {}) {
    engine::physics2d::Collision2D c;
    c.collider = self;
    c.otherCollider = other;
    c.velocity = v;
    c.otherVelocity = otherV;
    c.point = point;
    return c;
  }
  static engine::physics2d::Collider2D* BodyCollider(engine::Behaviour* b) {
    return b->GetComponent<engine::physics2d::Collider2D>();
  }

  std::vector<ObjectsWorld> _worlds;
};

}  // namespace martial::testing
