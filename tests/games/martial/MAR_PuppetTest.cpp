/*
 * Exercises puppets offline: how they join the match, shoot their limbs, deal and take damage, and
 * leave and re-enter the field. The fixture builds the controller, stage and two roles, and Make
 * then creates a puppet and initialises it for one of them. Hits are delivered by calling the
 * hitter's collision handler directly, so they do not depend on the physics bringing bodies
 * together. Results are read from the puppets, the recorded bars and the recorded sounds, and
 * stepping the world drives whatever takes time.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Collision2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "games/martial/MAR_Recorders.h"
#include "games/martial/core/MAR_DummyPlayerManager.h"
#include "games/martial/core/MAR_RoomProperties.h"
#include "games/martial/core/MAR_Util.h"
#include "games/martial/world/MAR_GameController.h"
#include "games/martial/world/MAR_Puppet.h"
#include "games/martial/world/MAR_PuppetHandFoot.h"
#include "games/martial/world/MAR_PuppetLimb.h"
#include "games/martial/world/MAR_PuppetTemplate.h"
#include "games/martial/world/MAR_Stage.h"
#include "games/martial/world/MAR_StageObject.h"
#include "support/LoggedWorld.h"

namespace martial::testing {
namespace {

using engine::physics2d::Collision2D;

// Offline (every puppet owned here, the local actor 1): two roles, their puppets built from
// the template drawn in code, a recording match controller, a respawn area at (5, 5).
struct MartialPuppets : LoggedWorld {
  RecordingMatchController ui;
  MAR_GameController* gc = nullptr;
  MAR_Stage* stage = nullptr;
  MAR_RuleData rule;
  std::vector<std::string> sounds;
  engine::Connection soundConnection;

  void SetUp() override {
    auto* root = engine::GameObject::Create("MAR_GameController");
    root->AddComponent<MAR_Util>();
    root->AddComponent<MAR_DummyPlayerManager>();
    ui.table = root->AddComponent<MAR_RoomProperties>();
    gc = root->AddComponent<MAR_GameController>();
    stage = engine::GameObject::Create("Stage", root)->AddComponent<MAR_Stage>();
    stage->content = engine::GameObject::Create("Content", stage->gameObject());
    // With width and height 0 the respawn point is exactly (5, 5), so positions can be compared
    // without allowing for a random spot.
    stage->respawnSODList = {{MAR_StageObject::Respawn, 500, 500, 0, 0, 0, 100, 0}};
    gc->stage = stage;
    gc->teamColorList = {engine::Color::White(), {1, 0, 0, 1}, {0, 0, 1, 1}};
    // Role index, team, actor numbers: role 0 is played by actor 1 on team 1, and role 1 by actor
    // 2 on team 2.
    gc->AddRole(0, 1, {1});
    gc->AddRole(1, 2, {2});
    rule.type = MAR_GameController::RuleTypeGetStars;
    // The controller keeps the address, so a test can change rule.type later and the next puppet
    // sees it.
    gc->currentRuleData = &rule;
    soundConnection = gc->OnPlay2DSE.Connect(
        [this](const std::string& name, engine::Vec2, float, float) { sounds.push_back(name); });
    MAR_PuppetTemplate::Register();
    // A fixed seed makes the chance turns the same on each run.
    MAR_Util::SetRandomSeed(7);
    Step();
  }

  MAR_Puppet* Make(uint8_t role, engine::Vec2 at, std::vector<int> angles = {-45, 45, 45, -45}) {
    auto* go = MAR_PuppetTemplate::Build(stage->content.Get());
    go->transform().SetPosition({at.x, at.y, 0});
    auto* puppet = go->GetComponent<MAR_Puppet>();
    // Init expects the four limb angles first and the role index last, with the integer types used
    // here.
    platform::RoomValue::Array data;
    for (int a : angles) data.emplace_back(int32_t(a));
    data.emplace_back(role);
    puppet->Init(data);
    // Puppets have to be released before a push can move them.
    puppet->SetIsKinematic(false);
    return puppet;
  }
  // The cast holds because the recording controller hands out no other type of bar.
  RecordingHpBar& Bar(MAR_Puppet* p) { return *static_cast<RecordingHpBar*>(p->uihp.Get()); }

  // A contact of a's hitter on collider `other`, as the physics reports it.
  static void Touch(MAR_Puppet* a, uint8_t limb, engine::physics2d::Collider2D* other) {
    auto* hitter = a->GetLimb(limb)->handFoot.Get();
    Collision2D c;
    // Here collider is the hitter's own and otherCollider is what it struck; swapping them would
    // make the hitter strike itself.
    c.collider = hitter->GetComponent<engine::physics2d::Collider2D>();
    c.otherCollider = other;
    hitter->OnCollisionEnter2D(c);
  }
};

TEST_F(MartialPuppets, InitialisedPuppetsRegisterTakeTheirBarsAndReadyActsOnceAtTheLast) {
  MAR_Puppet* a = Make(0, {0, 0});
  // Two roles exist, so the first puppet alone must not complete the match setup; the second one
  // does.
  EXPECT_EQ(ui.Count("Done"), 0);
  MAR_Puppet* b = Make(1, {3, 0});
  EXPECT_EQ(ui.Count("Done"), 1);
  EXPECT_EQ(gc->myPuppet.Get(), a);  // the local actor 1 plays role 0
  EXPECT_EQ(gc->GetPuppetByActorNumber(2), b);
  EXPECT_EQ(gc->GetPuppetByRoleIndex(1), b);
  EXPECT_EQ(Bar(a).calls.front(), "init 200 1");
  EXPECT_TRUE(Bar(b).active);
  EXPECT_FLOAT_EQ(a->GetLimb(1)->transform().LocalEulerAngles().z, 45);
  // Calling Ready again must not announce Done a second time.
  gc->Ready();
  EXPECT_EQ(ui.Count("Done"), 1);
  // A role index that names no role leaves the puppet alone.
  auto* stray = MAR_PuppetTemplate::Build(nullptr)->GetComponent<MAR_Puppet>();
  // Four angles and role 9, while only roles 0 and 1 were added.
  stray->Init({int32_t(0), int32_t(0), int32_t(0), int32_t(0), uint8_t(9)});
  EXPECT_FALSE(stray->IsInitialised());
  EXPECT_TRUE(Logged("MAR_Puppet.Init: role index 9 names no role"));
}

TEST_F(MartialPuppets, TheOwnerTurnsNewPuppetsByChanceExceptInTheTutorial) {
  MAR_Puppet* a = Make(0, {0, 0});
  float turned = a->transform().LocalEulerAngles().z;
  rule.type = MAR_GameController::RuleTypeTutorial;
  MAR_Puppet* b = Make(1, {3, 0});
  EXPECT_EQ(b->transform().LocalEulerAngles().z, 0);
  // The turn is a whole number of degrees. Its size is left open, since chance may also give 0.
  EXPECT_EQ(turned, std::floor(turned));
}

TEST_F(MartialPuppets, OnlyAStrongerPressArmsTheHitterAndOnlyByTheDifference) {
  MAR_Puppet* a = Make(0, {0, 0});
  MAR_PuppetLimb* limb = a->GetLimb(0);
  limb->Shoot(30, 0);
  EXPECT_FLOAT_EQ(limb->transform().LocalEulerAngles().z, 30);
  EXPECT_EQ(limb->handFoot->Power(), 0);
  // The limb was at rest, so the hitter gets the full difference, 60 - 0.
  limb->Shoot(10, 60);
  EXPECT_FLOAT_EQ(limb->handFoot->Power(), 60);
  limb->Shoot(20, 40);  // weaker: it only turns
  EXPECT_FLOAT_EQ(limb->transform().LocalEulerAngles().z, 20);
  EXPECT_FLOAT_EQ(limb->handFoot->Power(), 60);
  Step(6);  // 0.2 s: stretch 60 -> 40, hitter 60 -> 0
  EXPECT_NEAR(limb->stretchPower, 40, 0.5f);
  EXPECT_EQ(limb->handFoot->Power(), 0);
  // The stretch has fallen to 40, so a press of 50 arms the hitter with 50 - 40 = 10.
  limb->Shoot(20, 50);
  EXPECT_NEAR(limb->handFoot->Power(), 10, 0.5f);
  // The hitter reaches the limb's length on its side at the next update.
  limb->UpdateHandFootPosition();
  float length =
      limb->stretchMin + limb->stretchPower / 100 * (limb->stretchMax - limb->stretchMin);
  // Negative because limb 0 reaches out along its negative x axis.
  EXPECT_FLOAT_EQ(limb->handFoot->transform().LocalPosition().x, -length);
}

TEST_F(MartialPuppets, AHitDamagesAPuppetOnceAndPushesItWithGainTwelve) {
  MAR_Puppet* a = Make(0, {0, 0});
  MAR_Puppet* b = Make(1, {3, 0});
  a->GetLimb(1)->Shoot(0, 50);
  // Read before the contact, while the hitter still holds the power of the shot.
  float p = a->GetLimb(1)->handFoot->Power();
  auto* bodyCollider = b->GetComponent<engine::physics2d::Collider2D>();
  auto* handCollider = b->GetLimb(0)->handFoot->GetComponent<engine::physics2d::Collider2D>();
  Touch(a, 1, bodyCollider);
  Touch(a, 1, handCollider);  // another collider of the same puppet: no second hit
  Touch(a, 1, bodyCollider);
  // Damage is 70 percent of the power, rounded down: a power of 50 gives 35 and leaves the bar at
  // 165.
  int expected = static_cast<int>(std::floor(p * 70 / 100));
  EXPECT_EQ(Bar(b).calls,
            (std::vector<std::string>{"init 200 2", "on", "damage " + std::to_string(expected),
                                      "set " + std::to_string(200 - expected) + " 0.2"}));
  // The angle is taken from the hitter instead of the 0 passed to Shoot, because Init may have
  // turned the whole puppet.
  int shot = a->GetLimb(1)->handFoot->ShootAngle();
  engine::Vec2 v = b->body->Velocity();
  // The push follows the damage, not the power: 35 / 100 * 12 = 4.2.
  float k = static_cast<float>(expected) / 100 * 12;
  EXPECT_NEAR(v.x, std::cos(shot * 3.14159265f / 180) * k, 1e-3);
  EXPECT_NEAR(v.y, std::sin(shot * 3.14159265f / 180) * k, 1e-3);
  EXPECT_EQ(sounds.back().substr(0, 6), "Se_Hit");
}

TEST_F(MartialPuppets, AWallRecoilsTheShooterAndAKillingBlowPushesNothing) {
  MAR_Puppet* a = Make(0, {0, 0});
  MAR_Puppet* b = Make(1, {3, 0});
  auto* wall = engine::GameObject::Create("Wall");
  wall->Tag = "Environment";
  auto* wallCollider = wall->AddComponent<engine::physics2d::BoxCollider2D>();
  a->GetLimb(1)->Shoot(0, 50);
  int shot = a->GetLimb(1)->handFoot->ShootAngle();
  Touch(a, 1, wallCollider);
  // The recoil uses the whole power, 50 / 100 * 18 = 9, and points opposite to the shot.
  float k = 50.0f / 100 * 18;
  EXPECT_NEAR(a->body->Velocity().x, std::cos((shot + 180) * 3.14159265f / 180) * k, 1e-3);
  EXPECT_EQ(sounds.back(), "Se_Swish");

  // A power of 100 deals 70, far more than the 20 left, so this is a killing blow and the bar
  // stops at 0.
  Bar(b).hp = 20;
  a->GetLimb(0)->Shoot(180, 100);
  Touch(a, 0, b->GetComponent<engine::physics2d::Collider2D>());
  EXPECT_EQ(b->GetHp(), 0);
  EXPECT_TRUE(b->IsKinematic());
  EXPECT_FALSE(b->IsCollisionEnabled());
  EXPECT_EQ(b->body->Velocity().x, 0);
  EXPECT_EQ(b->DeadCount(), 1);
}

TEST_F(MartialPuppets, AFieldOutAtEightyOrLessDiesAndBlinksAboveThatRespawnsAtOnce) {
  Make(0, {0, 0});
  MAR_Puppet* b = Make(1, {3, 0});
  auto* field = engine::GameObject::Create("Field");
  field->Tag = "FieldArea";
  auto* area = field->AddComponent<engine::physics2d::BoxCollider2D>();
  area->isTrigger = true;
  b->OnTriggerExit2D(*area);
  // Leaving the field costs 80 points, so 200 becomes 120 and the puppet lives.
  EXPECT_FLOAT_EQ(b->GetHp(), 120);
  EXPECT_EQ(b->DeadCount(), 0);
  EXPECT_FALSE(b->IsCollisionEnabled());
  b->OnTriggerExit2D(*area);  // already off: nothing more
  EXPECT_FLOAT_EQ(b->GetHp(), 120);
  ASSERT_TRUE(StepUntil([&] { return b->IsCollisionEnabled(); }, 90));
  EXPECT_NEAR(b->transform().Position().x, 5, 1e-3);

  // The boundary itself: 80 - 80 is 0, which counts as a death.
  Bar(b).hp = 80;
  b->OnTriggerExit2D(*area);
  EXPECT_EQ(b->GetHp(), 0);
  EXPECT_EQ(b->DeadCount(), 1);
  // The puppet is hidden after two frames and shown again after three more, while its collision
  // stays off until the respawn.
  Step(2);
  EXPECT_FALSE(b->IsVisible());  // blinking
  Step(3);
  EXPECT_TRUE(b->IsVisible());
  ASSERT_TRUE(StepUntil([&] { return b->IsCollisionEnabled(); }, 120));
  EXPECT_FLOAT_EQ(b->GetHp(), 200);  // refilled on the way back
}

TEST_F(MartialPuppets, OneOfflinePressShootsTheSameLimbOfEveryPuppetUnlessFrozen) {
  MAR_Puppet* a = Make(0, {0, 0});
  MAR_Puppet* b = Make(1, {3, 0});
  // Limb 2, angle 200, power 70. Both puppets respond, although they belong to different actors.
  gc->OnLimbArcPressed(2, 200, 70);
  EXPECT_FLOAT_EQ(a->GetLimb(2)->stretchPower, 70);
  EXPECT_FLOAT_EQ(b->GetLimb(2)->stretchPower, 70);
  EXPECT_FLOAT_EQ(b->GetLimb(2)->transform().LocalEulerAngles().z, 200);
  stage->SetFreeze(true);
  // Limb 3 has not been pressed before, so a stretch of 0 shows that the press was ignored.
  gc->OnLimbArcPressed(3, 10, 90);
  EXPECT_EQ(a->GetLimb(3)->stretchPower, 0);
  EXPECT_TRUE(a->IsKinematic());
}

}  // namespace
}  // namespace martial::testing
