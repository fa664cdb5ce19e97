/*
 * Drives a game controller and its stage through whole rounds without a network and checks what
 * gets built, frozen, scored and removed. The tests write rows of stage records with Layout, add
 * roles, then call either stage->Reset for the stage alone or gc->Standby for a full round,
 * followed by Go, Finish and Clear. Climb-down boards take a detour: the stage raises an event,
 * the recording match controller stores it, and Deliver hands it back to the controller, which
 * builds the object. A board therefore does not exist until Deliver has run. Record positions and
 * sizes are whole hundredths of a world unit.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/CameraTargetGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "frame/scenes/Template.h"
#include "games/martial/MAR_Recorders.h"
#include "games/martial/MAR_WorldRig.h"
#include "games/martial/core/MAR_DummyPlayerManager.h"
#include "games/martial/core/MAR_RoomProperties.h"
#include "games/martial/core/MAR_Util.h"
#include "games/martial/world/MAR_GameController.h"
#include "games/martial/world/MAR_Puppet.h"
#include "games/martial/world/MAR_PuppetLimb.h"
#include "games/martial/world/MAR_PuppetTemplate.h"
#include "games/martial/world/MAR_Stage.h"
#include "games/martial/world/MAR_StageObject.h"
#include "games/martial/world/MAR_StageTemplates.h"
#include "games/martial/world/MAR_WorldLabel.h"
#include "platform/realtime/NetworkView.h"
#include "support/LoggedWorld.h"

namespace martial::testing {
namespace {

using SO = MAR_StageObject;
using D = MAR_StageObjectData;

// A networked stand-in for the props and items: a small round body that remembers its drops.
class TestItem : public MAR_ObjectBehavior {
 public:
  // Angles of the Drop calls in call order; the second argument of Drop is not kept. An empty list
  // means the item was never thrown.
  std::vector<int> drops;
  void Drop(int angle, engine::Vec2) override { drops.push_back(angle); }
};

// Registers one template for each networked kind under "MARTestKind" plus its id, the same name
// SetUp writes into the stage's prefab list. The two spellings must stay alike or the stage will
// not find these templates.
void RegisterTestKinds() {
  for (int kind : {int(SO::PropBox), int(SO::PropBarrel), int(SO::PropBomb), int(SO::ItemStar),
                   int(SO::ItemStarL), int(SO::ItemClock)}) {
    std::string name = "MARTestKind" + std::to_string(kind);
    // Name and kind are captured by value because the template runs long after the loop variables
    // are gone.
    TemplateRegistry::Register(name, [name, kind](engine::GameObject* parent) {
      auto* go = engine::GameObject::Create(name, parent);
      go->AddComponent<platform::NetworkView>();
      // Without gravity an item stays where it was placed once it is unfrozen, so tests can
      // compare positions exactly.
      go->AddComponent<engine::physics2d::Rigidbody2D>()->SetGravityScale(0);
      go->AddComponent<engine::physics2d::CircleCollider2D>()->radius = 0.3f;
      go->AddComponent<engine::render::SpriteRenderer>();
      auto* so = go->AddComponent<SO>();
      so->objectId = kind;
      // Differing defaults let a test see whether an object kept its template's param (10 for a
      // clock, 1 otherwise) or took the one in its record.
      so->param = kind == SO::ItemClock ? 10 : 1;
      go->AddComponent<TestItem>();
      return go;
    });
  }
}

// Offline (the master, the local actor 1 of the eight dummies): a controller with its stage,
// the plain static pieces, test templates for the networked kinds, and a recording match
// controller whose raised events the test hands back like the room would.
struct MartialStage : LoggedWorld {
  RecordingMatchController ui;
  MAR_GameController* gc = nullptr;
  MAR_Stage* stage = nullptr;
  MAR_RuleData rule;

  // Prefab names are swapped and the templates registered before Launch, so the stage meets the
  // test kinds from the start. The fixed seed makes each run draw the same random places and
  // boards.
  void SetUp() override {
    OfflineController rig = BuildOfflineController(ui);
    gc = rig.gc;
    stage = rig.stage;
    gc->teamColorList = {engine::Color::White(), {1, 0, 0, 1}, {0, 0, 1, 1}};
    for (auto& prefab : stage->stageObjectPrefabList)
      if (prefab.networked && prefab.objectId != SO::Puppet)
        prefab.name = "MARTestKind" + std::to_string(prefab.objectId);
    RegisterTestKinds();
    gc->Launch();
    MAR_Util::SetRandomSeed(11);
    Step();
  }

  // Appends a row and replaces nothing, so laying out the same stage id twice leaves two rows with
  // that id. A record reads kind, x, y, width, height, one more value, scale in percent, param:
  // {PropBox, 0, 300, 0, 0, 0, 150, 5} stands at (0, 3) with scale 1.5 and param 5.
  void Layout(int stageId, const std::vector<D>& records) {
    stage->stageDataList.list.push_back({stageId, MAR_Util::Compress(D::JoinList(records))});
  }
  // Role i joins team i + 1 and is played by actor i + 1 alone. The local player is actor 1, so
  // the own puppet is that of role 0.
  void Roles(int n) {
    for (int i = 0; i < n; ++i)
      gc->AddRole(static_cast<uint8_t>(i), static_cast<uint8_t>(i + 1), {i + 1});
  }
  // Searches the content afresh on each call. The pointers are borrowed from the stage and must
  // not be used once Clear and a Step have emptied it.
  std::vector<SO*> Built(int kind) const {
    std::vector<SO*> out;
    for (auto* so : stage->content->GetComponentsInChildren<SO>(true))
      if (so->objectId == kind) out.push_back(so);
    return out;
  }
  static engine::Vec2 At(const SO* so) {
    engine::Vec3 p = so->transform().Position();
    return {p.x, p.y};
  }
  // Hands every raised stage event back to the stage, as the room does for each client.
  void Deliver() {
    // Each event is copied and erased before it is handled, so an event raised during
    // CreateStageObject can be appended to the list without disturbing this one, and the loop then
    // picks it up too.
    while (!ui.events.empty()) {
      auto e = ui.events.front();
      ui.events.erase(ui.events.begin());
      // Events with another code are taken off the list as well and are lost to later checks.
      if (e.code != MAR_Stage::CreateStageObjectEventCode) continue;
      if (const auto* v = e.payload.Get<std::vector<int32_t>>()) sent.push_back(*v);
      gc->CreateStageObject(e.payload);
    }
  }
  // Each entry is {kind, x, y, width}, positions and width in hundredths; it grows over the whole
  // test and is not cleared by Deliver.
  std::vector<std::vector<int32_t>> sent;  // the boards the stage's events carried
};

// For puppet records the last field is the role count they are meant for. With four roles the two
// records for 2 are skipped, leaving starts 0 to 3 at x = 0, 3, 6 and 9; Standby's list then picks
// a start for each role, so {3, 2, 1, 5} gives 9, 6, 3 and 0.
TEST_F(MartialStage, StartRecordsForOtherRoleCountsAreDroppedAndAPositionPastThemTakesTheFirst) {
  Roles(4);
  std::vector<D> records;
  for (int i = 0; i < 2; ++i) records.push_back({SO::Puppet, -900 + i * 100, 0, 0, 0, 0, 100, 2});
  for (int i = 0; i < 4; ++i) records.push_back({SO::Puppet, i * 300, 200, 0, 0, 0, 100, 4});
  records.push_back({SO::Board, 0, -200, 2000, 100, 0, 100, 0});
  Layout(7, records);
  rule.stageId = 7;
  rule.type = MAR_GameController::RuleTypeGetStars;
  gc->Standby(&rule, {3, 2, 1, 5});
  ASSERT_EQ(stage->puppetSODList.size(), 4u);
  EXPECT_EQ(ui.Count("Done"), 1);
  const float expectedX[] = {9, 6, 3, 0};  // role 3 asked for start 5 of four: start 0
  for (uint8_t r = 0; r < 4; ++r) {
    MAR_Puppet* p = gc->GetPuppetByRoleIndex(r);
    ASSERT_NE(p, nullptr);
    EXPECT_FLOAT_EQ(p->transform().Position().x, expectedX[r]) << int(r);
    EXPECT_FLOAT_EQ(p->transform().Position().y, 2);
  }
  ASSERT_EQ(Built(SO::Board).size(), 1u);
  EXPECT_FLOAT_EQ(Built(SO::Board)[0]->GetComponent<engine::physics2d::BoxCollider2D>()->size.x,
                  20);
}

// Both cases end with three objects, for opposite reasons: three places limit five ids, and three
// ids limit five places.
TEST_F(MartialStage, RandomPlacesTakeTheShuffledIdsOrAShuffledShareOfThePlaces) {
  struct Case {
    int places;
    std::vector<int32_t> ids;
  } cases[] = {{3, {100, 101, 102, 10, 12}}, {5, {100, 101, 102}}};
  for (const auto& c : cases) {
    // Layout appends, so without this the second case's row would sit behind the first case's row
    // with the same id 3.
    stage->stageDataList.list.clear();
    std::vector<D> records;
    for (int i = 0; i < c.places; ++i) records.push_back({SO::Random, i * 200, 0, 0, 0, 0, 100, 0});
    Layout(3, records);
    rule.stageId = 3;
    rule.randomObjectIds = c.ids;
    stage->Reset(rule);
    std::vector<int> kinds;
    std::vector<float> xs;
    for (auto* so : stage->content->GetComponentsInChildren<SO>(true)) {
      kinds.push_back(so->objectId);
      xs.push_back(At(so).x);
      // The Random records carry param 0, which must not overwrite the value the template set.
      EXPECT_EQ(so->param, so->objectId == SO::ItemClock ? 10 : 1);  // keeps its template's
    }
    size_t filled = std::min<size_t>(c.places, c.ids.size());
    ASSERT_EQ(kinds.size(), filled) << c.places;
    std::vector<int> sortedKinds = kinds, sortedIds(c.ids.begin(), c.ids.end());
    std::sort(sortedKinds.begin(), sortedKinds.end());
    std::sort(sortedIds.begin(), sortedIds.end());
    // std::includes needs both ranges sorted and respects repeats, so an id used twice by the
    // stage would fail here.
    if (c.places < static_cast<int>(c.ids.size())) {
      // Every place is filled, in layout order, by a share of the shuffled ids.
      EXPECT_TRUE(std::includes(sortedIds.begin(), sortedIds.end(), sortedKinds.begin(),
                                sortedKinds.end()));
      // Places at 0, 200 and 400 hundredths come out as 0, 2 and 4; sorting makes the check
      // independent of build order.
      std::sort(xs.begin(), xs.end());
      EXPECT_EQ(xs, (std::vector<float>{0, 2, 4}));
    } else {
      EXPECT_EQ(sortedKinds, sortedIds);  // every id once; two places stay empty
    }
    // A frame passes between Clear and the check, and the next case starts from the emptied
    // content.
    stage->Clear();
    Step();
    EXPECT_TRUE(stage->content->Children().empty());
  }
}

// The last field is the group here. The three warps give markers at (0, 0), (5, 0) and (9, 0);
// group 1 adds one exit at (2, 8), its first respawn area. The second area of group 1 at (7, 8)
// and the group 0 area at (-5, 3) add none, which makes four.
TEST_F(MartialStage, EachWarpGetsAMarkerAndEachGroupButZeroOneExitAtItsFirstRespawnArea) {
  Layout(4, {{SO::Warp, 0, 0, 100, 100, 0, 100, 1},
             {SO::Warp, 500, 0, 100, 100, 0, 100, 1},
             {SO::Warp, 900, 0, 100, 100, 0, 100, 0},
             {SO::Respawn, -500, 300, 100, 100, 0, 100, 0},
             {SO::Respawn, 200, 800, 100, 100, 0, 100, 1},
             {SO::Respawn, 700, 800, 100, 100, 0, 100, 1}});
  rule.stageId = 4;
  stage->Reset(rule);
  EXPECT_EQ(stage->warpSODList.size(), 3u);
  EXPECT_EQ(stage->respawnSODList.size(), 3u);
  EXPECT_EQ(Built(SO::Warp).size(), 3u);
  std::vector<std::pair<float, float>> markers;
  for (auto* so : Built(SO::WarpZone)) markers.emplace_back(At(so).x, At(so).y);
  std::sort(markers.begin(), markers.end());
  EXPECT_EQ(markers, (std::vector<std::pair<float, float>>{{0, 0}, {2, 8}, {5, 0}, {9, 0}}));
}

// Uses the climb-down rule on purpose, as that rule would otherwise put up walls and raise board
// events. The puppet is still made, since a missing layout must not leave a role without one.
TEST_F(MartialStage, AStageWithoutARowBuildsNothingNotEvenTheClimbDownWalls) {
  Roles(1);
  rule.stageId = 99;
  rule.type = MAR_GameController::RuleTypeClimbDown;
  gc->Standby(&rule, {0});
  EXPECT_FALSE(stage->climbDownWalls);
  EXPECT_TRUE(ui.events.empty());
  EXPECT_TRUE(stage->puppetSODList.empty());
  ASSERT_NE(gc->GetPuppetByRoleIndex(0), nullptr);  // starts at (0, 0)
  EXPECT_FLOAT_EQ(gc->GetPuppetByRoleIndex(0)->transform().Position().x, 0);
}

// The climb-down chain, walked 200 units down: the placement rules of every board, the clocks,
// six boards ahead, and the meter that only grows.
TEST_F(MartialStage, ClimbDownBoardsFollowTheirRulesAndTheChainHoldsSixAhead) {
  Roles(1);
  Layout(1001, {{SO::Puppet, 0, 0, 0, 0, 0, 100, 1}});
  rule.stageId = 1001;
  rule.type = MAR_GameController::RuleTypeClimbDown;
  gc->Standby(&rule, {0});
  gc->Go();
  ASSERT_TRUE(stage->climbDownWalls);
  auto walls = stage->climbDownWalls->GetComponentsInChildren<engine::physics2d::BoxCollider2D>();
  ASSERT_EQ(walls.size(), 2u);
  // One wall stands on each side of the middle at a distance of 14; fabs spares the test from
  // relying on their order.
  EXPECT_FLOAT_EQ(std::fabs(walls[0]->transform().Position().x), 14);
  // The first six boards are only raised events until this hands them back.
  Deliver();
  ASSERT_EQ(stage->climbDownObjectList.size(), 6u);
  MAR_Puppet* own = gc->myPuppet.Get();
  ASSERT_NE(own, nullptr);
  // A kinematic body does not fall, so the loop alone decides how deep the puppet is.
  own->SetIsKinematic(true);
  std::vector<float> clockYs;
  int lastMeter = 0;
  // Runs 400 steps of half a unit; the last one is y = -199.5, which explains the wall height and
  // the meter of 199 checked below.
  for (float y = 0; y > -200; y -= 0.5f) {
    own->transform().SetPosition({0, y, 0});
    Step();
    Deliver();
    // Clocks are collected along the way and told apart by height. Exact float comparison works
    // because the test kinds have no gravity and stay put.
    for (auto* so : Built(SO::ItemClock))
      if (std::find(clockYs.begin(), clockYs.end(), At(so).y) == clockYs.end())
        clockYs.push_back(At(so).y);
    EXPECT_GE(ui.table->Meter(), lastMeter);
    lastMeter = ui.table->Meter();
    // The list may hold clocks beside the six boards, so the bound grows with the clocks seen so
    // far.
    EXPECT_LE(stage->climbDownObjectList.size(), 6u + clockYs.size());
  }
  EXPECT_FLOAT_EQ(stage->climbDownWalls->transform().Position().y, -199.5f);
  ASSERT_GT(sent.size(), 20u);
  EXPECT_EQ(sent[0][2], -1000);
  for (size_t i = 0; i < sent.size(); ++i) {
    // The middle range depends on the width: 5 gives m = 1.67, so x may be up to about 0.84 off
    // centre. Above 6.67 m turns negative, hence the fabs in the check.
    float x = sent[i][1] / 100.0f, w = sent[i][3] / 100.0f, m = 20.0f / 3 - w;
    EXPECT_GE(w, 5);
    EXPECT_LE(w, 10);
    if (i > 0) {
      // Boards lie 6 to 8 units apart; one hundredth of slack on either side allows for rounding.
      // After a board at -1000 the next must lie between -1801 and -1599.
      EXPECT_GE(sent[i][2], sent[i - 1][2] - 801) << i;
      EXPECT_LE(sent[i][2], sent[i - 1][2] - 599) << i;
    }
    bool middle = std::fabs(x) <= std::fabs(m) / 2 + 0.01f;
    // A flush board has its outer edge at 9.1 whatever its width: with w = 6 the centre is 6.1 and
    // the edge 6.1 + 3. The left side mirrors this, and the tolerance covers rounding to
    // hundredths.
    bool right = std::fabs(x - ((18 - w) / 2 + 0.1f)) < 0.011f;
    bool left = std::fabs(x - ((w - 18) / 2 - 0.1f)) < 0.011f;
    // Flush boards go against the wall opposite the board before.
    bool allowed = i == 0 || sent[i - 1][1] == 0 ? middle || right || left
                   : sent[i - 1][1] < 0          ? middle || right
                                                 : middle || left;
    // The sign of the previous x decides, even for a board slightly off the middle: after x = -40
    // a left board fails, after exactly 0 any of the three passes.
    EXPECT_TRUE(allowed) << i;
  }
  // The first clock comes with the first board below -30, two above it; later ones at least
  // the margin below the one before.
  ASSERT_GE(clockYs.size(), 2u);
  // Highest first, which is the order the puppet meets them on its way down.
  std::sort(clockYs.begin(), clockYs.end(), std::greater<float>());
  int firstBelow = 0;
  for (const auto& b : sent)
    if (b[2] < -3000) {
      firstBelow = b[2];
      break;
    }
  EXPECT_NEAR(clockYs[0] - 2, firstBelow / 100.0f, 0.011f);
  // With the first clock at -31, for example, the second must lie below -59.
  for (size_t i = 1; i < clockYs.size(); ++i) EXPECT_LT(clockYs[i], clockYs[i - 1] - 28);
  EXPECT_EQ(ui.table->Meter(), 199);
  own->transform().SetPosition({0, -50, 0});
  Step();
  EXPECT_EQ(ui.table->Meter(), 199);  // climbing back never lowers it
}

// The bad payloads are, in order, a list one number short, a full list whose kind is not the
// board's, a bare number and a string. Comparing child counts shows that none of them leaves even
// an empty object behind.
TEST_F(MartialStage, EventsThatAreNoBoardOrTooShortBuildNothing) {
  rule.stageId = 1;
  Layout(1, {{SO::Board, 0, 0, 100, 100, 0, 100, 0}});
  stage->Reset(rule);
  size_t before = stage->content->Children().size();
  platform::RoomValue bad[] = {platform::RoomValue(std::vector<int32_t>{1004, 0, 0}),
                               platform::RoomValue(std::vector<int32_t>{100, 0, 0, 500}),
                               platform::RoomValue(int32_t(1004)),
                               platform::RoomValue(std::string("1004,0,0,500"))};
  for (const auto& payload : bad) gc->CreateStageObject(payload);
  EXPECT_EQ(stage->content->Children().size(), before);
  // The same shape with all four numbers does build: 1004 is the board kind, placed at (1, -10)
  // and 5 wide. The payload has no height; such a board is 2 high.
  gc->CreateStageObject(platform::RoomValue(std::vector<int32_t>{1004, 100, -1000, 500}));
  ASSERT_EQ(Built(SO::Board).size(), 2u);
  auto* board = Built(SO::Board)[1]->GetComponent<engine::physics2d::BoxCollider2D>();
  EXPECT_FLOAT_EQ(board->size.x, 5);
  EXPECT_FLOAT_EQ(board->size.y, 2);
}

// A round from set-up to take-down: frozen until Go, frozen again at Finish, nothing left
// after Clear but the roles.
TEST_F(MartialStage, ARoundIsSetUpStartedFinishedAndTakenDown) {
  // The field area is 30 by 30 units round the origin, so both puppets and the box start well
  // inside it and nobody is hurt for being outside.
  Roles(2);
  Layout(2, {{SO::Puppet, -300, 0, 0, 0, 0, 100, 2},
             {SO::Puppet, 300, 0, 0, 0, 0, 100, 2},
             {SO::PropBox, 0, 300, 0, 0, 0, 150, 5},
             {SO::FieldArea, 0, 0, 3000, 3000, 0, 100, 0}});
  rule.stageId = 2;
  rule.type = MAR_GameController::RuleTypeGetStars;
  stage->SetFreeze(true);
  gc->Standby(&rule, {0, 1});
  EXPECT_TRUE(stage->gameObject()->ActiveSelf());
  ASSERT_EQ(Built(SO::PropBox).size(), 1u);
  SO* box = Built(SO::PropBox)[0];
  // Unlike a random place, a record naming its kind overrides the template's param of 1.
  EXPECT_EQ(box->param, 5);
  EXPECT_FLOAT_EQ(box->transform().LocalScale().x, 1.5f);
  auto* boxBody = box->GetComponent<TestItem>();
  EXPECT_TRUE(boxBody->IsKinematic());
  EXPECT_EQ(gc->targetGroup->m_Targets.size(), 2u);
  EXPECT_FLOAT_EQ(gc->targetGroup->m_Targets[0].weight, 3);  // the own puppet
  gc->Go();
  Step(2);  // the bodies find themselves inside the field area
  EXPECT_FALSE(boxBody->IsKinematic());
  EXPECT_FALSE(gc->myPuppet->IsKinematic());
  gc->Finish();
  EXPECT_TRUE(boxBody->IsKinematic());
  gc->OnLimbArcPressed(0, 30, 80);  // frozen: ignored
  EXPECT_EQ(gc->myPuppet->GetLimb(0)->stretchPower, 0);
  // Clear removes puppets and stage content but keeps the roles, so another round can be set up
  // without adding them again.
  gc->Clear();
  Step();
  EXPECT_TRUE(gc->puppetList.empty());
  EXPECT_FALSE(gc->myPuppet);
  EXPECT_FALSE(stage->gameObject()->ActiveSelf());
  EXPECT_TRUE(stage->content->Children().empty());
  EXPECT_EQ(gc->roleList.size(), 2u);
  // Taking the field area down is no field-out.
  for (const auto& bar : ui.bars)
    for (const auto& call : bar->calls) EXPECT_NE(call, "damage 80");
  gc->Clear();  // a second take-down finds nothing to do
}

// Before Go one target fills the camera group: the own puppet in the tutorial, the big star in the
// star rule. Go widens the star rule to both puppets, while the tutorial stays on the own one.
TEST_F(MartialStage, TheTutorialFramesTheOwnPuppetAndTheBigStarRoundTheStarUntilGo) {
  Roles(2);
  Layout(1, {{SO::ItemStarL, 0, 500, 0, 0, 0, 100, 3}});
  struct Case {
    int type;
    bool starFirst;
  } cases[] = {{MAR_GameController::RuleTypeTutorial, false},
               {MAR_GameController::RuleTypeGetStarL, true}};
  for (const auto& c : cases) {
    rule.stageId = 1;
    rule.type = c.type;
    gc->Standby(&rule, {0, 1});
    ASSERT_EQ(gc->targetGroup->m_Targets.size(), 1u) << c.type;
    const auto& member = gc->targetGroup->m_Targets[0];
    EXPECT_EQ(member.target.Get(),
              c.starFirst ? stage->GetStarLTransform() : gc->myPuppet->gameObject());
    EXPECT_FLOAT_EQ(member.weight, 3);
    EXPECT_FLOAT_EQ(member.radius, 5);
    if (c.type == MAR_GameController::RuleTypeTutorial) {
      // The tutorial object is built with the stage but stays inactive until SetTutorialActive
      // switches it on.
      ASSERT_TRUE(stage->tutorialStageObject);
      EXPECT_FALSE(stage->tutorialStageObject->gameObject()->ActiveSelf());
      stage->SetTutorialActive(true);
      EXPECT_TRUE(stage->tutorialStageObject->gameObject()->ActiveSelf());
      // Tutorial puppets keep the start angles of the tutorial.
      EXPECT_FLOAT_EQ(gc->myPuppet->GetLimb(0)->transform().LocalEulerAngles().z, -45);
      EXPECT_FLOAT_EQ(gc->myPuppet->transform().LocalEulerAngles().z, 0);
    }
    gc->Go();
    EXPECT_EQ(gc->targetGroup->m_Targets.size(), c.starFirst ? 2u : 1u);
    // The roles outlive Clear, which is why Roles is called once before the loop and both cases
    // use it.
    gc->Clear();
    Step();
  }
}

// The clock starts at 60; the 10 added while frozen is ignored, and after Go 10 and 5 bring it to
// 75. The margin of 34 is reached after those two accepted calls.
TEST_F(MartialStage, ClocksAddTheirSecondsOnTheMasterAndGrowTheClimbDownMargin) {
  Roles(1);
  Layout(1001, {{SO::Puppet, 0, 0, 0, 0, 0, 100, 1}});
  rule.stageId = 1001;
  rule.type = MAR_GameController::RuleTypeClimbDown;
  gc->Standby(&rule, {0});
  Deliver();
  ui.table->SetSec(60);
  ui.table->Save();
  gc->Finish();
  gc->AddTime(10);  // frozen: ignored
  EXPECT_EQ(ui.table->Sec(), 60);
  gc->Go();
  gc->AddTime(10);
  gc->AddTime(5);
  EXPECT_EQ(ui.table->Sec(), 75);
  EXPECT_EQ(stage->climbDownItemClockMarginY, 34);
}

// Items carry params 1, 2, 3 and so on, so earnings are their sum: five held give 15. Death throws
// the first three (1, 2, 3) at 45, 90 and 135 degrees and keeps 4 + 5 = 9. With fewer items the
// throw is 90 alone, or 60 and 120.
TEST_F(MartialStage, ADyingPuppetThrowsItsThreeOldestItemsAndEarnsWhatItKeeps) {
  Roles(2);
  Layout(5, {{SO::Puppet, 0, 0, 0, 0, 0, 100, 2}, {SO::Puppet, 300, 0, 0, 0, 0, 100, 2}});
  rule.stageId = 5;
  rule.type = MAR_GameController::RuleTypeGetStars;
  gc->Standby(&rule, {0, 1});
  gc->Go();
  struct Case {
    int held;
    std::vector<int> angles;  // by item, oldest first
    int kept;
  } cases[] = {{1, {90}, 0}, {2, {60, 120}, 0}, {5, {45, 90, 135}, 2}};
  for (const auto& c : cases) {
    MAR_Puppet* own = gc->myPuppet.Get();
    std::vector<TestItem*> items;
    for (int i = 0; i < c.held; ++i) {
      // The template name ends in the star's id, so this goes through the same registered test
      // kind the stage would use.
      auto* go =
          MAR_Util::Instance()->InstantiateObject("MARTestKind10", stage->content.Get(), {0, 5});
      auto* item = go->GetComponent<TestItem>();
      item->Init();
      item->stageObject->param = i + 1;
      own->AddItem(item);
      own->AddItem(item);  // a second take of the same item holds it once
      items.push_back(item);
    }
    EXPECT_EQ(ui.table->GetRoleEarn(0), c.held * (c.held + 1) / 2);
    // Far more damage than the puppet can take, so one call is enough to kill it.
    own->Damage(500);
    for (int i = 0; i < c.held; ++i)
      EXPECT_EQ(items[i]->drops, i < 3 ? std::vector<int>{c.angles[i]} : std::vector<int>{})
          << c.held << " " << i;
    ASSERT_EQ(own->itemList.size(), static_cast<size_t>(c.kept));
    EXPECT_EQ(ui.table->GetRoleEarn(0), c.kept ? 4 + 5 : 0);
    EXPECT_EQ(own->uihp->GetEarnNum(), ui.table->GetRoleEarn(0));
    // Keeps a case from inheriting items, which would spoil its earnings; in this order only the
    // last case leaves any.
    own->itemList.clear();
    for (int i = 0; i < 60; ++i) Step();  // the blink and the respawn move
  }
}

// The label has to be found among the object's own children and land in tms, or SetAllEnabled
// would leave the text hanging over a hidden sprite.
TEST_F(MartialStage, AnObjectsWorldLabelsHideAndShowWithItsSprites) {
  TemplateRegistry::Register("MARTestLabelled", [](engine::GameObject* parent) {
    auto* go = engine::GameObject::Create("MARTestLabelled", parent);
    go->AddComponent<engine::physics2d::Rigidbody2D>();
    go->AddComponent<engine::physics2d::CircleCollider2D>();
    go->AddComponent<engine::render::SpriteRenderer>();
    go->AddComponent<SO>()->objectId = SO::ItemStar;
    MAR_WorldLabel::Create(go, "2", 0.5f, 1, engine::Color::White(), engine::Color::Black());
    go->AddComponent<TestItem>();
    return go;
  });
  auto* item = MAR_Util::Instance()->Instantiate<TestItem>("MARTestLabelled", nullptr, {0, 0});
  ASSERT_NE(item, nullptr);
  ASSERT_EQ(item->tms.size(), 1u);
  item->SetAllEnabled(false, false);
  EXPECT_FALSE(item->tms[0]->Enabled());
  item->SetAllEnabled(true, false);
  EXPECT_TRUE(item->tms[0]->Enabled());
}

}  // namespace
}  // namespace martial::testing
