/*
 * Checks where RectTransforms end up on screen under a scaled canvas, how layout groups and
 * fitters size and place children, and in which order the draw list holds images. UiWorld sets up
 * a screen and a scaled canvas, ScreenBox turns a node's world corners into a box in screen units,
 * and ExpectRect compares that with numbers worked out by hand. Anchors, sizes and canvas scale
 * can be read back right after they are set. Groups and fitters are applied by
 * Canvas::ForceUpdateCanvases, so their tests call it after the setup and after each change.
 * Screen y runs upwards from the bottom edge.
 */
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "engine/render/DrawList.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VerticalLayoutGroup.h"

using namespace engine;
using namespace engine::ui;

namespace {

// A plain struct rather than a fixture, so that a test can build a fresh world for each screen
// size in a loop. Member order matters: the world needs the clock and the scope needs the world.
struct UiWorld {
  ManualClock clock;
  World world{clock};
  World::Scope scope{world};
  GameObject* canvasObject = nullptr;
  Canvas* canvas = nullptr;
  CanvasScaler* scaler = nullptr;

  // Each instance sets the screen size itself, so no test depends on the size an earlier one left
  // behind. A match of 0 scales by width and 1 by height, against a 1080 x 1920 reference.
  explicit UiWorld(int w = 1080, int h = 1920, float match = 0) {
    Screen::SetSize(w, h);
    canvasObject = GameObject::Create("Canvas");
    RectTransform::Ensure(canvasObject);
    canvas = canvasObject->AddComponent<Canvas>();
    scaler = canvasObject->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1080, 1920};
    scaler->matchWidthOrHeight = match;
  }
  // Without a parent the node goes directly under the canvas. A node that is given no size is 100
  // x 100 and centred, which some of the expected values below rely on.
  GameObject* Node(const char* name, GameObject* parent = nullptr) {
    GameObject* go = GameObject::Create(name, parent ? parent : canvasObject);
    RectTransform::Ensure(go);
    return go;
  }
  static RectTransform* Rt(GameObject* go) { return RectTransform::Of(go); }
};

// Screen-space box spanned by the world corners.
Rect ScreenBox(GameObject* go) {
  Vec3 c[4];
  RectTransform::Of(go)->GetWorldCorners(c);
  float x0 = c[0].x, y0 = c[0].y, x1 = c[0].x, y1 = c[0].y;
  // All four corners are compared because after a rotation the first one need not be the lowest or
  // leftmost. For a turned node the result is its bounding box.
  for (auto& p : c) {
    x0 = std::min(x0, p.x);
    y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x);
    y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

void ExpectRect(Rect actual, Rect expected, float tol = 0.01f) {
  EXPECT_NEAR(actual.x, expected.x, tol);
  EXPECT_NEAR(actual.y, expected.y, tol);
  EXPECT_NEAR(actual.width, expected.width, tol);
  EXPECT_NEAR(actual.height, expected.height, tol);
}

}  // namespace

TEST(UiLayout, ScalerMatchesWidthHeightOrABlend) {
  struct Case {
    int w, h;
    float match;
    float scale;
  };
  // At 1080 x 2400 the width ratio is 1 and the height ratio 2400 / 1920 = 1.25. Halfway the
  // result is their geometric mean, sqrt(1.25) = 1.118, not the average 1.125.
  const Case cases[] = {
      {1080, 1920, 0, 1.0f},          {1080, 2400, 0, 1.0f},  {1080, 2400, 1, 1.25f},
      {1080, 2400, 0.5f, 1.1180339f}, {540, 960, 0.5f, 0.5f}, {2160, 1920, 1, 1.0f},
  };
  for (const Case& c : cases) {
    UiWorld ui(c.w, c.h, c.match);
    EXPECT_NEAR(ui.canvas->scaleFactor(), c.scale, 1e-4f)
        << c.w << "x" << c.h << " match " << c.match;
    Rect r = UiWorld::Rt(ui.canvasObject)->rect();
    // The canvas measures itself in scaled units, so 2400 pixels at scale 1.25 are 1920 units,
    // while its box on screen still fills the whole screen.
    EXPECT_NEAR(r.width, c.w / c.scale, 0.01f);
    EXPECT_NEAR(r.height, c.h / c.scale, 0.01f);
    ExpectRect(ScreenBox(ui.canvasObject), {0, 0, float(c.w), float(c.h)});
  }
}

TEST(UiLayout, ConstantPixelSizeAndExpandShrink) {
  UiWorld ui(1080, 2400);
  // Expand takes the smaller of the two ratios, 1.0, and Shrink the larger, 1.25.
  ui.scaler->screenMatchMode = CanvasScaler::ScreenMatchMode::Expand;
  EXPECT_NEAR(ui.canvas->scaleFactor(), 1.0f, 1e-5f);
  ui.scaler->screenMatchMode = CanvasScaler::ScreenMatchMode::Shrink;
  EXPECT_NEAR(ui.canvas->scaleFactor(), 1.25f, 1e-5f);
  ui.scaler->uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
  ui.scaler->scaleFactor = 2;
  // At a constant scale of 2 the reference resolution plays no part: 1080 / 2 = 540.
  EXPECT_NEAR(UiWorld::Rt(ui.canvasObject)->rect().width, 540, 0.01f);
}

TEST(UiLayout, AnchorsPivotsAndStretchFollowTheScreen) {
  for (int height : {1920, 2400}) {
    UiWorld ui(1080, height);
    auto* top = UiWorld::Rt(ui.Node("top"));
    top->SetAnchors({0, 1}, {0, 1});
    top->SetPivot({0, 1});
    top->SetSizeDelta({200, 100});
    // The pivot is the node's top-left corner, so its top edge is at h - 50 and its bottom at h -
    // 150.
    top->SetAnchoredPosition({50, -50});
    auto* centre = UiWorld::Rt(ui.Node("centre"));
    // Only the size is set; the default anchors and pivot centre the node, so its left edge is at
    // (1080 - 300) / 2 = 390.
    centre->SetSizeDelta({300, 300});
    auto* bar = UiWorld::Rt(ui.Node("bar"));
    bar->SetAnchors({0, 0}, {1, 0});
    bar->SetPivot({0.5f, 0});
    // Across the stretched axis the delta is added to the parent's width, 1080 - 40 = 1040, and
    // the middle pivot splits the gap into 20 on each side. The vertical anchors coincide, so 120
    // is the height itself.
    bar->SetSizeDelta({-40, 120});
    bar->SetAnchoredPosition({0, 30});
    auto* full = UiWorld::Rt(ui.Node("full"));
    full->SetAnchors({0, 0}, {1, 1});
    // The offsets are the distances of the two corners from their anchors. The insets of 10 left
    // and 30 right leave 1040, and those of 20 below and 40 above leave h - 60.
    full->SetOffsetMin({10, 20});
    full->SetOffsetMax({-30, -40});

    float h = float(height);
    ExpectRect(ScreenBox(top->gameObject()), {50, h - 150, 200, 100});
    ExpectRect(ScreenBox(centre->gameObject()), {390, h / 2 - 150, 300, 300});
    ExpectRect(ScreenBox(bar->gameObject()), {20, 30, 1040, 120});
    ExpectRect(ScreenBox(full->gameObject()), {10, 20, 1040, h - 60});
    EXPECT_EQ(full->offsetMin(), (Vec2{10, 20}));
    EXPECT_EQ(full->offsetMax(), (Vec2{-30, -40}));
  }
}

TEST(UiLayout, ScaledCanvasScalesChildrenOnScreen) {
  UiWorld ui(1080, 2400, 1);  // scale 1.25, canvas 864 x 1920
  auto* box = UiWorld::Rt(ui.Node("box"));
  box->SetAnchors({1, 1}, {1, 1});
  box->SetPivot({1, 1});
  box->SetSizeDelta({100, 100});
  box->SetAnchoredPosition({-20, -20});
  // Offsets scale along with sizes: the gap of 20 becomes 25 and the side of 100 becomes 125, so
  // the box starts 150 in from the right and top edges.
  ExpectRect(ScreenBox(box->gameObject()), {1080 - 150, 2400 - 150, 125, 125});
}

TEST(UiLayout, ParentResizeMovesAnchoredChildrenAndRotationScaleApply) {
  UiWorld ui;
  auto* panel = UiWorld::Rt(ui.Node("panel"));
  panel->SetSizeDelta({400, 200});
  auto* child = UiWorld::Rt(ui.Node("child", panel->gameObject()));
  // Both anchors sit in the middle of the panel's right edge, half the panel's width from its
  // centre. The child thus moves from 200 to 300 when the panel grows, but keeps its own size.
  child->SetAnchors({1, 0.5f}, {1, 0.5f});
  child->SetSizeDelta({20, 20});
  EXPECT_NEAR(child->transform().LocalPosition().x, 200, 1e-4f);
  panel->SetSizeDelta({600, 200});
  EXPECT_NEAR(child->rect().width, 20, 1e-4f);
  EXPECT_NEAR(child->transform().LocalPosition().x, 300, 1e-4f);

  panel->transform().SetLocalEulerAngles({0, 0, 90});
  panel->transform().SetLocalScale({2, 2, 1});
  // The child's centre sits 300 right of the panel centre, turned to 600 up after scale 2.
  Rect b = ScreenBox(child->gameObject());
  EXPECT_NEAR(b.center().x, 540, 0.01f);
  EXPECT_NEAR(b.center().y, 960 + 600, 0.01f);
  // The scale doubles the side of 20 and, the child being square, the quarter turn leaves the box
  // at 40.
  EXPECT_NEAR(b.width, 40, 0.01f);
}

TEST(UiLayout, LocalPositionWrittenByOthersBecomesTheAnchoredPosition) {
  UiWorld ui;
  auto* rt = UiWorld::Rt(ui.Node("moved"));
  rt->SetAnchors({0, 0}, {0, 0});
  rt->SetAnchoredPosition({100, 100});
  // The canvas centre is the parent origin: anchor (0,0) sits at (-540, -960).
  EXPECT_NEAR(rt->transform().LocalPosition().x, -440, 1e-4f);
  rt->transform().SetLocalPosition({-340, -760, 0});
  // The anchored position is derived back from the local one: -340 + 540 = 200 and -760 + 960 =
  // 200.
  EXPECT_EQ(rt->anchoredPosition(), (Vec2{200, 200}));
  // It stays anchored when the screen grows.
  Screen::SetSize(1080, 2400);
  EXPECT_EQ(rt->anchoredPosition(), (Vec2{200, 200}));
  // Centre at (200, 200) from the bottom-left corner and the default size of 100 put the box's
  // corner at 150.
  ExpectRect(ScreenBox(rt->gameObject()), {150, 150, 100, 100});
}

TEST(UiLayout, InsetFromParentEdgeAndSizeWithCurrentAnchors) {
  UiWorld ui;
  auto* rt = UiWorld::Rt(ui.Node("r"));
  // Each call settles one axis and must leave the other alone. The bottom edge ends up 100 + 300
  // below the top of the screen, the left edge 40 + 200 in from the right.
  rt->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 100, 300);
  rt->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Right, 40, 200);
  ExpectRect(ScreenBox(rt->gameObject()), {1080 - 240, 1920 - 400, 200, 300});
  auto* s = UiWorld::Rt(ui.Node("s"));
  s->SetAnchors({0.25f, 0}, {0.75f, 1});
  s->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
  // The anchors span half of the 1080 width, 540, so a width of 100 needs a delta of -440.
  EXPECT_NEAR(s->sizeDelta().x, 100 - 540, 1e-3f);
  EXPECT_NEAR(s->rect().width, 100, 1e-3f);
}

TEST(UiLayout, DimensionChangesAreReportedOnlyForSizeChanges) {
  UiWorld ui;
  auto* rt = UiWorld::Rt(ui.Node("r"));
  int changes = 0;
  auto conn = rt->OnDimensionsChanged().Connect([&] { ++changes; });
  rt->SetAnchoredPosition({10, 10});
  EXPECT_EQ(changes, 0);
  // Width and height change together and raise a single event, at once and without a layout
  // update.
  rt->SetSizeDelta({50, 60});
  EXPECT_EQ(changes, 1);
}

TEST(UiLayout, VerticalGroupStacksChildrenWithPaddingSpacingAndExpansion) {
  UiWorld ui;
  auto* list = UiWorld::Rt(ui.Node("list"));
  list->SetSizeDelta({400, 1000});
  auto* group = list->gameObject()->AddComponent<VerticalLayoutGroup>();
  // The order is left, right, top, bottom: rows start at 340 + 10 = 350 and are 400 - 10 - 20 =
  // 370 wide.
  group->padding = {10, 20, 30, 40};
  group->spacing = 5;
  // With expansion off the rows keep their preferred heights of 100, 150 and 200 and the rest of
  // the list stays empty.
  group->childForceExpandHeight = false;
  std::vector<RectTransform*> rows;
  for (int i = 0; i < 3; ++i) {
    auto* row = ui.Node("row", list->gameObject());
    auto* le = row->AddComponent<LayoutElement>();
    le->SetPreferredHeight(100 + 50 * i);
    rows.push_back(UiWorld::Rt(row));
  }
  auto* ignored = ui.Node("ignored", list->gameObject());
  // Neither this child nor the inactive one below may take a slot or add a gap, so the sums count
  // three rows and two gaps.
  ignored->AddComponent<LayoutElement>()->SetIgnoreLayout(true);
  UiWorld::Rt(ignored)->SetSizeDelta({7, 7});
  auto* hidden = ui.Node("hidden", list->gameObject());
  hidden->SetActive(false);
  Canvas::ForceUpdateCanvases();

  // List box: x 340..740, y 460..1460 on screen; content starts 30 below its top.
  float top = 1460 - 30;
  ExpectRect(ScreenBox(rows[0]->gameObject()), {350, top - 100, 370, 100});
  ExpectRect(ScreenBox(rows[1]->gameObject()), {350, top - 100 - 5 - 150, 370, 150});
  ExpectRect(ScreenBox(rows[2]->gameObject()), {350, top - 100 - 5 - 150 - 5 - 200, 370, 200});
  EXPECT_NEAR(UiWorld::Rt(ignored)->rect().width, 7, 1e-4f);
  EXPECT_NEAR(group->preferredHeight(), 30 + 40 + 450 + 10, 1e-3f);

  // With expansion the spare height is shared out evenly.
  group->childForceExpandHeight = true;
  Canvas::ForceUpdateCanvases();
  // The 1000 high list has 470 left after padding, gaps and rows, about 156.67 for each. The first
  // row grows to 256.67 and the third to 356.67: the same share is added whatever the row's own
  // height.
  float spare = (1000 - 70 - 10 - 450) / 3.0f;
  EXPECT_NEAR(rows[0]->rect().height, 100 + spare, 1e-3f);
  EXPECT_NEAR(rows[2]->rect().height, 200 + spare, 1e-3f);
}

TEST(UiLayout, HorizontalGroupAlignsUncontrolledChildren) {
  UiWorld ui;
  auto* bar = UiWorld::Rt(ui.Node("bar"));
  bar->SetSizeDelta({600, 100});
  auto* group = bar->gameObject()->AddComponent<HorizontalLayoutGroup>();
  // With control and expansion off the group only positions its children and leaves their 100 x 50
  // as it is.
  group->childControlWidth = group->childControlHeight = false;
  group->childForceExpandWidth = group->childForceExpandHeight = false;
  group->childAlignment = TextAnchor::MiddleCenter;
  group->spacing = 10;
  std::vector<RectTransform*> items;
  for (int i = 0; i < 3; ++i) {
    auto* rt = UiWorld::Rt(ui.Node("item", bar->gameObject()));
    rt->SetSizeDelta({100, 50});
    items.push_back(rt);
  }
  Canvas::ForceUpdateCanvases();
  // 320 wide content centred in 600: starts 140 in; the bar's left edge is at 240.
  ExpectRect(ScreenBox(items[0]->gameObject()), {240 + 140, 960 - 25, 100, 50});
  // Two items and two gaps further on: 2 * (100 + 10) = 220.
  ExpectRect(ScreenBox(items[2]->gameObject()), {240 + 140 + 220, 960 - 25, 100, 50});
}

TEST(UiLayout, GridFillsRowsFromTheCornerWithAColumnConstraint) {
  UiWorld ui;
  auto* grid = UiWorld::Rt(ui.Node("grid"));
  grid->SetSizeDelta({500, 500});
  auto* g = grid->gameObject()->AddComponent<GridLayoutGroup>();
  g->cellSize = {100, 50};
  g->spacing = {10, 20};
  g->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  g->constraintCount = 3;
  // Left 5 and top 7, in the same order as for the vertical group; right and bottom add nothing.
  g->padding = {5, 0, 7, 0};
  std::vector<RectTransform*> cells;
  for (int i = 0; i < 5; ++i) cells.push_back(UiWorld::Rt(ui.Node("cell", grid->gameObject())));
  Canvas::ForceUpdateCanvases();
  float left = 540 - 250 + 5, top = 960 + 250 - 7;
  ExpectRect(ScreenBox(cells[0]->gameObject()), {left, top - 50, 100, 50});
  ExpectRect(ScreenBox(cells[2]->gameObject()), {left + 220, top - 50, 100, 50});
  // With three columns, cell 4 is the second cell of the second row: 100 + 10 to the right, and 50
  // + 20 down to its top edge, so its bottom is 120 below the top.
  ExpectRect(ScreenBox(cells[4]->gameObject()), {left + 110, top - 120, 100, 50});
  // Spacing counts only between cells: three columns need 3 * 110 - 10 = 320 and two rows 2 * 70 -
  // 20 = 120, plus the padding.
  EXPECT_NEAR(g->preferredWidth(), 5 + 330 - 10, 1e-3f);
  EXPECT_NEAR(g->preferredHeight(), 7 + 140 - 20, 1e-3f);

  g->startCorner = GridLayoutGroup::Corner::LowerRight;
  Canvas::ForceUpdateCanvases();
  // Filling now begins at the lower right of the block of cells, not of the 500 x 500 grid. The
  // first cell takes the third column of the second row, and the block itself stays at the top
  // left.
  ExpectRect(ScreenBox(cells[0]->gameObject()), {left + 220, top - 120, 100, 50});
}

TEST(UiLayout, ContentSizeFitterSizesAGroupToItsChildren) {
  UiWorld ui;
  auto* content = UiWorld::Rt(ui.Node("content"));
  content->SetAnchors({0, 1}, {1, 1});
  // A pivot on the top edge makes the node grow downwards, so its top stays at the top of the
  // screen.
  content->SetPivot({0.5f, 1});
  content->SetSizeDelta({0, 0});
  auto* group = content->gameObject()->AddComponent<VerticalLayoutGroup>();
  group->spacing = 10;
  group->childForceExpandHeight = false;
  auto* fitter = content->gameObject()->AddComponent<ContentSizeFitter>();
  // The group works out the preferred height and the fitter applies it. Only the vertical axis is
  // fitted, so the width still comes from the stretched anchors.
  fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  for (int i = 0; i < 4; ++i)
    ui.Node("row", content->gameObject())->AddComponent<LayoutElement>()->SetPreferredHeight(80);
  Canvas::ForceUpdateCanvases();
  EXPECT_NEAR(content->rect().height, 4 * 80 + 3 * 10, 1e-3f);
  EXPECT_NEAR(content->rect().width, 1080, 1e-3f);
  ExpectRect(ScreenBox(content->gameObject()), {0, 1920 - 350, 1080, 350});
}

TEST(UiLayout, AspectRatioFitterModes) {
  UiWorld ui;
  auto* frame = UiWorld::Rt(ui.Node("frame"));
  frame->SetSizeDelta({400, 200});
  auto* pic = UiWorld::Rt(ui.Node("pic", frame->gameObject()));
  auto* f = pic->gameObject()->AddComponent<AspectRatioFitter>();
  // The ratio is width over height. To fit inside 400 x 200 the height decides, giving 100 x 200;
  // to cover the parent the width decides, giving 400 x 800.
  f->SetAspectRatio(0.5f);
  f->aspectMode = AspectRatioFitter::AspectMode::FitInParent;
  Canvas::ForceUpdateCanvases();
  EXPECT_NEAR(pic->rect().width, 100, 1e-3f);
  EXPECT_NEAR(pic->rect().height, 200, 1e-3f);
  f->aspectMode = AspectRatioFitter::AspectMode::EnvelopeParent;
  Canvas::ForceUpdateCanvases();
  EXPECT_NEAR(pic->rect().width, 400, 1e-3f);
  EXPECT_NEAR(pic->rect().height, 800, 1e-3f);
  f->aspectMode = AspectRatioFitter::AspectMode::WidthControlsHeight;
  // With both anchors at one point the size delta is the size itself, so the width is 60 and the
  // fitter replaces the height of 10 with 60 / 0.5 = 120.
  pic->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  pic->SetSizeDelta({60, 10});
  Canvas::ForceUpdateCanvases();
  EXPECT_NEAR(pic->rect().height, 120, 1e-3f);
}

TEST(UiLayout, DrawListHoldsCanvasesInSortingOrderAndHierarchyOrder) {
  UiWorld ui;
  ui.canvas->sortingOrder = 5;
  auto* a = ui.Node("a")->AddComponent<Image>();
  a->SetColor({1, 0, 0, 1});
  auto* b = ui.Node("b")->AddComponent<Image>();
  b->SetColor({0, 1, 0, 1});
  GameObject* back = GameObject::Create("Back");
  RectTransform::Ensure(back);
  // This canvas is created last but has the lower order, so its image must come first in the list.
  back->AddComponent<Canvas>()->sortingOrder = -1;
  GameObject* bg = GameObject::Create("bg", back);
  RectTransform::Ensure(bg);
  bg->AddComponent<Image>()->SetColor({0, 0, 1, 1});

  render::DrawList list;
  Canvas::BuildDrawList(ui.world, {1080, 1920}, list);
  ASSERT_EQ(list.TriangleCount(), 6u);
  // All three images lack a texture and share one batch across both canvases. Four vertices per
  // image then put their starts at 0, 4 and 8.
  ASSERT_EQ(list.Batches().size(), 1u);
  const auto& v = list.Batches()[0].vertices;
  ASSERT_EQ(v.size(), 12u);
  EXPECT_EQ(v[0].color, (Color{0, 0, 1, 1}));
  EXPECT_EQ(v[4].color, (Color{1, 0, 0, 1}));
  EXPECT_EQ(v[8].color, (Color{0, 1, 0, 1}));
  // A 100 x 100 image in the middle, scaled into a half-size target.
  render::DrawList half;
  Canvas::BuildDrawList(ui.world, {540, 960}, half);
  // Vertex 4 is the bottom-left corner of the first image on the front canvas: (540 - 50) / 2 =
  // 245 and (960 - 50) / 2 = 455.
  EXPECT_NEAR(half.Batches()[0].vertices[4].pos.x, 245, 1e-3f);
  EXPECT_NEAR(half.Batches()[0].vertices[4].pos.y, 455, 1e-3f);
}

TEST(UiLayout, GroupsRewriteAChildOnlyWhenItsPlaceInTheLayoutChanges) {
  UiWorld ui;
  auto* list = UiWorld::Rt(ui.Node("list"));
  list->SetSizeDelta({400, 1000});
  auto* group = list->gameObject()->AddComponent<VerticalLayoutGroup>();
  // Expansion would also resize the rows; without it, spacing is the one thing that moves them
  // below.
  group->childForceExpandHeight = false;
  std::vector<RectTransform*> rows;
  for (int i = 0; i < 3; ++i) {
    auto* row = ui.Node("row", list->gameObject());
    row->AddComponent<LayoutElement>()->SetPreferredHeight(100);
    rows.push_back(UiWorld::Rt(row));
  }
  Canvas::ForceUpdateCanvases();
  Vec2 home = rows[1]->anchoredPosition();
  // A tween lifts the row: the layout leaves it there while nothing in the layout changes.
  rows[1]->SetAnchoredPosition(home + Vec2{0, 40});
  Canvas::ForceUpdateCanvases();
  // The second update shows that the lifted row is left alone on repeated passes too, not just on
  // the first.
  Canvas::ForceUpdateCanvases();
  EXPECT_EQ(rows[1]->anchoredPosition(), (home + Vec2{0, 40}));
  // A change that moves the row in the layout puts it in its new place.
  group->spacing = 10;
  Canvas::ForceUpdateCanvases();
  // The new place is counted from the row's original one, a single gap of 10 lower. The lift of 40
  // is gone.
  EXPECT_EQ(rows[1]->anchoredPosition(), (home - Vec2{0, 10}));
  // A row that leaves and comes back is placed again.
  rows[2]->SetAnchoredPosition({5, 5});
  rows[2]->gameObject()->SetActive(false);
  // This update lets the group lay out without the row, so that its return is a change in the
  // layout.
  Canvas::ForceUpdateCanvases();
  rows[2]->gameObject()->SetActive(true);
  Canvas::ForceUpdateCanvases();
  // The starting place was measured with no spacing. The third row is one row height of 100 and
  // two gaps of 10 below it.
  EXPECT_EQ(rows[2]->anchoredPosition().y, home.y - 100 - 20);
}
