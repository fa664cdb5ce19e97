// The world as a player sees it: four puppets on a test stage under the sky, framed by the
// camera rig, through the headless renderer.
#include <gtest/gtest.h>

#include <string>

#include "engine/GameObject.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRig2D.h"
#include "engine/render/CameraTargetGroup.h"
#include "engine/render/GradientSky.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "games/martial/MAR_Recorders.h"
#include "games/martial/core/MAR_DummyPlayerManager.h"
#include "games/martial/core/MAR_RoomProperties.h"
#include "games/martial/core/MAR_Util.h"
#include "games/martial/world/MAR_GameController.h"
#include "games/martial/world/MAR_Puppet.h"
#include "games/martial/world/MAR_PuppetTemplate.h"
#include "games/martial/world/MAR_Stage.h"
#include "support/LoggedWorld.h"

namespace martial::testing {
namespace {

struct MartialWorldView : LoggedWorld {};

TEST_F(MartialWorldView, FourPuppetsOnATestStageUnderTheSkyFramedByTheCamera) {
  RecordingMatchController ui;
  auto* root = engine::GameObject::Create("MAR_GameController");
  root->AddComponent<MAR_Util>();
  root->AddComponent<MAR_DummyPlayerManager>()->UseDrawnPlayers();
  ui.table = root->AddComponent<MAR_RoomProperties>();
  auto* gc = root->AddComponent<MAR_GameController>();
  auto* stage = engine::GameObject::Create("Stage", root)->AddComponent<MAR_Stage>();
  stage->content = engine::GameObject::Create("Content", stage->gameObject());
  gc->stage = stage;
  gc->teamColorList = {engine::Color::White(),
                       {0.95f, 0.3f, 0.3f, 1},
                       {0.25f, 0.5f, 0.95f, 1},
                       {0.3f, 0.8f, 0.4f, 1},
                       {0.95f, 0.8f, 0.2f, 1}};
  gc->gradationColorList = {{0.9f, 0.9f, 0.9f, 1}, {0.55f, 0.8f, 1, 1}, {1, 0.85f, 0.6f, 1}};
  gc->BuildGradationList();
  auto* cam = engine::GameObject::Create("Main Camera");
  auto* camera = cam->AddComponent<engine::render::Camera>();
  cam->transform().SetPosition({0, 0, -10});
  gc->gradationMaterial = cam->AddComponent<engine::render::GradientSky>();
  gc->targetGroup = cam->AddComponent<engine::render::CameraTargetGroup>();
  gc->cameraRig = cam->AddComponent<engine::render::CameraRig2D>();
  gc->cameraRig->group = gc->targetGroup;
  gc->SetBackgroundGradation(0);
  for (uint8_t i = 0; i < 4; ++i) gc->AddRole(i, static_cast<uint8_t>(i + 1), {i + 1});
  MAR_RuleData rule;
  rule.type = MAR_GameController::RuleTypeGetStars;
  gc->currentRuleData = &rule;
  MAR_PuppetTemplate::Register();
  MAR_Util::SetRandomSeed(3);
  // A floor board for them to stand on.
  auto* floor = engine::GameObject::Create("Board", stage->content.Get());
  floor->transform().SetPosition({0, -3, 0});
  floor->transform().SetLocalScale({14, 0.6f, 1});
  auto* board = floor->AddComponent<engine::render::SpriteRenderer>();
  board->sprite = MAR_PuppetTemplate::Square();
  board->color = {0.35f, 0.3f, 0.35f, 1};
  floor->AddComponent<engine::physics2d::BoxCollider2D>();
  floor->Tag = "Environment";
  const float xs[4] = {-4.5f, -1.5f, 1.5f, 4.5f};
  for (uint8_t i = 0; i < 4; ++i) {
    auto* go = MAR_PuppetTemplate::Build(stage->content.Get());
    go->transform().SetPosition({xs[i], -1.5f, 0});
    platform::RoomValue::Array data{int32_t(-30), int32_t(30), int32_t(20), int32_t(-20), i};
    go->GetComponent<MAR_Puppet>()->Init(data);
  }
  ASSERT_EQ(ui.Count("Done"), 1);
  ASSERT_EQ(gc->targetGroup->m_Targets.size(), 4u);
  stage->SetFreeze(false);
  gc->OnLimbArcPressed(1, 20, 80);  // every puppet throws its right hand
  gc->cameraRig->Snap();
  Step(3);

  engine::render::HeadlessRenderer renderer(1080, 1920);
  ASSERT_TRUE(renderer.Ok());
  auto picture = renderer.Render(world);
  ASSERT_TRUE(picture);
  picture->SavePNG(OutputPath("martial_world_four_puppets.png"));
  // The sky: its top colour at the top, the bottom colour at the foot.
  engine::Color top = picture->GetPixel(540, 2), bottom = picture->GetPixel(540, 1917);
  EXPECT_NEAR(top.r, 0.55f, 0.05f);
  EXPECT_NEAR(bottom.b, 0.6f, 0.05f);
  // The framing holds every puppet: each body's centre shows its team's colour.
  for (uint8_t i = 0; i < 4; ++i) {
    engine::Vec3 p = gc->GetPuppetByRoleIndex(i)->transform().Position();
    engine::Vec2 s = camera->WorldToScreenPoint({p.x + 0.45f, p.y, 0});
    int x = static_cast<int>(s.x), y = 1919 - static_cast<int>(s.y);
    ASSERT_GE(x, 0);
    ASSERT_LT(x, 1080);
    engine::Color c = picture->GetPixel(x, y);
    engine::Color team = gc->GetTeamColor(i + 1);
    EXPECT_NEAR(c.r, team.r, 0.1f) << int(i);
    EXPECT_NEAR(c.b, team.b, 0.1f) << int(i);
  }
}

}  // namespace
}  // namespace martial::testing
