// The world as a player sees it: four puppets on a test stage under the sky, framed by the
// camera rig, through the headless renderer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/GameObject.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRig2D.h"
#include "engine/render/CameraTargetGroup.h"
#include "engine/render/GradientSky.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "games/martial/MAR_Recorders.h"
#include "games/martial/MAR_WorldRig.h"
#include "games/martial/core/MAR_DummyPlayerManager.h"
#include "games/martial/core/MAR_RoomProperties.h"
#include "games/martial/core/MAR_Util.h"
#include "games/martial/objects/MAR_WorldAssets.h"
#include "games/martial/world/MAR_GameController.h"
#include "games/martial/world/MAR_Puppet.h"
#include "games/martial/world/MAR_PuppetTemplate.h"
#include "games/martial/world/MAR_Stage.h"
#include "games/martial/world/MAR_StageObject.h"
#include "games/martial/world/MAR_WorldLabel.h"
#include "support/LoggedWorld.h"

namespace martial::testing {
namespace {

struct MartialWorldView : LoggedWorld {
  // The world as the headless renderer draws it for a 1080 x 1920 screen, written to `file`;
  // none when it could not draw.
  engine::render::TexturePtr Picture(const std::string& file) {
    engine::render::HeadlessRenderer renderer(1080, 1920);
    if (!renderer.Ok()) return nullptr;
    engine::render::TexturePtr picture = renderer.Render(world);
    if (picture) picture->SavePNG(OutputPath(file));
    return picture;
  }
};

TEST_F(MartialWorldView, FourPuppetsOnATestStageUnderTheSkyFramedByTheCamera) {
  RecordingMatchController ui;
  OfflineController rig = BuildOfflineController(ui, true);
  MAR_GameController* gc = rig.gc;
  MAR_Stage* stage = rig.stage;
  stage->content = engine::GameObject::Create("Content", stage->gameObject());
  UseFourTeamColours(*gc);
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

  auto picture = Picture("martial_world_four_puppets.png");
  ASSERT_TRUE(picture);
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

std::string StageTable() {
  const char* dir = std::getenv("KESTRONA_ASSETS");
  std::ifstream in(std::string(dir ? dir : "assets") + "/content/data/MAR/MARStageData.json",
                   std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A stage of the content built by the stage builder for four, its random places filled with
// the content's props and stars, its puppets set up by the
// controller, a world label over the own puppet; the icons show round through their masks.
TEST_F(MartialWorldView, AContentStageBuiltForFourWithItsPuppetsAndALabel) {
  RecordingMatchController ui;
  OfflineController rig = BuildOfflineController(ui, true);
  MAR_GameController* gc = rig.gc;
  MAR_Stage* stage = rig.stage;
  stage->stageDataJson = StageTable();
  UseFourTeamColours(*gc);
  auto* cam = engine::GameObject::Create("Main Camera");
  auto* camera = cam->AddComponent<engine::render::Camera>();
  cam->transform().SetPosition({0, 0, -10});
  gc->Launch();  // the sky and the rig join the main camera
  ASSERT_TRUE(gc->cameraRig);
  gc->SetBackgroundGradation(0);
  for (uint8_t i = 0; i < 4; ++i) gc->AddRole(i, static_cast<uint8_t>(i + 1), {i + 1});
  // The content's rule 2: its random places take stars, a box, a barrel and a bomb.
  MAR_WorldAssets::Register();
  MAR_RuleData rule{2, MAR_GameController::RuleTypeGetStars, 2, 60, {10, 10, 100, 101, 102}, true};
  MAR_Util::SetRandomSeed(5);
  gc->Standby(&rule, {0, 1, 2, 3});
  ASSERT_EQ(ui.Count("Done"), 1);
  int props = 0, stars = 0;
  for (auto* so : stage->content->GetComponentsInChildren<MAR_StageObject>()) {
    props +=
        so->objectId >= MAR_StageObject::PropBox && so->objectId <= MAR_StageObject::PropSpikeBall;
    stars += so->objectId == MAR_StageObject::ItemStar;
  }
  EXPECT_GT(props + stars, 0);
  MAR_Puppet* own = gc->myPuppet.Get();
  ASSERT_NE(own, nullptr);
  engine::Vec3 p = own->transform().Position();
  auto* label = MAR_WorldLabel::Create(stage->content.Get(), "+3", 0.6f, 2, engine::Color::White(),
                                       {0.2f, 0.1f, 0.3f, 1});
  label->gameObject()->Parent()->transform().SetPosition({p.x, p.y + 1.2f, 0});
  gc->Go();
  gc->OnLimbArcPressed(2, -60, 90);
  gc->cameraRig->Snap();
  Step(3);

  auto picture = Picture("martial_stage_two_for_four.png");
  ASSERT_TRUE(picture);
  auto at = [&](engine::Vec3 w) {
    engine::Vec2 s = camera->WorldToScreenPoint(w);
    return picture->GetPixel(static_cast<int>(s.x), 1919 - static_cast<int>(s.y));
  };
  // A board of the layout shows its stone colour at its centre.
  bool stone = false;
  for (auto* so : stage->content->GetComponentsInChildren<MAR_StageObject>())
    if (so->objectId == MAR_StageObject::Board) {
      engine::Color c = at(so->transform().Position());
      stone = stone || (std::fabs(c.r - 0.36f) < 0.05f && std::fabs(c.b - 0.45f) < 0.05f);
    }
  EXPECT_TRUE(stone);
  // The label's outline inks the sky above the own puppet.
  int ink = 0;
  for (float dx = -0.4f; dx <= 0.4f; dx += 0.02f) {
    engine::Color c = at({p.x + dx, p.y + 1.2f, 0});
    if (c.r < 0.4f && c.g < 0.3f) ++ink;
  }
  EXPECT_GT(ink, 3);
  // The icon is cut round: the corner of its square shows the body, not the picture.
  float half = own->iconMask->transform().LocalScale().x / 2;
  engine::Color body =
      at(own->transform().LocalToWorld().MultiplyPoint({half * 0.8f, half * 0.8f, 0}));
  engine::Color team = gc->GetTeamColor(own->role->team);
  EXPECT_NEAR(body.r, team.r, 0.1f);
  EXPECT_NEAR(body.g, team.g, 0.1f);
}

// The climb-down stage of the content, 40 units down: the walls beside the own puppet and the
// boards drawn ahead of it, in the camera's view.
TEST_F(MartialWorldView, TheClimbDownStageFollowsThePuppetDown) {
  RecordingMatchController ui;
  OfflineController rig = BuildOfflineController(ui, true);
  MAR_GameController* gc = rig.gc;
  MAR_Stage* stage = rig.stage;
  stage->stageDataJson = StageTable();
  gc->teamColorList = {engine::Color::White(), {0.95f, 0.3f, 0.3f, 1}};
  gc->gradationColorList = {
      {0.9f, 0.9f, 0.9f, 1}, {0.62f, 0.93f, 0.8f, 1}, {0.78f, 0.68f, 0.98f, 1}};
  gc->BuildGradationList();
  auto* cam = engine::GameObject::Create("Main Camera");
  auto* camera = cam->AddComponent<engine::render::Camera>();
  cam->transform().SetPosition({0, 0, -10});
  MAR_WorldAssets::Register();
  gc->Launch();
  gc->SetBackgroundGradation(0);
  gc->AddRole(0, 1, {1});
  MAR_RuleData rule{1001, MAR_GameController::RuleTypeClimbDown, 1001, 60, {}, false};
  MAR_Util::SetRandomSeed(8);
  gc->Standby(&rule, {0});
  auto deliver = [&] {
    while (!ui.events.empty()) {
      auto e = ui.events.front();
      ui.events.erase(ui.events.begin());
      gc->CreateStageObject(e.payload);
    }
  };
  deliver();
  gc->Go();
  MAR_Puppet* own = gc->myPuppet.Get();
  ASSERT_NE(own, nullptr);
  own->SetIsKinematic(true);
  for (float y = 0; y > -40; y -= 0.5f) {
    own->transform().SetPosition({0, y, 0});
    Step();
    deliver();
  }
  gc->cameraRig->Snap();
  Step(2);
  auto picture = Picture("martial_climb_down.png");
  ASSERT_TRUE(picture);
  EXPECT_EQ(ui.table->Meter(), 39);
  // The camera frames the puppet (a radius of 5); the boards in view show stone.
  int seen = 0;
  for (const auto& board : stage->climbDownObjectList) {
    if (!board) continue;
    // The board's point nearest the middle of the stage.
    engine::Vec3 c = board->transform().Position();
    auto* box = board->GetComponent<engine::physics2d::BoxCollider2D>();
    float half = box ? box->size.x / 2 - 0.1f : 0;
    engine::Vec2 s = camera->WorldToScreenPoint({std::clamp(0.0f, c.x - half, c.x + half), c.y, 0});
    if (s.x < 0 || s.x >= 1080 || s.y < 0 || s.y >= 1920) continue;
    engine::Color ink = picture->GetPixel(static_cast<int>(s.x), 1919 - static_cast<int>(s.y));
    EXPECT_NEAR(ink.r, 0.36f, 0.05f);
    ++seen;
  }
  EXPECT_GE(seen, 2);
  // The walls came down with the puppet.
  EXPECT_FLOAT_EQ(stage->climbDownWalls->transform().Position().y, own->transform().Position().y);
  ASSERT_FALSE(stage->climbDownObjectList.empty());
}

}  // namespace
}  // namespace martial::testing
