/*
 * Checks how the barrel matches game holes to model holes, takes taps and colours its swords,
 * first on a small hand-built model and then on the real template. Model holes carry the numbers
 * in the node names, while game holes count from 1 in the order of the layout list. Most confusion
 * comes from mixing the two. The small model hands taps straight to the barrel; the template test
 * sends clicks through the camera and the event system, so there a hole must first be turned into
 * view.
 */
#include <gtest/gtest.h>

#include <string>

#include "ZBKStageFixture.h"
#include "engine/physics3d/Collider.h"
#include "engine/scene3d/MeshRenderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerEventData.h"
#include "frame/scenes/Template.h"
#include "games/zorbek/barrel/ZBKBarrel.h"
#include "games/zorbek/barrel/ZBKPrefabs.h"
#include "games/zorbek/barrel/ZBKSword.h"

namespace zorbek {
namespace {

using engine::GameObject;

struct ZBKBarrelModel : testing::ZBKMasterWorld {
  GameObject* barrelObject = nullptr;
  ZBKBarrel* barrel = nullptr;
  std::vector<int32_t> selected;

  // Holes 1 to 6, each with a collider node, both anchors and a cap.
  void Build() {
    ZBKPrefabs::Register();
    barrelObject = GameObject::Create("barrel");
    GameObject* root = GameObject::Create("root", barrelObject);
    for (int m = 1; m <= 6; ++m) {
      const std::string n = std::to_string(m);
      GameObject* col = GameObject::Create("col_" + n, root);
      GameObject::Create("null_sword_" + n + "_1", col);
      GameObject::Create("null_sword_" + n + "_2", col);
      GameObject::Create("null_sword_" + n + "_3", col);  // not an anchor kind
      GameObject::Create("barrel_futa_" + n, root);
    }
    // A collider name without a number must not be counted as a hole; the tests expect exactly the
    // three holes of the layout.
    GameObject::Create("col_x", root);
    GameObject::Create("null_vemrisk", root);
    barrel = barrelObject->AddComponent<ZBKBarrel>();
    barrel->_rootObject = root;
    // Game holes 1, 2 and 3 are model holes 2, 3 and 5.
    ZBKHoleLayoutData layout{{2, 3, 5}};
    // The hole reports its model number, so the callback converts it and the selected list holds
    // game numbers.
    barrel->InitWithLayout(
        &layout, [this](ZBKHole* hole) { selected.push_back(barrel->getHoleID(hole->Id())); });
  }
  GameObject* Node(const std::string& name) const { return barrelObject->FindDeep(name); }
  // Names the hole's own object as the one pressed, so neither a camera nor a ray is involved.
  void Tap(ZBKHole* hole) {
    engine::ui::PointerEventData e;
    e.rawPointerPress = hole->gameObject();
    barrel->OnClick(e);
  }
};

TEST_F(ZBKBarrelModel, TheLayoutPicksTheHolesAndCapsTheRest) {
  Build();
  ASSERT_EQ(barrel->Holes().size(), 3u);
  for (int m : {1, 4, 6}) {
    EXPECT_TRUE(Node("barrel_futa_" + std::to_string(m))->ActiveSelf()) << m;
    // A capped hole gets no ZBKHole component, so there is nothing on it that a tap could select.
    EXPECT_EQ(Node("col_" + std::to_string(m))->GetComponent<ZBKHole>(), nullptr) << m;
  }
  for (int m : {2, 3, 5}) {
    EXPECT_FALSE(Node("barrel_futa_" + std::to_string(m))->ActiveSelf()) << m;
    GameObject* col = Node("col_" + std::to_string(m));
    EXPECT_NE(col->GetComponent<engine::physics3d::BoxCollider>(), nullptr) << m;
  }
  // The argument is a game number and Id() a model number: the third entry of the layout is 5.
  EXPECT_EQ(barrel->GetHole(3)->Id(), 5);
  EXPECT_EQ(barrel->getHoleID(3), 2);
  EXPECT_EQ(barrel->getInternalID(1), 2);
  // Out of range either way: model hole 1, game hole 1.
  EXPECT_EQ(barrel->getInternalID(0), 1);
  EXPECT_EQ(barrel->getInternalID(4), 1);
  // Model hole 6 is not in the layout, yet the answer is 1. A result of 1 therefore does not prove
  // that the model hole is in use.
  EXPECT_EQ(barrel->getHoleID(6), 1);
  EXPECT_EQ(barrel->GetHole(4), nullptr);  // model hole 1 is not in use
  EXPECT_EQ(barrel->GetSwordStartPositionObject(3), Node("null_sword_5_1"));
  EXPECT_EQ(barrel->GetSwordEndPositionObject(3), Node("null_sword_5_2"));
  EXPECT_EQ(barrel->GetPirateOriginTransform(), Node("null_vemrisk"));
  ASSERT_NE(barrel->SelectedMarker(), nullptr);
  EXPECT_FALSE(barrel->SelectedMarker()->ActiveSelf());
}

TEST_F(ZBKBarrelModel, TapsSelectOneHoleAtATimeAndSkipSwordedHolesAndLockedBarrels) {
  Build();
  ZBKHole* first = barrel->GetHole(1);
  ZBKHole* second = barrel->GetHole(2);
  Tap(first);
  EXPECT_TRUE(selected.empty());  // not selectable yet
  barrel->SetSelectable(true);
  Tap(first);
  EXPECT_EQ(selected, std::vector<int32_t>({1}));
  // Game hole 1 is model hole 2, and the marker hangs on that hole's inner anchor. It moves along
  // with each new selection.
  EXPECT_EQ(barrel->SelectedMarker()->Parent(), Node("null_sword_2_2"));
  EXPECT_TRUE(barrel->SelectedMarker()->ActiveSelf());
  EXPECT_EQ(barrel->SelectedMarker()->transform().LocalEulerAngles().x, 90);
  Tap(second);
  EXPECT_EQ(selected, std::vector<int32_t>({1, 2}));
  EXPECT_FALSE(first->IsSelected());
  EXPECT_TRUE(second->IsSelected());
  EXPECT_EQ(barrel->SelectedMarker()->Parent(), Node("null_sword_3_2"));
  // With a sword in it, the first hole ignores the tap: no callback comes, and the second hole
  // stays selected.
  first->SetSword(4);
  Tap(first);
  EXPECT_EQ(selected.size(), 2u);
  EXPECT_EQ(barrel->GetSelectedHoleID(), 2);
  barrel->DeselectHole();
  // Game holes count from 1, which leaves 0 free to mean that nothing is selected.
  EXPECT_EQ(barrel->GetSelectedHoleID(), 0);
  EXPECT_FALSE(barrel->SelectedMarker()->ActiveSelf());
  barrel->SelectHole(3);  // no callback, no sword test
  EXPECT_EQ(barrel->GetSelectedHoleID(), 3);
  EXPECT_EQ(selected.size(), 2u);
}

TEST_F(ZBKBarrelModel, SwordsTakeTheirGripColourByIdAndWrapRound) {
  ZBKPrefabs::Register();
  auto gripOf = [](int32_t id) {
    GameObject* sword = Template(ZBKPrefabs::Sword, ZBKPrefabs::Sword).Instantiate();
    sword->GetComponent<ZBKSword>()->Init(id);
    // Reads the first mesh renderer found under the sword, which has to be the grip. Another
    // renderer placed ahead of it would change what is compared here.
    return sword->GetComponentInChildren<engine::scene3d::MeshRenderer>()->MaterialOf(0)->color;
  };
  EXPECT_EQ(gripOf(1), ZBKPrefabs::Grips[0]);
  EXPECT_EQ(gripOf(2), ZBKPrefabs::Grips[1]);
  // The colours repeat after four: (5 - 1) % 4 = 0 and (8 - 1) % 4 = 3.
  EXPECT_EQ(gripOf(5), ZBKPrefabs::Grips[0]);
  EXPECT_EQ(gripOf(8), ZBKPrefabs::Grips[3]);
}

struct ZBKBarrelTemplate : testing::ZBKStageWorld {};

TEST_F(ZBKBarrelTemplate, EveryHoleCountOfTheMasterGetsItsHolesAnchorsAndCaps) {
  for (int32_t holes : master->MasterData()->number_of_holes_table) {
    GameObject* object = Template(ZBKPrefabs::Barrel, ZBKPrefabs::Barrel).Instantiate();
    auto* barrel = object->GetComponent<ZBKBarrel>();
    barrel->Init(holes, nullptr);
    const auto& used = master->GetHoleLayoutData(holes)->use_hole_ids;
    ASSERT_EQ(barrel->Holes().size(), used.size()) << holes;
    for (int32_t k = 1; k <= holes; ++k) {
      ZBKHole* hole = barrel->GetHole(k);
      ASSERT_NE(hole, nullptr) << holes << " " << k;
      EXPECT_NE(hole->gameObject()->GetComponent<engine::physics3d::BoxCollider>(), nullptr);
      EXPECT_NE(barrel->GetSwordStartPositionObject(k), nullptr);
      EXPECT_NE(barrel->GetSwordEndPositionObject(k), nullptr);
    }
    for (int32_t m = 1; m <= ZBKPrefabs::ModelHoles; ++m) {
      const bool inUse = std::find(used.begin(), used.end(), m) != used.end();
      // A cap shows exactly when its model hole is unused. All model holes are checked, so a
      // missing cap and a surplus one both fail.
      EXPECT_EQ(object->FindDeep("barrel_futa_" + std::to_string(m))->ActiveSelf(), !inUse)
          << holes << " " << m;
    }
    EXPECT_NE(barrel->GetPirateOriginTransform(), nullptr);
    // Removed at once, so that the barrels of earlier hole counts do not pile up in the scene.
    engine::DestroyImmediate(object);
  }
}

TEST_F(ZBKBarrelTemplate, AClickAtAHolesProjectedCentreSelectsIt) {
  std::vector<int32_t> picked;
  manager->Init(6, 1, [&](int32_t id) { picked.push_back(id); });
  manager->SetSelectable(true);
  Step();
  auto& events = engine::ui::EventSystem::Of(world);
  for (int32_t k = 1; k <= 6; ++k) {
    // Bring the hole round to the front, then click where it shows.
    manager->TurnBarrelToFront(k, nullptr);
    // Half a second outlasts the longest turn the barrel manager's tests measure, 0.3 s. The
    // centre is read only afterwards, because the hole moves with the barrel and an earlier point
    // would miss it.
    Run(0.5);
    const engine::Vec3 centre = Barrel().GetHole(k)->gameObject()->transform().Position();
    events.SimulateClick(Camera().WorldToScreenPoint(centre));
    // The list must grow by exactly one for each click, so a missed click or a doubled callback
    // stops the test at that hole.
    ASSERT_EQ(picked.size(), static_cast<size_t>(k));
    EXPECT_EQ(picked.back(), k);
    EXPECT_EQ(manager->GetSelectedHoleID(), k);
  }
}

}  // namespace
}  // namespace zorbek
