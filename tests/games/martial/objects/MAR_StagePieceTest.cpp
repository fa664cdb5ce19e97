/*
 * Checks the pieces of a stage that each client builds for itself, here a spike and a warp marker,
 * in a single offline world. SetUp makes a controller with one role and that role's puppet, and
 * the tests add a piece by hand and place it with Reset. Reset takes positions and sizes in
 * hundredths of a unit and turns them into colliders, scales and a transform. Contacts are passed
 * in directly, while the scrolling of the marker is driven by stepping frames.
 */
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/Collision2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "games/martial/MAR_Recorders.h"
#include "games/martial/MAR_WorldRig.h"
#include "games/martial/core/MAR_DummyPlayerManager.h"
#include "games/martial/core/MAR_RoomProperties.h"
#include "games/martial/core/MAR_Util.h"
#include "games/martial/objects/MAR_Spike.h"
#include "games/martial/objects/MAR_WarpZone.h"
#include "games/martial/world/MAR_GameController.h"
#include "games/martial/world/MAR_Puppet.h"
#include "games/martial/world/MAR_PuppetTemplate.h"
#include "games/martial/world/MAR_Stage.h"
#include "support/LoggedWorld.h"

namespace martial::testing {
namespace {

using SO = MAR_StageObject;

// Offline, one role's puppet (owned here) and the stage pieces every client builds itself.
struct MAR_StagePieceTest : LoggedWorld {
  RecordingMatchController ui;
  MAR_GameController* gc = nullptr;
  MAR_Puppet* puppet = nullptr;
  MAR_RuleData rule;

  // The role is added before the puppet is initialised, because the last value given to Init is
  // the number of that role. The controller keeps a pointer to rule, which is a member so that it
  // lives as long as the test.
  void SetUp() override {
    gc = BuildOfflineController(ui).gc;
    gc->AddRole(0, 1, {1});
    rule.type = MAR_GameController::RuleTypeGetStars;
    gc->currentRuleData = &rule;
    MAR_PuppetTemplate::Register();
    Step();
    auto* go = MAR_PuppetTemplate::Build(nullptr);
    puppet = go->GetComponent<MAR_Puppet>();
    puppet->Init({int32_t(0), int32_t(0), int32_t(0), int32_t(0), uint8_t(0)});
    puppet->SetIsKinematic(false);
  }
  RecordingHpBar& Bar() { return *static_cast<RecordingHpBar*>(puppet->uihp.Get()); }
};

TEST_F(MAR_StagePieceTest, ASpikeHurtsAPuppetOnceUntilItLeavesTheTrigger) {
  auto* go = engine::GameObject::Create("MAR_Spike");
  // The trigger box is added before the solid one exists, so GetComponent, which gives the first
  // match, finds the trigger further down.
  go->AddComponent<engine::physics2d::BoxCollider2D>()->isTrigger = true;
  auto* spike = go->AddComponent<MAR_Spike>();
  spike->Reset({SO::Spike, 0, -200, 400, 100, 0, 100, 0}, false);
  spike->Reset({SO::Spike, 0, -200, 400, 100, 0, 100, 0}, false);  // placed again: one solid box
  ASSERT_EQ(go->GetComponents<engine::physics2d::BoxCollider2D>().size(), 2u);
  auto* trigger = go->GetComponent<engine::physics2d::BoxCollider2D>();
  EXPECT_TRUE(trigger->isTrigger);
  EXPECT_EQ(trigger->size, (engine::Vec2{4, 1}));
  EXPECT_FALSE(spike->solid->isTrigger);
  // A size of 400 by 100 gives a trigger of 4 by 1. The solid box has half that height and sits
  // 0.25 up, so it fills the upper half, from 0 to 0.5.
  EXPECT_EQ(spike->solid->size, (engine::Vec2{4, 0.5f}));
  EXPECT_EQ(spike->solid->offset, (engine::Vec2{0, 0.25f}));

  engine::physics2d::Collision2D touch;
  touch.collider = spike->solid.Get();
  touch.otherCollider = puppet->GetComponent<engine::physics2d::Collider2D>();
  // The contact is given colliders but no velocities, so the speed comes from the puppet's body:
  // 40 + 5 = 45.
  puppet->body->SetVelocity({0, -5});
  spike->OnCollisionEnter2D(touch);
  spike->OnCollisionEnter2D(touch);  // a second contact of the same stay
  EXPECT_EQ(Bar().hp, MAR_Puppet::MaxHp - (45));
  // Leaving the trigger allows the next hit. The puppet is at rest by then, so that one costs the
  // bare 40 and the total is 85.
  spike->OnTriggerExit2D(*touch.otherCollider);
  puppet->body->SetVelocity({0, 0});
  spike->OnCollisionEnter2D(touch);
  EXPECT_EQ(Bar().hp, MAR_Puppet::MaxHp - (45 + 40));
}

// The marker is placed twice with the same numbers but as a different kind, so the margins are all
// that differs between the two cases.
TEST_F(MAR_StagePieceTest, AWarpMarkerCoversItsZoneWithMarginsAndScrollsEndlessly) {
  auto* go = engine::GameObject::Create("MAR_WarpZone");
  auto* zone = go->AddComponent<MAR_WarpZone>();
  auto* mask = engine::GameObject::Create("Mask", go);
  zone->mask = mask;
  zone->pattern =
      engine::GameObject::Create("Pattern", go)->AddComponent<engine::render::SpriteRenderer>();
  struct Case {
    int kind;
    // A zone of 400 by 200 is 4 by 2 units. As a respawn area its mask is 4 + 3 by 2 + 3, so 7 by
    // 5, and as a warp 4 by 2 + 4, so 4 by 6. The pattern adds 2 to the height, which leaves it
    // room to scroll by 2.
    engine::Vec2 maskScale, patternScale;
  };
  // A respawn area stands out 3 on each axis; a warp 4 in height only; the pattern 2 taller.
  const Case cases[] = {{SO::Respawn, {7, 5}, {7, 7}}, {SO::Warp, {4, 6}, {4, 8}}};
  for (const Case& k : cases) {
    // Switched off first to show that Reset switches the marker on.
    go->SetActive(false);
    zone->Reset({k.kind, 150, -250, 400, 200, 90, 100, 1}, false);
    EXPECT_TRUE(go->ActiveSelf());
    engine::Vec3 m = mask->transform().LocalScale();
    EXPECT_EQ((engine::Vec2{m.x, m.y}), k.maskScale) << k.kind;
    EXPECT_EQ(zone->pattern->size, k.patternScale) << k.kind;
    EXPECT_FLOAT_EQ(go->transform().Position().x, 1.5f);
    EXPECT_FLOAT_EQ(go->transform().LocalEulerAngles().z, 90);
    // Each Reset puts the pattern back at its starting height of 1.
    EXPECT_FLOAT_EQ(zone->pattern->transform().LocalPosition().y, 1);
  }
  // One unit a second down, lifted by 2 on reaching -1.
  Step(45);
  EXPECT_NEAR(zone->pattern->transform().LocalPosition().y, -0.5f, 0.01f);
  // After 15 more frames it reaches -1 and is lifted to 1, and the last 5 take it down to 5/6.
  Step(20);
  EXPECT_NEAR(zone->pattern->transform().LocalPosition().y, 5.0f / 6, 0.01f);
  // Another second brings it from 5/6 to -1/6, with no lift on the way.
  Step(30);
  EXPECT_NEAR(zone->pattern->transform().LocalPosition().y, -1.0f / 6, 0.01f);
}

}  // namespace
}  // namespace martial::testing
