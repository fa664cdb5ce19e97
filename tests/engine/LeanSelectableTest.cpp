// The touch selectable: a press selects, the finger moves the object, lifting it selects up.
#include <gtest/gtest.h>

#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "engine/input/LeanSelectable.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

using namespace engine;
using Phase = input::PointerInput::Phase;

// The card is a child of a slot, so its anchored position measures how far it was dragged, not
// where it is on the screen. The two counters let a test tell one select-up from two.
struct Selectables : ::testing::Test {
  ManualClock clock;
  World world{clock};
  // Declared after the world, so it is destroyed before the world it was built from.
  World::Scope scope{world};
  ui::EventSystem* events = nullptr;
  GameObject* card = nullptr;
  LeanSelectable* lean = nullptr;
  int selects = 0, ups = 0;
  Connection a, b;

  void SetUp() override {
    Screen::SetSize(1080, 1920);
    GameObject* canvas = GameObject::Create("Canvas");
    auto* crt = ui::RectTransform::Ensure(canvas);
    canvas->AddComponent<ui::Canvas>();
    GameObject* slot = GameObject::Create("Slot", canvas);
    auto* srt = ui::RectTransform::Ensure(slot);
    // With both anchors at the canvas's lower left corner, the slot sits at (300, 300), the point
    // the tests press.
    srt->SetAnchors({0, 0}, {0, 0});
    srt->SetAnchoredPosition({300, 300});
    (void)crt;
    card = GameObject::Create("Card", slot);
    ui::RectTransform::Ensure(card)->SetSizeDelta({100, 140});
    card->AddComponent<ui::Image>();
    lean = card->AddComponent<LeanSelectable>();
    a = lean->OnSelect().Connect([this] { ++selects; });
    b = lean->OnSelectUp().Connect([this] { ++ups; });
    events = &ui::EventSystem::Of(world);
  }
  Vec2 Anchored() const { return card->GetComponent<ui::RectTransform>()->anchoredPosition(); }
};

TEST_F(Selectables, TheFingerCarriesTheObjectFromPressToRelease) {
  events->Simulate(Phase::Down, {300, 300}, 1);
  EXPECT_EQ(selects, 1);
  EXPECT_TRUE(lean->IsSelected());
  events->Simulate(Phase::Move, {340, 320}, 1);
  events->Simulate(Phase::Move, {380, 420}, 1);
  // The finger went from (300, 300) to (380, 420), so the card has moved by the whole (80, 120),
  // not just by the last step of (40, 100).
  EXPECT_NEAR(Anchored().x, 80, 0.5);
  EXPECT_NEAR(Anchored().y, 120, 0.5);
  events->Simulate(Phase::Up, {380, 420}, 1);
  EXPECT_EQ(ups, 1);
  EXPECT_FALSE(lean->IsSelected());
  events->Simulate(Phase::Move, {500, 500}, 1);
  EXPECT_NEAR(Anchored().x, 80, 0.5) << "no move after the release";
}

TEST_F(Selectables, ADisabledSelectableIgnoresPressesAndDisablingEndsASelection) {
  lean->SetEnabled(false);
  events->Simulate(Phase::Down, {300, 300}, 1);
  events->Simulate(Phase::Up, {300, 300}, 1);
  EXPECT_EQ(selects, 0);
  lean->SetEnabled(true);
  events->Simulate(Phase::Down, {300, 300}, 1);
  ASSERT_EQ(selects, 1);
  // Disabling in the middle of a press must end the selection at once, with the finger still down.
  // The real lift that follows must not count a second select-up.
  lean->SetEnabled(false);
  EXPECT_EQ(ups, 1) << "a select always gets its select-up";
  events->Simulate(Phase::Up, {300, 300}, 1);
  EXPECT_EQ(ups, 1);
}

}  // namespace
