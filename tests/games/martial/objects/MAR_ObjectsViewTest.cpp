// The world's objects as a player sees them, through the headless renderer.
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/physics2d/BodyWorld2D.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/GradientSky.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "frame/content/AssetManager.h"
#include "games/martial/MAR_Recorders.h"
#include "games/martial/core/MAR_DummyPlayerManager.h"
#include "games/martial/core/MAR_RoomProperties.h"
#include "games/martial/core/MAR_Util.h"
#include "games/martial/objects/MAR_ObjectTemplates.h"
#include "games/martial/objects/MAR_PopLabel.h"
#include "games/martial/objects/MAR_Prop.h"
#include "games/martial/objects/MAR_PropBomb.h"
#include "games/martial/objects/MAR_WorldAssets.h"
#include "games/martial/world/MAR_GameController.h"
#include "games/martial/world/MAR_PuppetTemplate.h"
#include "games/martial/world/MAR_Stage.h"
#include "games/martial/world/MAR_StageObject.h"
#include "support/LoggedWorld.h"

namespace martial::testing {
namespace {

struct MAR_ObjectsViewTest : LoggedWorld {};

// Builds a small scene offline, steps it a few frames, renders it and samples pixels at the
// objects' centres. The picture is also saved, so that it can be looked at.
TEST_F(MAR_ObjectsViewTest, EveryPropAndItemOnAFloorUnderTheSky) {
  RecordingMatchController ui;
  MAR_WorldAssets::Register();
  auto* util = engine::GameObject::Create("MAR_Util");
  util->AddComponent<MAR_Util>();
  util->AddComponent<MAR_DummyPlayerManager>();
  ui.table = util->AddComponent<MAR_RoomProperties>();
  auto* gc = common::AssetManager::InstantiateByName(MAR_WorldAssets::GameController, nullptr)
                 ->GetComponent<MAR_GameController>();
  auto* cam = engine::GameObject::Create("Main Camera");
  auto* camera = cam->AddComponent<engine::render::Camera>();
  camera->orthographicSize = 9;
  cam->transform().SetPosition({0, 1, -10});
  gc->gradationMaterial = cam->AddComponent<engine::render::GradientSky>();
  gc->SetBackgroundGradation(0);
  engine::physics2d::BodyWorld2D::Of(world).SetGravity({0, -9.8f});
  Step();
  auto* floor = engine::GameObject::Create("Board", gc->stage->content.Get());
  floor->transform().SetPosition({0, -2, 0});
  floor->transform().SetLocalScale({12, 0.6f, 1});
  floor->AddComponent<engine::render::SpriteRenderer>()->sprite = MAR_PuppetTemplate::Square();
  floor->GetComponent<engine::render::SpriteRenderer>()->color = {0.36f, 0.33f, 0.45f, 1};
  floor->AddComponent<engine::physics2d::BoxCollider2D>();
  // The floor is an ordinary object and not a stage piece, so it gets its tag by hand.
  floor->Tag = "Environment";
  struct Placed {
    const char* name;
    float x, y;
  };
  // The order matters: the code below picks objects out of made by index, 0 for the box, 2 for the
  // bomb, 4 for the small star and 6 for the big one.
  const Placed objects[] = {
      {MAR_ObjectTemplates::PropBox, -4.5f, -1}, {MAR_ObjectTemplates::PropBarrel, -3, -1},
      {MAR_ObjectTemplates::PropBomb, -1, -1},   {MAR_ObjectTemplates::PropSpikeBall, 1.5f, -1},
      {MAR_ObjectTemplates::ItemStar, 3, -1},    {MAR_ObjectTemplates::ItemClock, 4.5f, -1},
      {MAR_ObjectTemplates::ItemStarL, 0, 3}};
  std::vector<engine::GameObject*> made;
  for (const Placed& p : objects) {
    auto* o = util->GetComponent<MAR_Util>()->InstantiateObject(p.name, gc->stage->content.Get(),
                                                                {p.x, p.y});
    // Stops at the first object that cannot be made, which also keeps the indexes of made in step
    // with this table.
    ASSERT_NE(o, nullptr) << p.name;
    // Released so that gravity acts on it; the big star is held again below.
    if (auto* b = o->GetComponent<MAR_ObjectBehavior>()) b->SetIsKinematic(false);
    made.push_back(o);
  }
  if (auto* b = made[6]->GetComponent<MAR_ObjectBehavior>())
    b->SetIsKinematic(true);  // the big star hangs where the stage put it
  auto* box = made[0]->GetComponent<MAR_Prop>();
  // The charge and the speed are both set before the next frame, so no frame sees a charged box at
  // rest. A box loses its charge when it slows to about 3. Rising at 5 against a gravity of 9.8,
  // it still has about 5 - 9.8 x 4 / 30 = 3.7 after the four frames, so it is drawn charged.
  box->Reset(1);
  box->body->SetVelocity({0, 5});  // charged while it flies
  made[2]->GetComponent<MAR_PropBomb>()->Reset(0);
  // A star worth 3 taken: its worth pops above the floor's middle.
  made[4]->GetComponent<MAR_StageObject>()->param = 3;
  gc->PopItemNum(made[4]->GetComponent<MAR_ObjectBehavior>());
  // Few enough frames that the box is still fast and the label still there when the picture is
  // taken.
  Step(4);

  engine::render::HeadlessRenderer renderer(720, 1280);
  ASSERT_TRUE(renderer.Ok());
  auto picture = renderer.Render(world);
  ASSERT_TRUE(picture);
  picture->SavePNG(OutputPath("martial_objects.png"));
  // Screen y counts up from the bottom while the picture's rows count down from the top, so y is
  // flipped: screen y 0 is row 1279. The 1279 goes with the renderer's height of 1280, and both
  // must change together. The object has to lie inside the picture.
  auto at = [&](engine::GameObject* o) {
    engine::Vec2 s = camera->WorldToScreenPoint(o->transform().Position());
    return picture->GetPixel(static_cast<int>(s.x), 1279 - static_cast<int>(s.y));
  };
  // Yellow means much red and green with little blue. The star is kinematic, so its centre is
  // still where it was placed.
  engine::Color star = at(made[6]);  // the big star; the small one is under its label
  EXPECT_GT(star.r, 0.8f);
  EXPECT_GT(star.g, 0.6f);
  EXPECT_LT(star.b, 0.4f);
  // One call of PopItemNum makes one label, whatever the star is worth.
  ASSERT_EQ(gc->gameObject()->GetComponentsInChildren<MAR_PopLabel>().size(), 1u);
  // The charged colour is partly transparent and the sky shows through, so the test asks for a
  // clear lead of red over the other channels and not for an exact colour.
  engine::Color charged = at(made[0]);  // team 1's colour at 80 % over the sky
  EXPECT_GT(charged.r, charged.g + 0.2f);
  EXPECT_GT(charged.r, charged.b + 0.2f);
}

}  // namespace
}  // namespace martial::testing
