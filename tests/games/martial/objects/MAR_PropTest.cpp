/*
 * Checks what props do when struck, charged, lit or blown up, and that both clients of a room
 * agree on it. Each test makes its objects through the master, acts on the master's copy inside In
 * and then steps the rig until the other client shows the result. Contacts are mostly built by
 * hand and passed to the prop, which makes the damage exact. Where nothing is meant to happen
 * there is no state to wait for, so the test steps a fixed number of frames and checks that the
 * state is unchanged.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "games/martial/objects/MAR_ObjectsRoom.h"
#include "games/martial/objects/MAR_Prop.h"
#include "games/martial/objects/MAR_PropBomb.h"
#include "games/martial/objects/MAR_PropSpikeBall.h"

namespace martial::testing {
namespace {

using engine::Color;

class MAR_PropTest : public MAR_ObjectsRoom {
 protected:
  // The tests act on client m, the master, and watch client c. Taking 1 - m as the other one holds
  // only for a room of two.
  void SetUp() override {
    ASSERT_TRUE(Start(2));
    m = static_cast<size_t>(MasterIndex());
    c = 1 - m;
  }
  // The team colours at 80 % in every channel, or the neutral grey.
  static Color Charged(Color team) {
    return {team.r * 0.8f, team.g * 0.8f, team.b * 0.8f, team.a * 0.8f};
  }

  size_t m = 0, c = 1;
};

// The box is charged for team 1 and the puppet is of team 2, so the contact counts as a hit. The
// charge is spent in that same call on the master and must then be gone on the other client too.
TEST_P(MAR_PropTest, AChargedBoxHurtsAPuppetOfAnotherTeamAndTurnsNeutralEverywhere) {
  struct Case {
    int hScale;
    engine::Vec2 boxV, puppetV;
    // The second case gives 1.5 x 50 = 75 plus the speed of (4, 3), which is 5, so 80. The third
    // gives 0.8 x 50 = 40 plus 5 - (-2.5) = 7.5, so 47.5, cut down to 47. It shows that the speed
    // is relative and that the sum is rounded down.
    int damage;
  };
  // floor(scale x 50 + relative speed)
  const Case cases[] = {
      {100, {6, 0}, {0, 0}, 56}, {150, {4, 3}, {0, 0}, 80}, {80, {5, 0}, {-2.5f, 0}, 47}};
  // Each case is played 10 units further on, clear of the box and puppet that the earlier ones
  // left behind.
  float x = 0;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.damage);
    int32_t box = CreateObject(MAR_ObjectTemplates::PropBox, {x, 0}, k.hScale);
    int32_t target = CreatePuppet(1, {x + 2, 0});  // team 2
    x += 10;
    In(*P(m).member, [&] {
      auto* prop = Object<MAR_Prop>(m, box);
      auto* puppet = Object<MAR_Puppet>(m, target);
      prop->body->SetVelocity(k.boxV);
      prop->Reset(1);
      EXPECT_EQ(prop->spriteRenderer->color, Charged({1, 0, 0, 1}));
      prop->OnCollisionEnter2D(
          Contact(BodyCollider(prop), BodyCollider(puppet), k.boxV, k.puppetV));
      EXPECT_EQ(prop->Team(), 0);
    });
    ASSERT_TRUE(rig.RunUntil([&] { return Bar(c, target).hp < MAR_Puppet::MaxHp; }));
    // The bar on the other client may drop before the box's new state gets there, so two more
    // frames are run before the two are compared.
    rig.Step(2);
    for (size_t i : {m, c}) {
      EXPECT_EQ(Object<MAR_Prop>(i, box)->Team(), 0);
      EXPECT_EQ(Bar(i, target).hp, MAR_Puppet::MaxHp - k.damage) << "client " << i;
      EXPECT_EQ(Object<MAR_Prop>(i, box)->spriteRenderer->color, MAR_Prop::NeutralColor);
    }
    // The hit burst shows the team that struck, on both clients.
    ASSERT_TRUE(rig.RunUntil([&] { return !_worlds[c].Effects("MAR_ParticleHit").empty(); }));
    for (size_t i : {m, c}) {
      auto hits = _worlds[i].Effects("MAR_ParticleHit");
      ASSERT_FALSE(hits.empty());
      // Bursts of earlier cases may still be alive, so the newest one is looked at.
      EXPECT_EQ(hits.back()->GetComponent<engine::render::WorldParticleSystem>()->startColor,
                (Color{1, 0, 0, 1}));
    }
  }
}

// Role 1 is of team 2, the team the box is charged for. The contact must cost neither the puppet
// its health nor the box its charge, and after that speed alone decides how long the charge lasts.
TEST_P(MAR_PropTest, ABoxOfThePuppetsOwnTeamDoesNothingAndStaysChargedUntilItSlows) {
  int32_t box = CreateObject(MAR_ObjectTemplates::PropBox, {0, 0});
  int32_t mate = CreatePuppet(1, {0, 6});  // team 2
  In(*P(m).member, [&] {
    auto* prop = Object<MAR_Prop>(m, box);
    prop->Reset(2);
    prop->body->SetVelocity({8, 0});
    prop->OnCollisionEnter2D(
        Contact(BodyCollider(prop), BodyCollider(Object<MAR_Puppet>(m, mate)), {8, 0}));
  });
  rig.Step(3);
  for (size_t i : {m, c}) {
    EXPECT_EQ(Bar(i, mate).hp, MAR_Puppet::MaxHp);
    EXPECT_EQ(Object<MAR_Prop>(i, box)->Team(), 2);
    EXPECT_EQ(Object<MAR_Prop>(i, box)->spriteRenderer->color, Charged({0, 0, 1, 1}));
  }
  // The charge holds at 3.5 and is lost at 2.9, so the two speeds close in on the limit from both
  // sides.
  In(*P(m).member, [&] { Object<MAR_Prop>(m, box)->body->SetVelocity({3.5f, 0}); });
  rig.Step(3);
  EXPECT_EQ(Object<MAR_Prop>(c, box)->Team(), 2);
  In(*P(m).member, [&] { Object<MAR_Prop>(m, box)->body->SetVelocity({2.9f, 0}); });
  ASSERT_TRUE(rig.RunUntil([&] { return Object<MAR_Prop>(c, box)->Team() == 0; }, 10));
  EXPECT_EQ(Object<MAR_Prop>(m, box)->Team(), 0);
}

// The fuse lasts 3 s. The test follows a bomb from being lit, through a second strike that must
// not restart the fuse, to the explosion and its return.
TEST_P(MAR_PropTest, ABombStruckTwiceKeepsItsFirstFuseAndExplodesOnEveryClient) {
  int32_t id = CreateObject(MAR_ObjectTemplates::PropBomb, {0, 0});
  In(*P(m).member, [&] { Object<MAR_PropBomb>(m, id)->Reset(1); });
  ASSERT_TRUE(rig.RunUntil([&] { return Object<MAR_PropBomb>(c, id)->IsBurning(); }));
  // One second of the fuse burns here, which leaves 3 - 1 = 2.
  rig.Step(kFps);
  float left = Object<MAR_PropBomb>(m, id)->time;
  EXPECT_NEAR(left, 2, 0.1f);
  In(*P(m).member, [&] { Object<MAR_PropBomb>(m, id)->Reset(2); });
  rig.Step(1);
  for (size_t i : {m, c}) {
    auto* bomb = Object<MAR_PropBomb>(i, id);
    // Had the second strike restarted the fuse, the time would be back near 3 and not below what
    // was left before.
    EXPECT_LT(bomb->time, left);
    EXPECT_EQ(bomb->Team(), 0);  // a bomb never holds a charge
    EXPECT_TRUE(bomb->circle->Enabled());
  }
  // About 2 s of the fuse are left, so a limit of 3 s leaves room for the message to reach the
  // other client.
  ASSERT_TRUE(
      rig.RunUntil([&] { return !Object<MAR_PropBomb>(c, id)->IsCollisionEnabled(); }, kFps * 3));
  for (size_t i : {m, c}) {
    auto* bomb = Object<MAR_PropBomb>(i, id);
    EXPECT_FALSE(bomb->IsBurning());
    EXPECT_FALSE(bomb->IsVisible());
    EXPECT_FALSE(bomb->circle->Enabled());
    // Exactly one: a client must not show the blast a second time when it learns of it from the
    // owner.
    EXPECT_EQ(_worlds[i].Effects("MAR_ParticleExplosion").size(), 1u) << "client " << i;
  }
  // It comes back unlit at the respawn area after the 2 s move.
  ASSERT_TRUE(
      rig.RunUntil([&] { return Object<MAR_PropBomb>(c, id)->IsCollisionEnabled(); }, kFps * 3));
  for (size_t i : {m, c}) {
    auto* bomb = Object<MAR_PropBomb>(i, id);
    EXPECT_FALSE(bomb->IsBurning());
    EXPECT_FALSE(bomb->circle->Enabled());
    EXPECT_EQ(bomb->spriteRenderer->color, MAR_Prop::NeutralColor);
  }
  EXPECT_NEAR(Object<MAR_PropBomb>(m, id)->transform().Position().x, 30, 0.01f);
}

// The four objects stand around the origin, where the blast goes off: one bomb to the right, one
// to the left, the box above and the puppet below. The sign of each velocity then tells whether
// the push points away from the centre.
TEST_P(MAR_PropTest, ABlastKillsPuppetsPushesPropsAndLightsOnlyUnlitBombs) {
  int32_t unlit = CreateObject(MAR_ObjectTemplates::PropBomb, {1.5f, 0});
  int32_t burning = CreateObject(MAR_ObjectTemplates::PropBomb, {-1.5f, 0});
  int32_t box = CreateObject(MAR_ObjectTemplates::PropBox, {0, 2});
  int32_t victim = CreatePuppet(0, {0, -2});
  In(*P(m).member, [&] { Object<MAR_PropBomb>(m, burning)->Reset(1); });
  rig.Step(kFps);  // a second of its fuse burnt
  // The blast appears on both clients, as a bomb's explosion makes it.
  InAll([&](size_t i) {
    _worlds[i]
        .gc->InstantiateParticle(MAR_GameController::ParticleId::Explosion)
        ->transform()
        .SetPosition({0, 0, 0});
  });
  rig.Step(3);
  In(*P(m).member, [&] {
    EXPECT_GT(Object<MAR_PropBomb>(m, unlit)->body->Velocity().x, 5);
    EXPECT_LT(Object<MAR_PropBomb>(m, burning)->body->Velocity().x, -5);
    EXPECT_GT(Object<MAR_Prop>(m, box)->body->Velocity().y, 5);
    // Of 3 s, one second and three frames are gone, so about 1.9 s are left. The blast pushes a
    // burning bomb but leaves its fuse alone.
    EXPECT_NEAR(Object<MAR_PropBomb>(m, burning)->time, 2 - 3.0f / kFps, 0.05f);
  });
  for (size_t i : {m, c}) {
    EXPECT_TRUE(Object<MAR_PropBomb>(i, unlit)->IsBurning()) << "client " << i;
    // This fuse was lit by the blast three frames ago at most, so it is still close to its full 3
    // s.
    EXPECT_NEAR(Object<MAR_PropBomb>(i, unlit)->time, 3, 0.15f);
    EXPECT_EQ(Bar(i, victim).hp, 0) << "client " << i;
    // A puppet without health also stops colliding.
    EXPECT_FALSE(Object<MAR_Puppet>(i, victim)->IsCollisionEnabled());
  }
  // The chain: the burning one goes first, the newly lit one 3 s after the blast.
  ASSERT_TRUE(rig.RunUntil([&] { return !Object<MAR_PropBomb>(c, burning)->IsCollisionEnabled(); },
                           kFps * 2 + 5));
  // The first bomb had about 2 s left at the blast and this one got 3 s, so it must still be there
  // now and go off about a second later.
  EXPECT_TRUE(Object<MAR_PropBomb>(c, unlit)->IsCollisionEnabled());
  ASSERT_TRUE(rig.RunUntil([&] { return !Object<MAR_PropBomb>(c, unlit)->IsCollisionEnabled(); },
                           kFps + 8));
}

// A visit starts with the first contact and ends when the puppet leaves the ball's trigger.
// Further contacts within a visit cost nothing, and a puppet inside the trigger no longer collides
// with the ball's solid collider.
TEST_P(MAR_PropTest, ASpikeBallHurtsOncePerVisitAndLetsAPuppetThroughOnceItReachesItsTrigger) {
  int32_t id = CreateObject(MAR_ObjectTemplates::PropSpikeBall, {0, 0}, 150);
  int32_t target = CreatePuppet(1, {3, 0});
  engine::physics2d::Collider2D* trigger = nullptr;
  In(*P(m).member, [&] {
    auto* ball = Object<MAR_PropSpikeBall>(m, id);
    auto* puppet = Object<MAR_Puppet>(m, target);
    // The relative speed is 1 - (-3) = 4, and the contact point at (1, 0) lies to the right of the
    // ball's centre, which sets the direction of the pull.
    auto hit = Contact(ball->physicCollider2D.Get(), BodyCollider(puppet), {1, 0}, {-3, 0}, {1, 0});
    ball->OnCollisionEnter2D(hit);
    ball->OnCollisionEnter2D(hit);  // still touching: not again
  });
  ASSERT_TRUE(rig.RunUntil([&] { return Bar(c, target).hp < MAR_Puppet::MaxHp; }));
  // floor(1.5 x 60 + 4)
  for (size_t i : {m, c}) EXPECT_EQ(Bar(i, target).hp, MAR_Puppet::MaxHp - 94);
  In(*P(m).member, [&] {
    // The pull points from the contact at (1, 0) to the centre: leftwards.
    EXPECT_LT(Object<MAR_Puppet>(m, target)->body->Velocity().x, 0);
    auto* ball = Object<MAR_PropSpikeBall>(m, id);
    auto* puppet = Object<MAR_Puppet>(m, target);
    // Leaving the trigger ends the first visit, so the next contact hurts again. It has no speed,
    // so it costs 1.5 x 60 = 90, the second amount taken off below.
    ball->OnTriggerExit2D(*BodyCollider(puppet));
    ball->OnCollisionEnter2D(Contact(ball->physicCollider2D.Get(), BodyCollider(puppet)));
    ball->OnTriggerEnter2D(*BodyCollider(puppet));
    // This is the puppet's own collider. The pair asked about next is the ball's solid collider
    // and the puppet's.
    trigger = BodyCollider(puppet);
    EXPECT_TRUE(engine::physics2d::BodyWorld2D::Of(*P(m).member->world)
                    .GetIgnoreCollision(*ball->physicCollider2D, *trigger));
  });
  ASSERT_TRUE(rig.RunUntil([&] { return Bar(c, target).hp <= MAR_Puppet::MaxHp - 94 - 90; }));
  // A spike ball is never charged.
  In(*P(m).member, [&] { Object<MAR_PropSpikeBall>(m, id)->Reset(1); });
  rig.Step(2);
  EXPECT_EQ(Object<MAR_PropSpikeBall>(c, id)->Team(), 0);
}

// Sends the calls that only a prop's owner may make from the client that does not own it. The
// receiving master must leave box and bomb as they are and log each dropped call.
TEST_P(MAR_PropTest, OwnerOnlyCallsOfPropsFromAnotherClientAreDropped) {
  int32_t box = CreateObject(MAR_ObjectTemplates::PropBox, {0, 0});
  int32_t bomb = CreateObject(MAR_ObjectTemplates::PropBomb, {3, 0});
  std::vector<std::string> lines;
  // The handler appends to lines, which is declared first and so outlives the connection.
  engine::Connection logged = engine::Log::Listen(
      [&](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
  In(*P(c).member, [&] {
    // The call goes out through the view itself, since Reset is not what is under test. Others
    // leaves the sender out, so the master is the one client that gets it.
    Object<MAR_Prop>(c, box)->View()->Rpc("ResetExec", platform::RpcTarget::Others, {uint8_t(2)});
    Object<MAR_Prop>(c, bomb)->View()->Rpc("ExplosionExec", platform::RpcTarget::Others, {});
  });
  rig.Step(10);
  EXPECT_EQ(Object<MAR_Prop>(m, box)->Team(), 0);
  EXPECT_TRUE(Object<MAR_PropBomb>(m, bomb)->IsCollisionEnabled());
  EXPECT_TRUE(_worlds[m].Effects("MAR_ParticleExplosion").empty());
  // Two calls were sent to one receiver, so two lines are expected. Other log lines may come in
  // between and are not counted.
  int dropped = 0;
  for (const auto& line : lines)
    dropped += line.find("who does not own the object: dropped") != std::string::npos;
  EXPECT_EQ(dropped, 2);
}

INSTANTIATE_TEST_SUITE_P(Backends, MAR_PropTest, ::testing::Values(roomtest::Backend::InProcess),
                         [](const auto& info) { return roomtest::BackendName(info.param); });

}  // namespace
}  // namespace martial::testing
