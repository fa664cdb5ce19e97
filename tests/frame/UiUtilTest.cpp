/*
 * Checks the layout and text helpers on real UI objects below one canvas on a 1080 by 1920 screen.
 * UiWorld.Box places rectangles by screen point, so expected edges can be worked out by hand. Text
 * widths are measured during the test, so the limits follow whatever font is in use.
 */
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frame/util/RectTransformExtension.h"
#include "frame/util/RectTransformExtensions.h"
#include "frame/util/Util.h"
#include "support/HostedWorld.h"

using engine::GameObject;
using engine::Vec2;
using engine::ui::RectTransform;

namespace {
struct UiWorld : HostedWorld {
  GameObject* canvas = nullptr;
  UiWorld() : HostedWorld(false) {
    engine::Screen::SetSize(1080, 1920);
    canvas = GameObject::Create("Canvas");
    RectTransform::Ensure(canvas);
    canvas->AddComponent<engine::ui::Canvas>();
  }
  // A box of `size` centred at screen point `centre`.
  RectTransform* Box(Vec2 centre, Vec2 size, bool image = true) {
    GameObject* go = GameObject::Create("box", canvas);
    auto* rt = RectTransform::Ensure(go);
    // With both anchors at the lower left corner, the anchored position counts from there and
    // equals the screen point.
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(centre);
    // The image gives the pointer something to hit; boxes used only for layout can go without it.
    if (image) go->AddComponent<engine::ui::Image>();
    return rt;
  }
};
}  // namespace

TEST(RectTransformExtensions, SetAnchorPlacesThenAnchors) {
  UiWorld w;
  RectTransform* rt = w.Box({0, 0}, {10, 10}, false);
  RectTransformExtensions::SetAnchor(*rt, AnchorPresets::TopRight, 10, -20);
  EXPECT_EQ(rt->anchorMin(), (Vec2{1, 1}));
  EXPECT_EQ(rt->anchorMax(), (Vec2{1, 1}));
  EXPECT_EQ(rt->anchoredPosition(), (Vec2{10, -20}));
  // This preset leaves the anchors alone, yet the position is still set, here to the default
  // offset of zero.
  RectTransformExtensions::SetAnchor(*rt, AnchorPresets::BottomStretch);
  EXPECT_EQ(rt->anchorMin(), (Vec2{1, 1}));  // left as it was
  EXPECT_EQ(rt->anchoredPosition(), (Vec2{0, 0}));
  RectTransformExtensions::SetAnchor(*rt, AnchorPresets::StretchAll);
  EXPECT_EQ(rt->anchorMin(), (Vec2{0, 0}));
  EXPECT_EQ(rt->anchorMax(), (Vec2{1, 1}));
}

TEST(RectTransformExtension, BoundsAndContainmentIncludeTheEdges) {
  UiWorld w;
  // The outer box spans 400 to 600 both ways and the inner one 500 to 600, touching at the right
  // and top. The third runs from 600 to 700 across, so it meets the edge but lies outside.
  RectTransform* outer = w.Box({500, 500}, {200, 200});
  RectTransform* inner = w.Box({550, 550}, {100, 100});
  RectTransform* across = w.Box({650, 500}, {100, 100});
  auto b = RectTransformExtension::GetBounds(*outer);
  EXPECT_FLOAT_EQ(b.min.x, 400);
  EXPECT_FLOAT_EQ(b.max.y, 600);
  EXPECT_EQ(b.center(), (engine::Vec3{500, 500, 0}));
  EXPECT_TRUE(RectTransformExtension::Contains(*outer, *inner));  // shares two edges
  EXPECT_FALSE(RectTransformExtension::Contains(*outer, *across));
  engine::ui::PointerEventData at;
  // Exactly the lower right corner, which still counts as inside; one pixel further right does
  // not.
  at.position = {600, 400};
  EXPECT_TRUE(RectTransformExtension::Contains(*outer, at));
  at.position = {601, 400};
  EXPECT_FALSE(RectTransformExtension::Contains(*outer, at));
}

TEST(Util, UiHitsAndEllipsisOnTextWidgets) {
  UiWorld w;
  w.Box({500, 500}, {200, 200});
  // The box takes part in hit tests once a frame has run.
  w.Step();
  EXPECT_TRUE(common::Util::IsUGUIHit({500, 500}));
  EXPECT_FALSE(common::Util::IsUGUIHit({50, 50}));

  GameObject* go = GameObject::Create("label", w.canvas);
  RectTransform::Ensure(go)->SetSizeDelta({400, 100});
  auto* text = go->AddComponent<engine::ui::Text>();
  text->SetFontSize(36);
  text->SetText("あいう");
  // The limit comes from the measured width of three characters. With 100 to spare the text stays
  // whole, while ten characters cannot fit into the bare width.
  const float full = common::Util::GetPreferredWidth(*text, "あいう");
  ASSERT_GT(full, 0);
  common::Util::DoEllipsisTextPro(*text, static_cast<int>(full) + 100);
  EXPECT_EQ(text->text(), "あいう");
  text->SetText("あいうえおかきくけこ");
  common::Util::DoEllipsisTextPro(*text, static_cast<int>(full));
  // Has to stop the test here, since the subtraction in the next line would wrap around for a
  // shorter string.
  ASSERT_GE(text->text().size(), 3u);
  EXPECT_EQ(text->text().substr(text->text().size() - 3), "...");
  // Sizes are in bytes. The shortened text must be smaller than the original even with its three
  // dots added.
  EXPECT_LT(text->text().size(), std::string("あいうえおかきくけこ").size());
}
