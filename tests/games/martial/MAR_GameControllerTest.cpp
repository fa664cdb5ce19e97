#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRig2D.h"
#include "engine/render/CameraTargetGroup.h"
#include "games/martial/core/MAR_DummyPlayerManager.h"
#include "games/martial/core/MAR_Util.h"
#include "games/martial/world/MAR_GameController.h"
#include "games/martial/world/MAR_Role.h"
#include "support/LoggedWorld.h"

namespace martial::testing {
namespace {

// Offline: the eight dummies, the local actor 1.
struct MartialController : LoggedWorld {
  // A component of the root object made in SetUp; the fixture only borrows it.
  MAR_GameController* gc = nullptr;
  void SetUp() override {
    auto* root = engine::GameObject::Create("MAR_GameController");
    root->AddComponent<MAR_Util>();
    root->AddComponent<MAR_DummyPlayerManager>();
    gc = root->AddComponent<MAR_GameController>();
    Step();
  }
};

TEST_F(MartialController, RolesHandTheirLimbsToOneTwoThreeOrFourActors) {
  // Limbs are dealt in actor order. Two actors take two neighbouring limbs each, and of three the
  // last takes the spare limb. With no actors the limbs hold 0.
  struct Case {
    std::vector<int> actors;
    std::array<int, 4> limbs;
  } cases[] = {{{}, {0, 0, 0, 0}},
               {{5}, {5, 5, 5, 5}},
               {{5, 6}, {5, 5, 6, 6}},
               {{5, 6, 7}, {5, 6, 7, 7}},
               {{5, 6, 7, 8}, {5, 6, 7, 8}}};
  for (const auto& c : cases) {
    MAR_Role* role = gc->AddRole(0, 1, c.actors);
    EXPECT_EQ(role->limbActorNumbers, c.limbs);
  }
  // The roles added so far hold actors 5 to 8 or nobody, so the local actor 1 plays in none of
  // them.
  EXPECT_EQ(gc->GetLocalRole(), nullptr);
  // Actors 2 and 1 give limbs 2, 2, 1, 1, so the local actor holds limbs 2 and 3 but not 0. Index
  // 7 lies past the four limbs and must answer false.
  MAR_Role* mine = gc->AddRole(3, 2, {2, 1});
  gc->AddRole(1, 2, {1});
  EXPECT_EQ(gc->GetLocalRole(), mine);  // the first the local actor plays in
  EXPECT_FALSE(mine->IsPuppetOwner());
  EXPECT_TRUE(mine->IsLocalLimb(2));
  EXPECT_FALSE(mine->IsLocalLimb(0));
  EXPECT_FALSE(mine->IsLocalLimb(7));
}

TEST(MAR_Role, ALeaversLimbsGoToItsPartners) {
  // In these rows a leaver's limb goes to the remaining actor nearest in limb order: 1, 2, 3, 4
  // without 4 becomes 1, 2, 3, 3. An actor who holds no limb changes nothing.
  struct Case {
    std::array<int, 4> before;
    int leaver;
    std::array<int, 4> after;
  } cases[] = {{{1, 1, 2, 2}, 1, {2, 2, 2, 2}},
               {{1, 2, 3, 4}, 1, {2, 2, 3, 4}},
               {{1, 2, 3, 4}, 4, {1, 2, 3, 3}},
               {{1, 1, 2, 2}, 2, {1, 1, 1, 1}},
               {{1, 2, 3, 4}, 9, {1, 2, 3, 4}}};
  for (const auto& c : cases) {
    MAR_Role role(0, 1);
    role.limbActorNumbers = c.before;
    role.ReplaceActorNumber(c.leaver);
    EXPECT_EQ(role.limbActorNumbers, c.after) << c.leaver;
  }
}

TEST(MAR_GameController, CameraWeightsFallFromFullAtTwentyToNothingPastForty) {
  struct Case {
    // Between 20 and 40 the weight is 20 / d, so 30 gives two thirds and 40 still gives a half.
    // Just past 40 it drops straight to 0 with no fade.
    float d, weight;
  } cases[] = {{0, 1}, {19.9f, 1}, {20, 1}, {30, 20.0f / 30}, {40, 0.5f}, {40.01f, 0}};
  for (const auto& c : cases)
    EXPECT_FLOAT_EQ(MAR_GameController::CameraWeight(c.d), c.weight) << c.d;
}

TEST_F(MartialController, FourColoursGiveThreeGradationPairsAndBadIndexesTakeSafeColours) {
  engine::Color c0{0, 0, 0, 1}, c1{1, 0, 0, 1}, c2{0, 1, 0, 1}, c3{0, 0, 1, 1};
  gc->gradationColorList = {c0, c1, c2, c3};
  // Colour 0 is kept out of the pairs, as it is the fallback. The other three combine into (1, 2),
  // (1, 3) and (2, 3), each with the top colour first.
  gc->BuildGradationList();
  EXPECT_EQ(gc->GetGradationCount(), 3);
  EXPECT_EQ(gc->gradationList, (std::vector<std::pair<int, int>>{{1, 2}, {1, 3}, {2, 3}}));
  EXPECT_EQ(gc->SetBackgroundGradation(1).b, 1);  // (1, 3): bottom blue
  EXPECT_EQ(gc->TopColor().r, 1);
  gc->SetBackgroundGradation(7);  // past the pairs: the first
  EXPECT_EQ(gc->BottomColor().g, 1);
  // Both indexes are out of range, one above and one below, and each falls back to colour 0.
  gc->SetBackgroundGradationByColorIndex(9, -1);
  EXPECT_EQ(gc->TopColor().r, 0);
  gc->teamColorList = {c0, c1};
  EXPECT_EQ(gc->GetTeamColor(1).r, 1);
  EXPECT_EQ(gc->GetTeamColor(4).r, 0);  // past the list: team 0's
  gc->gameObject()->SetActive(false);   // switched off: the sky returns to colour 0
  EXPECT_EQ(gc->TopColor().r, 0);
  EXPECT_EQ(gc->BottomColor().b, 0);
}

TEST_F(MartialController, TheRigFramesItsWeightedGroupAndAnImpulseShakesItBriefly) {
  auto* cam = engine::GameObject::Create("Camera");
  auto* camera = cam->AddComponent<engine::render::Camera>();
  auto* group = cam->AddComponent<engine::render::CameraTargetGroup>();
  auto* rig = cam->AddComponent<engine::render::CameraRig2D>();
  rig->group = group;
  auto* a = engine::GameObject::Create("A");
  auto* b = engine::GameObject::Create("B");
  a->transform().SetPosition({-10, 0, 0});
  b->transform().SetPosition({10, 4, 0});
  // Weights 3 and 1 pull the centre towards A, three quarters of the way from B.
  group->AddMember(a, 3, 5);
  group->AddMember(b, 1, 1);
  rig->Snap();
  Step();
  engine::Vec3 p = cam->transform().Position();
  EXPECT_NEAR(p.x, -5, 1e-3);  // (3 x -10 + 10) / 4
  EXPECT_NEAR(p.y, 1, 1e-3);
  EXPECT_GE(camera->orthographicSize, 5);
  // Index 1 is B, the second member added. With A alone in the framing the centre moves to x =
  // -10.
  group->m_Targets[1].weight = 0;  // weight 0 drops a member from the framing
  rig->Snap();
  Step();
  EXPECT_NEAR(cam->transform().Position().x, -10, 1e-3);
  // ShakeAt reaches the rig through this field, so it has to be set before the call.
  gc->cameraRig = rig;
  gc->ShakeAt({0, 0}, 1);
  Step();
  EXPECT_GT(std::abs(rig->ShakeOffset().x), 0);
  Step(30);
  // The offset must return to exactly 0 and the camera to its framed place, so a shake leaves no
  // drift behind.
  EXPECT_EQ(rig->ShakeOffset().x, 0);
  EXPECT_NEAR(cam->transform().Position().x, -10, 1e-3);
}

}  // namespace
}  // namespace martial::testing

namespace martial::testing {
namespace {

TEST_F(MartialController, TheEightStandInsHaveNamesAndRoundIconsDrawnInCode) {
  auto* dummies = MAR_DummyPlayerManager::Instance();
  ASSERT_NE(dummies, nullptr);
  dummies->UseDrawnPlayers();
  EXPECT_EQ(MAR_Util::GetPlayerNickName(1), "さくら");
  EXPECT_EQ(MAR_Util::GetPlayerNickName(8), "Emma");
  // An unknown actor gets an empty name, and below a null icon, so callers must check the icon
  // before using its texture.
  EXPECT_EQ(MAR_Util::GetPlayerNickName(9), "");
  auto* util = MAR_Util::Instance();
  for (int actor = 1; actor <= 8; ++actor) {
    auto icon = util->GetPlayerIcon(actor);
    ASSERT_TRUE(icon && icon->texture) << actor;
    const auto& t = *icon->texture;
    EXPECT_EQ(t.GetPixel(0, 0).a, 0) << actor;  // round: the corners are clear
    EXPECT_EQ(t.GetPixel(t.Width() / 2, t.Height() / 4).a, 1) << actor;
  }
  // The same pixel is compared in both icons, inside the disc, to show that two players can be
  // told apart.
  EXPECT_NE(util->GetPlayerIcon(1)->texture->GetPixel(64, 30).b,
            util->GetPlayerIcon(2)->texture->GetPixel(64, 30).b);
  EXPECT_EQ(util->GetPlayerIcon(9), nullptr);
}

}  // namespace
}  // namespace martial::testing
