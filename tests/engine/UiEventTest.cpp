/*
 * Drives UI controls with made-up pointers and checks which object reacts and how its state
 * changes. Input takes two routes: the Simulate calls act at once, while InjectPointer queues an
 * event that is handled when Step advances the clock and runs a frame. Tests of timing, such as
 * inertia and spring-back, therefore need Step. Objects hang under one root canvas on a 1080 x
 * 1920 screen, so coordinates can be read as screen pixels. Pointer 0 stands for the mouse and
 * higher ids for fingers.
 */
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "engine/input/Touches.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

using namespace engine;
using namespace engine::ui;
using Phase = input::PointerInput::Phase;

namespace {

struct UiEvents : ::testing::Test {
  ManualClock clock;
  World world{clock};
  World::Scope scope{world};
  GameObject* root = nullptr;
  EventSystem* events = nullptr;

  // The screen size is set before the canvas is made, and the event system is fetched from this
  // test's own world, so no pointer state carries over between tests.
  void SetUp() override {
    Screen::SetSize(1080, 1920);
    root = NewCanvas("Canvas", 0);
    events = &EventSystem::Of(world);
  }
  GameObject* NewCanvas(const char* name, int order) {
    GameObject* go = GameObject::Create(name);
    RectTransform::Ensure(go);
    go->AddComponent<Canvas>()->sortingOrder = order;
    return go;
  }
  // An image of `size` centred at screen point `centre` (the canvas is unscaled).
  GameObject* Box(const char* name, GameObject* parent, Vec2 centre, Vec2 size) {
    GameObject* go = GameObject::Create(name, parent);
    auto* rt = RectTransform::Ensure(go);
    // Both anchors sit in the parent's lower-left corner, so the anchored position counts from
    // there. Under a smaller parent, `centre` is therefore local to that parent and not a screen
    // point.
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetSizeDelta(size);
    // Positions are relative to the parent's lower-left corner when it is a full-screen parent.
    rt->SetAnchoredPosition(centre);
    go->AddComponent<Image>();
    return go;
  }
  struct Clicks {
    int count = 0;
    Connection c;
  };
  // The handler keeps the raw pointer and goes on firing after this call, so the counter must live
  // as long as clicks can reach the button.
  Button* MakeButton(const char* name, GameObject* parent, Vec2 centre, Vec2 size, int* counter) {
    GameObject* go = Box(name, parent, centre, size);
    auto* b = go->AddComponent<Button>();
    b->onClick.Connect([counter] { ++*counter; }).Release();
    return b;
  }
  // The clock moves first so that the frame sees `dt` as elapsed time. Queued pointers are
  // delivered in this frame.
  void Step(double dt = 1.0 / 60) {
    clock.Advance(dt);
    world.Frame();
  }
};

}  // namespace

TEST_F(UiEvents, AClickReachesTheTopMostButtonAndNotTheOneBelow) {
  int below = 0, above = 0;
  MakeButton("below", root, {500, 500}, {200, 200}, &below);
  MakeButton("above", root, {560, 500}, {200, 200}, &above);
  // The lower button spans x 400 to 600 and the upper one 460 to 660, so 520 lies on both and 420
  // on the lower one alone.
  events->SimulateClick({520, 500});
  EXPECT_EQ(above, 1);
  EXPECT_EQ(below, 0);
  events->SimulateClick({420, 500});  // only the lower one is there
  EXPECT_EQ(below, 1);
  EXPECT_EQ(above, 1);

  // A canvas with a higher sorting order wins whatever the hierarchy order.
  int overlay = 0;
  GameObject* front = NewCanvas("Front", 10);
  MakeButton("overlay", front, {500, 500}, {50, 50}, &overlay);
  // This puts the order-0 canvas after the front one in the hierarchy, so only the sorting order
  // of 10 can make the overlay win.
  root->SetAsLastSibling();
  events->SimulateClick({500, 500});
  EXPECT_EQ(overlay, 1);
  EXPECT_EQ(above, 1);
}

TEST_F(UiEvents, ANonInteractableCanvasGroupBlocksClicksToItsSubtree) {
  int below = 0, inside = 0;
  MakeButton("below", root, {500, 500}, {300, 300}, &below);
  GameObject* panel = GameObject::Create("panel", root);
  auto* prt = RectTransform::Ensure(panel);
  // Stretched over the whole canvas with no size offset, the panel shares the screen's lower-left
  // corner, so the inner button can be placed in screen coordinates.
  prt->SetAnchors({0, 0}, {1, 1});
  prt->SetSizeDelta({0, 0});
  auto* group = panel->AddComponent<CanvasGroup>();
  Button* b = MakeButton("inside", panel, {500, 500}, {100, 100}, &inside);
  int triggered = 0;
  // The trigger shares the button's object, which shows that the group silences other pointer
  // handlers as well as the button.
  auto* trigger = b->gameObject()->AddComponent<EventTrigger>();
  trigger->pointerClick.Connect([&](PointerEventData&) { ++triggered; }).Release();

  group->interactable = false;
  events->SimulateClick({500, 500});
  EXPECT_EQ(inside, 0);
  EXPECT_EQ(triggered, 0);
  EXPECT_EQ(below, 0);  // the locked panel still catches the pointer
  EXPECT_FALSE(b->IsInteractable());

  // Now raycasts pass through the subtree, and the click lands on the button behind it.
  group->blocksRaycasts = false;
  events->SimulateClick({500, 500});
  EXPECT_EQ(below, 1);
  EXPECT_EQ(inside, 0);

  group->interactable = group->blocksRaycasts = true;
  events->SimulateClick({500, 500});
  EXPECT_EQ(inside, 1);
  EXPECT_EQ(triggered, 1);
}

TEST_F(UiEvents, RaycastsHonourTargetsClipsAndRotation) {
  int below = 0, top = 0;
  MakeButton("below", root, {500, 500}, {400, 400}, &below);
  GameObject* glass = Box("glass", root, {500, 500}, {400, 400});
  // The glass covers the button completely but is skipped by raycasts, so the click goes through.
  glass->GetComponent<Image>()->raycastTarget = false;
  events->SimulateClick({500, 500});
  EXPECT_EQ(below, 1);

  // A mask clips its children for pointers too.
  GameObject* view = Box("view", root, {500, 500}, {100, 100});
  view->AddComponent<RectMask2D>();
  // The view's own image is no target, so a click the mask rejects falls through to the button
  // below instead of stopping here.
  view->GetComponent<Image>()->raycastTarget = false;
  GameObject* inner = GameObject::Create("inner", view);
  auto* irt = RectTransform::Ensure(inner);
  irt->SetSizeDelta({300, 30});
  inner->AddComponent<Image>();
  inner->AddComponent<Button>()->onClick.Connect([&] { ++top; }).Release();
  // The mask spans x 450 to 550 and the child 350 to 650, so 520 is inside both while 600 is on
  // the child only.
  events->SimulateClick({520, 500});
  EXPECT_EQ(top, 1);
  events->SimulateClick({600, 500});  // on the child, outside the mask
  EXPECT_EQ(top, 1);
  EXPECT_EQ(below, 2);

  // Turned by 90 degrees, the bar stands upright.
  irt->SetSizeDelta({80, 10});
  irt->transform().SetLocalEulerAngles({0, 0, 90});
  // Unrotated, the bar would cover x 460 to 540 and take this click. Upright it covers only x 495
  // to 505 and y 460 to 540, so (500, 530) hits instead, still within the mask.
  events->SimulateClick({530, 500});
  EXPECT_EQ(top, 1);
  events->SimulateClick({500, 530});
  EXPECT_EQ(top, 2);
}

TEST_F(UiEvents, IsPointerOverGameObjectPerPointerAndMultiTouch) {
  int a = 0, b = 0;
  MakeButton("a", root, {200, 200}, {100, 100}, &a);
  MakeButton("b", root, {800, 800}, {100, 100}, &b);
  // Both fingers are down together, and each id keeps its own pressed object and hover state.
  events->Simulate(Phase::Down, {200, 200}, 1);
  events->Simulate(Phase::Down, {800, 800}, 2);
  EXPECT_TRUE(events->IsPointerOverGameObject(1));
  EXPECT_TRUE(events->IsPointerOverGameObject(2));
  events->Simulate(Phase::Move, {900, 900}, 2);  // finger 2 slides off its button
  EXPECT_FALSE(events->IsPointerOverGameObject(2));
  events->Simulate(Phase::Up, {200, 200}, 1);
  // A click needs the release to be over the pressed button. Finger 2 lifts outside b, so b counts
  // nothing.
  events->Simulate(Phase::Up, {900, 900}, 2);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 0);
  // A lifted finger is over nothing, even though its last position was on a button. The mouse, by
  // contrast, hovers without being pressed.
  EXPECT_FALSE(events->IsPointerOverGameObject(1));

  events->Simulate(Phase::Move, {200, 200}, 0);  // the mouse hovers
  EXPECT_TRUE(events->IsPointerOverGameObject(0));
  events->Simulate(Phase::Move, {600, 200}, 0);
  EXPECT_FALSE(events->IsPointerOverGameObject(0));
}

TEST_F(UiEvents, WithMultiTouchOffASecondFingerIsIgnoredUntilItLifts) {
  int a = 0, b = 0;
  MakeButton("a", root, {200, 200}, {100, 100}, &a);
  MakeButton("b", root, {800, 800}, {100, 100}, &b);
  // The touch state belongs to the current world, which the fixture's scope has set to this test's
  // world.
  auto& touches = input::Touches::Of(World::Current());
  touches.SetMultiTouchEnabled(false);
  events->Simulate(Phase::Down, {200, 200}, 1);
  events->Simulate(Phase::Down, {800, 800}, 2);  // while finger 1 is held
  EXPECT_EQ(touches.Count(), 1);
  EXPECT_FALSE(events->IsPointerOverGameObject(2));
  events->Simulate(Phase::Up, {800, 800}, 2);
  EXPECT_EQ(b, 0) << "the ignored finger clicks nothing";
  // Finger 3 goes down while finger 1 is still held, so it is ignored for its whole life. Lifting
  // finger 1 does not promote it, and its own release clicks nothing.
  events->Simulate(Phase::Down, {800, 800}, 3);
  events->Simulate(Phase::Up, {200, 200}, 1);  // finger 1 lifts while 3 is ignored
  events->Simulate(Phase::Up, {800, 800}, 3);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 0);

  // Alone, any finger counts again, and the mouse is never a second finger.
  events->SimulateClick({800, 800}, 4);
  EXPECT_EQ(b, 1);
  // Finger 5 stays down while the mouse clicks. Pointer 0 is exempt from the one-finger rule, so
  // both buttons count.
  events->Simulate(Phase::Down, {200, 200}, 5);
  events->SimulateClick({800, 800}, 0);
  EXPECT_EQ(b, 2);
  events->Simulate(Phase::Up, {200, 200}, 5);
  EXPECT_EQ(a, 2);

  touches.SetMultiTouchEnabled(true);
  events->Simulate(Phase::Down, {200, 200}, 6);
  events->SimulateClick({800, 800}, 7);
  EXPECT_EQ(b, 3);
}

TEST_F(UiEvents, InjectedPointersArriveInTheInputPhaseAndPressTints) {
  int clicks = 0;
  Button* b = MakeButton("b", root, {300, 300}, {100, 100}, &clicks);
  // With no fade the tint reaches its final colour in a single frame, so the colours can be
  // compared exactly.
  b->colors.fadeDuration = 0;
  input::PointerInput down{1, Phase::Down, {300, 300}, {}};
  events->InjectPointer(down);
  // The press is still queued, so the event system does not know of the pointer until the next
  // frame.
  EXPECT_FALSE(events->IsPointerOverGameObject(1));
  Step();
  EXPECT_TRUE(b->IsPressed());
  EXPECT_EQ(b->targetGraphic->rendererColor(), b->colors.pressedColor);
  events->InjectPointer({1, Phase::Up, {300, 300}, {}});
  // The release is queued too: the click is counted during the following Step and not at
  // injection.
  EXPECT_EQ(clicks, 0);
  Step();
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(b->IsPressed());

  // The tint catches up in the next frame. The click afterwards leaves the count at 1.
  b->SetInteractable(false);
  Step();
  EXPECT_EQ(b->targetGraphic->rendererColor(), b->colors.disabledColor);
  events->SimulateClick({300, 300}, 1);
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiEvents, MovingPastTheDragThresholdTurnsAPressIntoADrag) {
  int clicks = 0, drags = 0;
  // A button on a panel that takes drags, as in a scrolling list.
  GameObject* panel = Box("panel", root, {300, 300}, {400, 400});
  auto* trigger = panel->AddComponent<EventTrigger>();
  trigger->beginDrag.Connect([&](PointerEventData&) { ++drags; }).Release();
  // The position is local to the panel, whose lower-left corner is at (100, 100), so the button is
  // centred at (300, 300) on the screen.
  MakeButton("b", panel, {200, 200}, {200, 200}, &clicks);
  // About 6 pixels of travel stays under the threshold and still counts as a click.
  events->SimulateDrag({300, 300}, {305, 303}, 2, 1);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(drags, 0);
  // 40 pixels passes the threshold. The button reaches x = 400, so the pointer never leaves it:
  // the click is lost to the drag, not to a release outside. The panel, as the parent, gets the
  // drag that began on its child.
  events->SimulateDrag({300, 300}, {340, 300}, 4, 1);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(drags, 1);
}

namespace {
// A vertical list: a 400 x 400 viewport at (340..740, 760..1160) holding 1000 units of content.
struct ScrollFixture {
  ScrollRect* scroll;
  RectTransform* content;
};
// Builds a vertical scroll view in the centre of the root. The caller picks the movement type;
// inertia keeps its default, so tests that need a still content must turn it off.
ScrollFixture MakeScroll(GameObject* root, ScrollRect::MovementType type) {
  GameObject* view = GameObject::Create("view", root);
  auto* vrt = RectTransform::Ensure(view);
  vrt->SetSizeDelta({400, 400});
  vrt->SetAnchoredPosition({0, 0});
  // The content has no graphic of its own, so this image is what the pointer hits anywhere in the
  // view.
  view->AddComponent<Image>();
  view->AddComponent<RectMask2D>();
  auto* scroll = view->AddComponent<ScrollRect>();
  GameObject* c = GameObject::Create("content", view);
  auto* crt = RectTransform::Ensure(c);
  // The content hangs from the top edge of the viewport by its own top edge. An anchored y of 0
  // therefore shows the top, and 1000 - 400 = 600 shows the bottom.
  crt->SetAnchors({0, 1}, {1, 1});
  crt->SetPivot({0.5f, 1});
  crt->SetSizeDelta({0, 1000});
  scroll->content = crt;
  scroll->horizontal = false;
  scroll->movementType = type;
  return {scroll, crt};
}
}  // namespace

TEST_F(UiEvents, ADragMovesAScrollViewsContentAndClampsIt) {
  auto [scroll, content] = MakeScroll(root, ScrollRect::MovementType::Clamped);
  // Without this, the Step calls between drags could carry the content on and spoil the exact
  // positions.
  scroll->inertia = false;
  // Starts outside the 0 to 1 range, so a callback that never came would be noticed.
  Vec2 changed{-1, -1};
  scroll->onValueChanged.Connect([&](Vec2 p) { changed = p; }).Release();
  Step();
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-4f);
  // The content follows the finger from where the drag began (past the threshold).
  auto drag = [&](float from, float to) {
    events->Simulate(Phase::Down, {540, from}, 1);
    events->Simulate(Phase::Move, {540, from + (to > from ? 11.0f : -11.0f)}, 1);
    events->Simulate(Phase::Move, {540, to + (to > from ? 11.0f : -11.0f)}, 1);
    events->Simulate(Phase::Up, {540, to}, 1);
  };
  drag(800, 1100);
  EXPECT_NEAR(content->anchoredPosition().y, 300, 1e-3f);
  Step();
  // 300 of the 600 scrollable units are used, and 1 means the top, so the value is 1 - 300/600 =
  // 0.5.
  EXPECT_NEAR(changed.y, 0.5f, 1e-4f);
  // 900 more units would end at 1200, so the position clamps to 600. The drag goes on although the
  // pointer has left the viewport. The next drag clamps at 0 in the same way.
  drag(800, 1700);
  EXPECT_NEAR(content->anchoredPosition().y, 600, 1e-3f);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-4f);
  drag(1100, 200);
  EXPECT_NEAR(content->anchoredPosition().y, 0, 1e-3f);

  scroll->SetVerticalNormalizedPosition(0.25f);
  // (1 - 0.25) * 600 = 450.
  EXPECT_NEAR(content->anchoredPosition().y, 450, 1e-3f);
  events->Simulate(Phase::Scroll, {540, 960}, 0, {0, -2});
  EXPECT_NEAR(content->anchoredPosition().y, 452, 1e-3f);
}

TEST_F(UiEvents, AnElasticScrollViewOvershootsThenSpringsBack) {
  auto [scroll, content] = MakeScroll(root, ScrollRect::MovementType::Elastic);
  events->Simulate(Phase::Down, {540, 900}, 1);
  events->Simulate(Phase::Move, {540, 1000}, 1);
  events->Simulate(Phase::Move, {540, 800}, 1);
  events->Simulate(Phase::Move, {540, 700}, 1);  // 200 units past the top
  // Pulling down at the top makes y negative. The content follows the finger only in part, so it
  // stays short of 200 units.
  float y = content->anchoredPosition().y;
  EXPECT_LT(y, 0);
  EXPECT_GT(y, -200);  // rubber band
  events->Simulate(Phase::Up, {540, 700}, 1);
  // 120 frames of 1/60 second give the spring two seconds to settle within half a unit of the top.
  for (int i = 0; i < 120; ++i) Step();
  EXPECT_NEAR(content->anchoredPosition().y, 0, 0.5f);
}

TEST_F(UiEvents, InertiaCarriesTheContentAfterAFlick) {
  auto [scroll, content] = MakeScroll(root, ScrollRect::MovementType::Clamped);
  Step();
  // The moves are injected one per frame because velocity needs time to pass between them. Thirty
  // pixels per 1/60 second is a flick of 1800 pixels per second.
  events->InjectPointer({1, Phase::Down, {540, 800}, {}});
  Step();
  for (int i = 1; i <= 5; ++i) {
    events->InjectPointer({1, Phase::Move, {540, 800.0f + 30 * i}, {}});
    Step();
  }
  events->InjectPointer({1, Phase::Up, {540, 950}, {}});
  Step();
  float released = content->anchoredPosition().y;
  EXPECT_GT(scroll->velocity().y, 0);
  for (int i = 0; i < 30; ++i) Step();
  // Half a second after the release the content has moved on by itself, yet the clamp still holds
  // it at or below 600.
  EXPECT_GT(content->anchoredPosition().y, released + 10);
  EXPECT_LE(content->anchoredPosition().y, 600 + 1e-3f);
}

TEST_F(UiEvents, TogglesInAGroupKeepOneOn) {
  GameObject* groupObject = Box("group", root, {540, 960}, {600, 200});
  auto* group = groupObject->AddComponent<ToggleGroup>();
  std::vector<Toggle*> toggles;
  std::vector<int> changes(3, 0);
  for (int i = 0; i < 3; ++i) {
    GameObject* go = Box("t", groupObject, {100.0f + 200 * i, 100}, {150, 150});
    auto* t = go->AddComponent<Toggle>();
    // The state is set before joining the group and before the handler is connected, so the group
    // starts with toggle 0 alone on and the change counts start at zero.
    t->SetIsOnWithoutNotify(i == 0);
    t->SetGroup(group);
    t->onValueChanged.Connect([&changes, i](bool) { ++changes[i]; }).Release();
    toggles.push_back(t);
  }
  Step();
  // Toggle i is centred at screen (340 + 200 i, 960).
  events->SimulateClick({540, 960});
  EXPECT_FALSE(toggles[0]->isOn());
  EXPECT_TRUE(toggles[1]->isOn());
  EXPECT_EQ(changes[0], 1);
  EXPECT_EQ(changes[1], 1);
  events->SimulateClick({540, 960});  // the last one on stays on
  EXPECT_TRUE(toggles[1]->isOn());
  EXPECT_EQ(changes[1], 1);

  // Now the toggle that is on may be clicked off, leaving the group with none on.
  group->allowSwitchOff = true;
  events->SimulateClick({540, 960});
  EXPECT_FALSE(toggles[1]->isOn());
  EXPECT_FALSE(group->AnyTogglesOn());
  events->SimulateClick({740, 960});
  EXPECT_EQ(group->GetFirstActiveToggle(), toggles[2]);
}

// Covers a press on the track, dragging past the end, grabbing the handle, whole numbers and a
// reversed direction, each building on the value left by the step before.
TEST_F(UiEvents, ASliderFollowsPressAndDrag) {
  GameObject* sliderObject = Box("slider", root, {540, 960}, {400, 40});
  auto* slider = sliderObject->AddComponent<Slider>();
  GameObject* fillArea = GameObject::Create("fill area", sliderObject);
  auto* fa = RectTransform::Ensure(fillArea);
  // Fill and handle areas stretch over the whole slider, so a fraction of the value range maps
  // directly to the slider's 400 units.
  fa->SetAnchors({0, 0}, {1, 1});
  fa->SetSizeDelta({0, 0});
  GameObject* fill = GameObject::Create("fill", fillArea);
  auto* frt = RectTransform::Ensure(fill);
  frt->SetSizeDelta({0, 0});
  fill->AddComponent<Image>();
  GameObject* handleArea = GameObject::Create("handle area", sliderObject);
  auto* ha = RectTransform::Ensure(handleArea);
  ha->SetAnchors({0, 0}, {1, 1});
  ha->SetSizeDelta({0, 0});
  GameObject* handle = GameObject::Create("handle", handleArea);
  auto* hrt = RectTransform::Ensure(handle);
  hrt->SetSizeDelta({20, 0});
  handle->AddComponent<Image>();
  slider->SetFillRect(frt);
  slider->SetHandleRect(hrt);
  std::vector<float> values;
  slider->onValueChanged.Connect([&](float v) { values.push_back(v); }).Release();

  // The slider spans x 340..740.
  events->Simulate(Phase::Down, {440, 960}, 1);
  // (440 - 340) / 400 = 0.25, and the fill takes that share of the width: 100 units.
  EXPECT_NEAR(slider->value(), 0.25f, 1e-4f);
  EXPECT_NEAR(frt->rect().width, 100, 1e-3f);
  events->Simulate(Phase::Move, {640, 960}, 1);
  events->Simulate(Phase::Move, {900, 960}, 1);
  events->Simulate(Phase::Up, {900, 960}, 1);
  EXPECT_NEAR(slider->value(), 1, 1e-4f);
  // The press, the move to 0.75 and the move clamped to 1 each report once. The release changes
  // nothing and adds no entry.
  EXPECT_EQ(values.size(), 3u);
  Vec3 c[4];
  hrt->GetWorldCorners(c);
  EXPECT_NEAR((c[0].x + c[2].x) / 2, 740, 1e-3f);

  // Grabbing the handle off-centre does not make it jump.
  events->Simulate(Phase::Down, {735, 960}, 1);
  EXPECT_NEAR(slider->value(), 1, 1e-4f);
  events->Simulate(Phase::Move, {635, 960}, 1);
  EXPECT_NEAR(slider->value(), 0.75f, 1e-4f);
  events->Simulate(Phase::Up, {635, 960}, 1);

  slider->SetMaxValue(10);
  slider->SetWholeNumbers(true);
  // (481 - 340) / 400 * 10 = 3.525, which rounds to 4.
  events->SimulateClick({481, 960}, 1);
  EXPECT_EQ(slider->value(), 4);
  slider->SetDirection(Slider::Direction::RightToLeft);
  // Measured from the right end, (740 - 481) / 400 * 10 = 6.475, which rounds to 6.
  events->SimulateClick({481, 960}, 1);
  EXPECT_EQ(slider->value(), 6);
}
