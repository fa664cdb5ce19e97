// The retained screen: each frame draws again only what changed, and must show exactly what
// a whole redraw of the same world shows.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/render/WindowRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITween.h"

using namespace engine;
using namespace engine::render;
using namespace engine::ui;
using Kind = RetainedScreen::Kind;

namespace {

// A third of the 1080 x 1920 design size, so the canvas scaler shrinks everything by the same
// factor on both axes.
constexpr int kWidth = 360, kHeight = 640;

// Every pixel equal, or where and how many differ.
::testing::AssertionResult SamePixels(const Texture& a, const Texture& b) {
  // The sizes must match before the loop, which uses one index for both pixel arrays.
  if (a.Width() != b.Width() || a.Height() != b.Height())
    return ::testing::AssertionFailure() << "sizes differ";
  size_t differ = 0, first = 0;
  const auto& pa = a.Pixels();
  const auto& pb = b.Pixels();
  // Steps by whole RGBA pixels. The count goes up only for a pixel that differs, and the first
  // such index is kept: in a picture 360 wide, index 725 is reported as (5, 2), counted from the
  // top row.
  for (size_t i = 0; i < pa.size(); i += 4)
    if (std::memcmp(&pa[i], &pb[i], 4) != 0 && differ++ == 0) first = i / 4;
  if (differ == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << differ << " pixels differ, the first at ("
                                       << first % a.Width() << ", " << first / a.Width() << ")";
}

GameObject* Child(GameObject* parent, const char* name, Vec2 at, Vec2 size) {
  GameObject* go = GameObject::Create(name, parent);
  RectTransform* rt = RectTransform::Ensure(go);
  // Anchors and pivot all at the lower left corner make `at` the offset from the parent's corner
  // to the child's, in design units.
  rt->SetAnchors({0, 0}, {0, 0});
  rt->SetPivot({0, 0});
  rt->SetAnchoredPosition(at);
  rt->SetSizeDelta(size);
  return go;
}

// A screen of the kinds of things games show, scaled from the design size so that sprites
// are drawn scaled: fills, sliced panels, labels over them, a picture, a turned image, a
// clipped list and an object that starts hidden.
struct Screen3 {
  ManualClock clock;
  World world{clock, "retained"};
  World::Scope scope{world};
  GameObject* canvas = nullptr;
  Image* fill = nullptr;
  Image* panel = nullptr;
  Image* turned = nullptr;
  Text* label = nullptr;
  RawImage* picture = nullptr;
  TexturePtr pictureTexture;
  GameObject* hidden = nullptr;
  GameObject* listRow = nullptr;

  Screen3() {
    Screen::SetSize(kWidth, kHeight);
    canvas = GameObject::Create("Canvas");
    RectTransform::Ensure(canvas);
    canvas->AddComponent<Canvas>();
    auto* scaler = canvas->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1080, 1920};

    Image* back = Child(canvas, "back", {0, 0}, {1080, 1920})->AddComponent<Image>();
    back->SetColor(Color(0.2f, 0.3f, 0.4f, 1));
    auto panelTexture = std::make_shared<Texture>(32, 32, Color(1, 1, 1, 1));
    // The half-transparent red diagonal crosses the corners and the centre, so the slices are not
    // one flat colour.
    for (int i = 0; i < 32; ++i) panelTexture->SetPixel(i, i, Color(1, 0, 0, 0.5f));
    panelTexture->Apply();
    auto sprite = Sprite::FromTexture(panelTexture, "panel");
    // Borders of 8 on a 32 pixel texture leave a centre of 16 x 16 to stretch.
    sprite->left = sprite->right = sprite->top = sprite->bottom = 8;
    // Three rows of four. Tile 5 is in column 1, row 1, at (290, 560). Tiles 0, 3, 6 and 9 are
    // translucent, so what lies under them must be drawn again too; tile 5, kept as the panel, is
    // opaque.
    for (int i = 0; i < 12; ++i) {
      Image* tile =
          Child(canvas, "tile", {40.0f + (i % 4) * 250, 300.0f + (i / 4) * 260}, {230, 240})
              ->AddComponent<Image>();
      tile->SetSprite(sprite);
      tile->SetType(Image::Type::Sliced);
      tile->SetColor(Color(0.9f, 0.8f - i * 0.05f, 0.6f, i % 3 == 0 ? 0.7f : 1));
      if (i == 5) panel = tile;
    }
    fill = Child(canvas, "fill", {100, 1200}, {300, 120})->AddComponent<Image>();
    fill->SetColor(Color(0, 0.8f, 0.2f, 1));
    // Covers x 120 to 620 and y 380 to 470, across the first three tiles. Being added later it is
    // drawn over them, so new text needs the tiles under the old text restored first.
    label = Child(canvas, "label", {120, 380}, {500, 90})->AddComponent<Text>();
    label->SetFontSize(64);
    label->SetColor(Color(0.1f, 0.1f, 0.1f, 1));
    label->SetText("スコア 1234");
    pictureTexture = std::make_shared<Texture>(16, 16, Color(0, 0, 1, 1));
    pictureTexture->SetFilter(FilterMode::Point);
    picture = Child(canvas, "picture", {600, 1300}, {200, 200})->AddComponent<RawImage>();
    picture->SetTexture(pictureTexture);
    turned = Child(canvas, "turned", {700, 1600}, {150, 80})->AddComponent<Image>();
    turned->gameObject()->transform().SetLocalEulerAngles({0, 0, 30});
    turned->SetColor(Color(1, 0.5f, 0, 1));
    // Once enabled it covers x 500 to 800 and y 200 to 400, translucent over part of the third
    // tile and the end of the label.
    hidden = Child(canvas, "hidden", {500, 200}, {300, 200});
    hidden->AddComponent<Image>()->SetColor(Color(1, 0, 1, 0.6f));
    hidden->SetActive(false);
    GameObject* view = Child(canvas, "view", {100, 1500}, {400, 300});
    view->AddComponent<RectMask2D>();
    // The row runs from x -50 to 450 in a view 400 wide, so the mask cuts 50 units off each end.
    listRow = Child(view, "row", {-50, 100}, {500, 100});
    listRow->AddComponent<Image>()->SetColor(Color(1, 1, 0, 1));
  }
};

struct Change {
  const char* name;
  std::function<void(Screen3&)> apply;
  Kind expected;  // what the frame after the change draws
};

}  // namespace

// Every change gets a new world and two renderers. The retained one sees the world before and
// after the change; the other sees it only afterwards and draws all of it, which gives the picture
// to match.
TEST(RenderRetained, EachChangeShowsOnTheNextFrameAsAWholeRedrawShowsIt) {
  const std::vector<Change> changes = {
      {"a label's text", [](Screen3& s) { s.label->SetText("スコア 98765"); }, Kind::Region},
      {"a moved image",
       [](Screen3& s) {
         // The old and new places overlap. The strip that is uncovered must show the background
         // again, and the new place must show the image.
         s.fill->rectTransform()->SetAnchoredPosition({130, 1160});
       },
       Kind::Region},
      {"a sliced panel's colour", [](Screen3& s) { s.panel->SetColor(Color(0.2f, 1, 1, 1)); },
       Kind::Region},
      {"an enabled object", [](Screen3& s) { s.hidden->SetActive(true); }, Kind::Region},
      {"a disabled object", [](Screen3& s) { s.fill->gameObject()->SetActive(false); },
       Kind::Region},
      {"a picture's pixels",
       [](Screen3& s) {
         // Only the texture is touched here, not the RawImage that shows it, so the change has to
         // be noticed through the texture.
         s.pictureTexture->SetPixel(3, 3, Color(1, 1, 1, 1));
         s.pictureTexture->Apply();
       },
       Kind::Region},
      {"a turned image turning",
       [](Screen3& s) {
         s.turned->gameObject()->transform().SetLocalEulerAngles({0, 0, 50});
       },
       Kind::Region},
      {"a clipped row scrolled",
       [](Screen3& s) {
         // The row is still cut at both ends after the scroll, so the redraw has to respect the
         // mask as well as clear the old place.
         RectTransform::Of(s.listRow)->SetAnchoredPosition({-20, 160});
       },
       Kind::Region},
      {"a panel moved over the label",
       [](Screen3& s) {
         // The panel comes to lie under the label, which is later in the order. Drawing only the
         // panel again would hide the text.
         s.panel->rectTransform()->SetAnchoredPosition({200, 330});
       },
       Kind::Region},
      {"nothing", [](Screen3&) {}, Kind::Unchanged},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.name);
    Screen3 s;
    HeadlessRenderer retained(kWidth, kHeight), whole(kWidth, kHeight);
    ASSERT_TRUE(retained.Ok() && whole.Ok());
    retained.Render(s.world);
    // A copy, so it keeps the first frame whatever the next render does with its picture.
    const std::vector<uint8_t> before = retained.LastFrame()->Pixels();
    c.apply(s);
    TexturePtr shown = retained.Render(s.world);
    EXPECT_EQ(retained.LastUpdate().kind, c.expected);
    // Forces a full draw, so the expected picture owes nothing to kept pixels.
    whole.InvalidateScreen();
    TexturePtr expected = whole.Render(s.world);
    EXPECT_EQ(whole.LastUpdate().kind, Kind::Full);
    EXPECT_TRUE(SamePixels(*shown, *expected));
    // Without this, a change that both renderers missed would pass, since their pictures would
    // still agree.
    if (c.expected != Kind::Unchanged) {
      EXPECT_NE(shown->Pixels(), before) << "nothing showed";
    }
    // The frame after is unchanged and still the same picture.
    shown = retained.Render(s.world);
    EXPECT_EQ(retained.LastUpdate().kind, Kind::Unchanged);
    EXPECT_TRUE(SamePixels(*shown, *expected));
  }
}

TEST(RenderRetained, ATweenShowsOnEveryFrameItMoves) {
  Screen3 s;
  HeadlessRenderer retained(kWidth, kHeight), whole(kWidth, kHeight);
  retained.Render(s.world);
  // Half a second at 30 frames a second is 15 steps, so the move ends about frame index 14.
  UITween::AnchorPos(s.fill->rectTransform(), {700, 900}, 0.5f);
  std::vector<uint8_t> previous = retained.LastFrame()->Pixels();
  for (int frame = 0; frame < 20; ++frame) {
    SCOPED_TRACE(frame);
    // The clock must advance before the world's frame, which moves the tween, and the render comes
    // last to show the new position.
    s.clock.Advance(1.0 / 30);
    s.world.Frame();
    TexturePtr shown = retained.Render(s.world);
    whole.InvalidateScreen();
    ASSERT_TRUE(SamePixels(*shown, *whole.Render(s.world)));
    // Frames 14 and 15 are held only to the pixel comparison: rounding in the summed time may
    // decide on which of them the tween ends.
    if (frame < 14) {  // still moving
      EXPECT_NE(shown->Pixels(), previous);
      EXPECT_NE(retained.LastUpdate().kind, Kind::Unchanged);
    } else if (frame > 15) {  // ended
      EXPECT_EQ(retained.LastUpdate().kind, Kind::Unchanged);
    }
    previous = shown->Pixels();
  }
}

TEST(RenderRetained, AListDrawnOverTheScreenMakesTheNextFrameWhole) {
  Screen3 s;
  HeadlessRenderer r(kWidth, kHeight), whole(kWidth, kHeight);
  r.Render(s.world);
  DrawList list;
  Vec2 corners[4] = {{0, 0}, {0, 100}, {100, 100}, {100, 0}};
  list.AddQuad(nullptr, corners, Rect{0, 0, 1, 1}, Color(1, 0, 0, 1));
  // The red square goes onto the screen without belonging to the world. Nothing in the world
  // changed, so a renderer that looked only there would leave the square standing.
  r.RenderDrawList(list);
  TexturePtr shown = r.Render(s.world);
  EXPECT_EQ(r.LastUpdate().kind, Kind::Full);
  // This renderer has drawn nothing before, so its first frame is whole without being invalidated.
  EXPECT_TRUE(SamePixels(*shown, *whole.Render(s.world)));
}

TEST(RenderRetained, AResizedWindowShowsTheWholeScreenAtItsNewSize) {
  Screen3 s;
  WindowRenderer::Options options;
  options.vsync = false;
  options.hidden = true;
  options.software = true;
  WindowRenderer window("retained", kWidth, kHeight, options);
  ASSERT_TRUE(window.Ok());
  window.Present(s.world);
  window.Present(s.world);  // unchanged: the kept screen is shown again
  TexturePtr first = window.Capture(s.world);
  ASSERT_NE(first, nullptr);
  // Sized from the window and not from the constants, as the window's own size is what the capture
  // has.
  HeadlessRenderer same(window.Width(), window.Height());
  EXPECT_TRUE(SamePixels(*first, *same.Render(s.world)));

  // The window learns of its new size through PollEvents, so that call must come before the
  // capture. 300 x 500 also has another aspect ratio than 360 x 640, so the layout must be worked
  // out again and not just shrunk.
  SDL_SetWindowSize(window.Window(), 300, 500);
  window.PollEvents(s.world);
  // A text change falls in the same frame as the resize, where redrawing the label's region alone
  // would not be enough.
  s.label->SetText("スコア 5");
  TexturePtr resized = window.Capture(s.world);
  ASSERT_NE(resized, nullptr);
  ASSERT_EQ(window.Width(), 300);
  HeadlessRenderer smaller(300, 500);
  EXPECT_TRUE(SamePixels(*resized, *smaller.Render(s.world)));
}
