// 2D trigger boxes on Box2D: overlaps of UI rectangles start and end in order, with tags.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "engine/physics2d/ITriggerHandler2D.h"
#include "engine/physics2d/TriggerBox2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace {

using namespace engine;
using physics2d::TriggerBox2D;

// Writes "+tag" and "-tag" for each overlap that starts and ends.
struct Recorder : Behaviour, physics2d::ITriggerHandler2D {
  // Not owned; it has to be set before the first overlap, as the handlers use it unchecked.
  std::vector<std::string>* log = nullptr;
  void OnTriggerEnter2D(TriggerBox2D& other) override { log->push_back("+" + other.tag); }
  void OnTriggerExit2D(TriggerBox2D& other) override { log->push_back("-" + other.tag); }
};

// Lays out tagged trigger boxes on a canvas and runs the world at 30 frames a second, so that a
// test can move a box and compare the log of overlaps.
struct TriggerBoxes : ::testing::Test {
  // Before the world, which tells the recorders of the last overlaps as it goes.
  std::vector<std::string> log, pileLog;
  ManualClock clock;
  World world{clock};
  World::Scope scope{world};
  GameObject* canvas = nullptr;

  void SetUp() override {
    Screen::SetSize(1080, 1920);
    canvas = GameObject::Create("Canvas");
    ui::RectTransform::Ensure(canvas);
    canvas->AddComponent<ui::Canvas>();
  }
  GameObject* Box(const std::string& tag, Vec2 at, Vec2 size, bool record = false) {
    GameObject* go = GameObject::Create(tag, canvas);
    auto* rt = ui::RectTransform::Ensure(go);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(at);
    go->AddComponent<TriggerBox2D>()->tag = tag;
    // Only a recording box writes to the log, so an overlap shows there once, from that box's
    // side, under the other's tag.
    if (record) go->AddComponent<Recorder>()->log = &log;
    return go;
  }
  // Runs two frames after the move, so that its overlaps are reported before the caller goes on.
  void MoveTo(GameObject* go, Vec2 at) {
    go->GetComponent<ui::RectTransform>()->SetAnchoredPosition(at);
    Frames(2);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      clock.Advance(1.0 / 30);
      world.Frame();
    }
  }
};

TEST_F(TriggerBoxes, OverlapsStartAndEndInTheOrderTheyHappen) {
  GameObject* card = Box("Card", {0, -600}, {234, 339}, true);
  Box("A", {-160, 0}, {270, 380});
  Box("B", {160, 0}, {270, 380});
  Frames(2);
  EXPECT_TRUE(log.empty());
  // At x -160 the card spans -277 to -43 and touches only A (-295 to -25). At 0 it spans -117 to
  // 117 and also reaches B (25 to 295). At 160 it begins at 43, clear of A.
  MoveTo(card, {-160, 0});
  MoveTo(card, {0, 0});  // now over both
  MoveTo(card, {160, 0});
  MoveTo(card, {0, 900});
  EXPECT_EQ(log, (std::vector<std::string>{"+A", "+B", "-A", "-B"}));
}

TEST_F(TriggerBoxes, BothSidesHearAndADisabledBoxEndsItsOverlaps) {
  GameObject* card = Box("Card", {0, 0}, {100, 100}, true);
  GameObject* pile = Box("Pile", {300, 0}, {100, 100});
  pile->AddComponent<Recorder>()->log = &pileLog;
  Frames(2);
  // The card now spans 230 to 330 and the pile 250 to 350, so they share a strip 20 wide.
  MoveTo(card, {280, 0});
  EXPECT_EQ(log, std::vector<std::string>{"+Pile"});
  EXPECT_EQ(pileLog, std::vector<std::string>{"+Card"});
  card->GetComponent<TriggerBox2D>()->SetEnabled(false);
  Frames(2);
  EXPECT_EQ(pileLog, (std::vector<std::string>{"+Card", "-Card"}))
      << "the other side hears the end";
  EXPECT_EQ(log, std::vector<std::string>{"+Pile"}) << "the disabled box hears nothing more";
  card->GetComponent<TriggerBox2D>()->SetEnabled(true);
  Frames(2);
  // The card has not moved, yet enabling it again counts as a new overlap, with a second start.
  EXPECT_EQ(log, (std::vector<std::string>{"+Pile", "+Pile"}));
}

TEST_F(TriggerBoxes, ATurnedBoxOverlapsByItsTurnedShape) {
  GameObject* bar = Box("Bar", {0, 0}, {600, 40}, true);
  Box("Corner", {0, 250}, {40, 40});
  Frames(2);
  EXPECT_TRUE(log.empty());
  // Lying flat, the bar reaches only 20 up and misses the corner box at 230 to 270. Upright it
  // reaches 300. Its size never changes, so only the turn can cause the overlap.
  bar->transform().SetLocalEulerAngles({0, 0, 90});
  Frames(2);
  EXPECT_EQ(log, std::vector<std::string>{"+Corner"});
}

}  // namespace
